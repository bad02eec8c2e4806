#include "Windows/WindowsMachine.h"

#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"

#include <cstdlib>
#include <mutex>

DEFINE_LOG_CATEGORY(LogWindows);

namespace
{
	struct FMachineRoot
	{
		std::mutex Mutex;
		FString Directory;
		bool bResolved = false;
	};

	FMachineRoot& GetMachineRoot()
	{
		static FMachineRoot Root;
		return Root;
	}

	FString MakeRoot(const FString& Directory)
	{
		FString Full = FPaths::ConvertRelativePathToFull(Directory);
		FPaths::NormalizeDirectoryName(Full);
		return Full;
	}

	FString ResolveRoot()
	{
		FString Directory;
		if (FParse::Value(FCommandLine::Get(), TEXT("-machine="), Directory) && !Directory.IsEmpty())
		{
			return MakeRoot(Directory);
		}
		const char* Environment = std::getenv("PIVORA_MACHINE");
		if (Environment && *Environment)
		{
			return MakeRoot(FString(UTF8_TO_TCHAR(Environment)));
		}
		return MakeRoot(FString(TEXT(HOST_BINARY_DIR "/machine")));
	}

	bool IsDriveLetter(TCHAR Char)
	{
		return (Char >= TEXT('A') && Char <= TEXT('Z')) || (Char >= TEXT('a') && Char <= TEXT('z'));
	}
} // namespace

FString FWindowsMachine::GetRootDirectory()
{
	FMachineRoot& Root = GetMachineRoot();
	std::lock_guard<std::mutex> Lock(Root.Mutex);
	if (!Root.bResolved)
	{
		Root.Directory = ResolveRoot();
		Root.bResolved = true;
	}
	return Root.Directory;
}

void FWindowsMachine::SetRootDirectory(const FString& Directory)
{
	const FString NewRoot = MakeRoot(Directory);
	FMachineRoot& Root = GetMachineRoot();
	std::lock_guard<std::mutex> Lock(Root.Mutex);
	Root.Directory = NewRoot;
	Root.bResolved = true;
}

FString FWindowsMachine::ToHostPath(const FString& WindowsPath)
{
	FString Path = WindowsPath;
	Path.ReplaceCharInline(TEXT('\\'), TEXT('/'));
	if (Path.Len() < 2 || Path[1] != TEXT(':') || !IsDriveLetter(Path[0]))
	{
		return Path;
	}
	const FString Drive = FString::Chr(Path[0]).ToUpper();
	FString Rest = Path.RightChop(2);
	while (Rest.StartsWith(TEXT("/")))
	{
		Rest.RightChopInline(1);
	}
	FString HostPath = GetRootDirectory() / Drive;
	return Rest.IsEmpty() ? HostPath : HostPath / Rest;
}

FString FWindowsMachine::GetCurrentUserRegistryFile()
{
	return GetRootDirectory() / TEXT("HKEY_CURRENT_USER.reg");
}
