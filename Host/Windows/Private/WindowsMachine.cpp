/*
 * Keeps the folder that plays the Windows machine and maps Windows paths into it. The folder is
 * worked out once, at the first request, and then shared by the whole process under a mutex;
 * SetRootDirectory can replace it at any time. ToHostPath asks for the folder only when the path
 * starts with a drive letter.
 */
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
		// Points only at string literals, so callers may keep the pointer after the lock is
		// released.
		const TCHAR* Origin = TEXT("");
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

	void ResolveRoot(FMachineRoot& Root)
	{
		FString Directory;
		if (FParse::Value(FCommandLine::Get(), TEXT("-machine="), Directory) && !Directory.IsEmpty())
		{
			Root.Directory = MakeRoot(Directory);
			Root.Origin = TEXT("from -machine=");
			return;
		}
		const char* Environment = std::getenv("PIVORA_MACHINE");
		if (Environment && *Environment)
		{
			Root.Directory = MakeRoot(FString(UTF8_TO_TCHAR(Environment)));
			Root.Origin = TEXT("from PIVORA_MACHINE");
			return;
		}
		Root.Directory = MakeRoot(FString(TEXT(HOST_BINARY_DIR "/machine")));
		Root.Origin = TEXT("the default");
	}

	FMachineRoot& GetResolvedMachineRoot()
	{
		FMachineRoot& Root = GetMachineRoot();
		std::lock_guard<std::mutex> Lock(Root.Mutex);
		if (!Root.bResolved)
		{
			ResolveRoot(Root);
			Root.bResolved = true;
		}
		return Root;
	}

	bool IsDriveLetter(TCHAR Char)
	{
		return (Char >= TEXT('A') && Char <= TEXT('Z')) || (Char >= TEXT('a') && Char <= TEXT('z'));
	}
} // namespace

FString FWindowsMachine::GetRootDirectory()
{
	FMachineRoot& Root = GetResolvedMachineRoot();
	// GetResolvedMachineRoot has released the mutex by the time it returns, so it is taken again
	// for the copy.
	std::lock_guard<std::mutex> Lock(Root.Mutex);
	return Root.Directory;
}

const TCHAR* FWindowsMachine::GetRootDirectoryOrigin()
{
	FMachineRoot& Root = GetResolvedMachineRoot();
	std::lock_guard<std::mutex> Lock(Root.Mutex);
	return Root.Origin;
}

void FWindowsMachine::SetRootDirectory(const FString& Directory)
{
	const FString NewRoot = MakeRoot(Directory);
	FMachineRoot& Root = GetMachineRoot();
	std::lock_guard<std::mutex> Lock(Root.Mutex);
	Root.Directory = NewRoot;
	Root.Origin = TEXT("set by the program");
	// Keeps a later first request from replacing this folder with the command line's or the
	// default.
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
	// The drive's slashes are dropped before joining, so "c:\Games\a.dll", "C:/Games/a.dll" and
	// "C:Games/a.dll" all become <root>/C/Games/a.dll, and "C:\" alone becomes <root>/C.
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
