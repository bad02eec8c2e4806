// Finding, loading and binding the streaming library.
//
// The library file is looked for first in the folder that the developer file devenv.json beside the
// plugin names ("dllpath"), then in the folder of the server executable that the server installation
// records in the current user's registry ("exe path").

#include "PivoraLink.h"

#include "PVUCHelpers.h"
#include "PivoraLog.h"

#include "Dom/JsonObject.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Windows/WindowsHWrapper.h"

namespace
{
	const TCHAR* const LibraryName = TEXT("vantrixpivora.dll");
	const TCHAR* const PluginName = TEXT("TolvaneUEPivora");
	const TCHAR* const OverrideFileName = TEXT("/devenv.json");
	const TCHAR* const OverrideKey = TEXT("dllpath");
	const TCHAR* const InstallationKey = TEXT("Software\\Vantrix Technologies\\Vantrix Production Suite");
	const TCHAR* const InstallationValue = TEXT("exe path");

	// The registry value is read into 1024 bytes.
	constexpr DWORD InstallationValueBytes = 1024;
	constexpr int32 InstallationValueUnits = InstallationValueBytes / sizeof(WCHAR);

	// The library's dependencies are searched for in its own folder, the application folder, the
	// added user folders and System32.
	constexpr DWORD LibraryLoadFlags = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_APPLICATION_DIR |
	                                   LOAD_LIBRARY_SEARCH_USER_DIRS | LOAD_LIBRARY_SEARCH_SYSTEM32;

	void LibraryLog(const char* Text)
	{
		UE_LOG(LogPivora, Log, TEXT("%s"), *PVUCHelpers::FromLibraryText(Text));
	}

	void LibraryErrorLog(const char* Text)
	{
		UE_LOG(LogPivora, Error, TEXT("%s"), *PVUCHelpers::FromLibraryText(Text));
	}

	void LibraryVerboseLog(const char* Text)
	{
		UE_LOG(LogPivora, Verbose, TEXT("%s"), *PVUCHelpers::FromLibraryText(Text));
	}

	// Everything up to and including the last backslash, when one stands before the last character;
	// otherwise the whole text.
	FString ReduceToFolder(const FString& Path)
	{
		int32 LastBackslash = INDEX_NONE;
		if (Path.FindLastChar(TCHAR('\\'), LastBackslash) && LastBackslash != Path.Len() - 1)
		{
			return Path.Left(LastBackslash + 1);
		}
		return Path;
	}

	// The folder named by devenv.json in the plugin's base folder, in the platform's path form with a
	// trailing separator; empty when the file is missing, unreadable or names none.
	FString ReadOverrideFolder(bool& bOutOverrideFileExists)
	{
		bOutOverrideFileExists = false;
		const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(PluginName);
		const FString OverridePath = (Plugin.IsValid() ? Plugin->GetBaseDir() : FString()) + OverrideFileName;
		if (!FPaths::FileExists(OverridePath))
		{
			return FString();
		}
		bOutOverrideFileExists = true;

		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *OverridePath))
		{
			return FString();
		}
		return PivoraLink::ParseOverrideFolder(Text);
	}

	// The server executable's path recorded by the server installation; empty (after logging why) when
	// the key or the value cannot be read. A value that fills the whole buffer has no terminator in it,
	// so the text ends at the first null character or at the end of what was read, whichever is first.
	FString ReadInstallationPath()
	{
		HKEY Key = nullptr;
		if (RegOpenKeyExW(HKEY_CURRENT_USER, InstallationKey, 0, KEY_READ, &Key) != ERROR_SUCCESS)
		{
			UE_LOG(LogPivora, Error, TEXT("Failed to open Vantrix production suite registry key."));
			return FString();
		}

		WCHAR Buffer[InstallationValueUnits] = {};
		DWORD Size = InstallationValueBytes;
		const LONG Result =
		    RegQueryValueExW(Key, InstallationValue, nullptr, nullptr, reinterpret_cast<LPBYTE>(Buffer), &Size);
		RegCloseKey(Key);
		if (Result != ERROR_SUCCESS)
		{
			UE_LOG(LogPivora, Error, TEXT("Failed to query exe path registry value."));
			return FString();
		}

		const int32 UnitsRead = FMath::Min<int32>(static_cast<int32>(Size / sizeof(WCHAR)), InstallationValueUnits);
		int32 Length = 0;
		while (Length < UnitsRead && Buffer[Length] != 0)
		{
			++Length;
		}
		return FString(Length, Buffer);
	}

	// The operating system's message for an error code, without the line end it carries.
	FString SystemMessage(DWORD Code)
	{
		WCHAR Buffer[512] = {};
		const DWORD Length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, Code,
		                                    0, Buffer, UE_ARRAY_COUNT(Buffer), nullptr);
		FString Message(static_cast<int32>(FMath::Min<DWORD>(Length, UE_ARRAY_COUNT(Buffer) - 1)),
		                reinterpret_cast<const TCHAR*>(Buffer));
		Message.TrimEndInline();
		return Message;
	}

	template <typename FunctionType> bool Bind(HMODULE Library, const char* Name, FunctionType*& OutFunction)
	{
		// The export's address is taken as the function it is; void (*)() stands between the two types.
		OutFunction = reinterpret_cast<FunctionType*>(reinterpret_cast<void (*)()>(GetProcAddress(Library, Name)));
		if (OutFunction == nullptr)
		{
			UE_LOG(LogPivora, Error, TEXT("Failed to get function %s from DLL."), *FString(Name));
			return false;
		}
		return true;
	}
} // namespace

FString PivoraLink::ParseOverrideFolder(const FString& Text)
{
	TSharedPtr<FJsonObject> Root;
	const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(Text);
	if (!FJsonSerializer::Deserialize(Reader, Root) || !Root.IsValid() || !Root->HasField(OverrideKey))
	{
		return FString();
	}
	FString Folder = Root->GetStringField(OverrideKey);
	if (!Folder.EndsWith(TEXT("/")) && !Folder.EndsWith(TEXT("\\")))
	{
		Folder += TEXT("/");
	}
	Folder.ReplaceInline(TEXT("/"), TEXT("\\"));
	return Folder;
}

PivoraLink& PivoraLink::instance()
{
	static PivoraLink Link;
	return Link;
}

bool PivoraLink::isAvailable()
{
	return instance().isBound();
}

PivoraLink::PivoraLink()
{
	load();
}

void PivoraLink::ClearFunctions()
{
	registerLoggingFunc = registerErrorLoggingFunc = registerVerboseLoggingFunc = nullptr;
	unregisterLoggingFunc = unregisterErrorLoggingFunc = unregisterVerboseLoggingFunc = nullptr;
	initialise = nullptr;
	setSchema = nullptr;
	saveSchema = nullptr;
	loadSchema = nullptr;
	shutdown = nullptr;
	getStreams = nullptr;
	sendFrame = nullptr;
	setFollower = nullptr;
	beginFollowerFrame = nullptr;
	awaitFrameData = nullptr;
	getFrameParameters = nullptr;
	getFrameCamera = nullptr;
	logToVantrix = nullptr;
	sendProfilingData = nullptr;
	setNewStatusMessage = nullptr;
	m_loaded = false;
}

PivoraLink::~PivoraLink()
{
	unload();
}

bool PivoraLink::load()
{
	if (m_dll != nullptr && m_loaded)
	{
		return true;
	}
	// An earlier load that found a function missing kept its library; release it before searching
	// again, so that every load holds the library once. Pointers bound from an earlier library are
	// dropped too, so none of them can outlive the library they point into.
	if (m_dll != nullptr)
	{
		FreeLibrary(static_cast<HMODULE>(m_dll));
		m_dll = nullptr;
	}
	ClearFunctions();

	// A candidate is only looked for in a folder that the override or the installation names: with no
	// folder the bare file name would pick up whatever library lies in the process's current folder.
	const FString Library = LibraryName;
	const auto IsFound = [](const FString& InFolder, const FString& InCandidate)
	{ return !InFolder.IsEmpty() && FPaths::FileExists(InCandidate); };
	bool bOverrideFileExists = false;
	FString Folder = ReduceToFolder(ReadOverrideFolder(bOverrideFileExists));
	FString Candidate = Folder + Library;
	if (!IsFound(Folder, Candidate))
	{
		if (bOverrideFileExists)
		{
			UE_LOG(LogPivora, Error, TEXT("devenv.json existed but %s not found in %s."), *Library, *Folder);
		}
		Folder = ReduceToFolder(ReadInstallationPath());
		Candidate = Folder + Library;
		if (!IsFound(Folder, Candidate))
		{
			UE_LOG(LogPivora, Error, TEXT("%s not found in %s."), *Library, *Folder);
			return false;
		}
	}

	HMODULE Handle = LoadLibraryExW(*Candidate, nullptr, LibraryLoadFlags);
	m_dll = Handle;
	if (Handle == nullptr)
	{
		const DWORD Code = GetLastError();
		UE_LOG(LogPivora, Error, TEXT("Failed to load %s. %s (%i)"), *Candidate, *SystemMessage(Code),
		       static_cast<int32>(Code));
		return false;
	}

	m_loaded = Bind(Handle, "pv_initialise", initialise) && Bind(Handle, "pv_shutdown", shutdown) &&
	           Bind(Handle, "pv_registerLoggingFunc", registerLoggingFunc) &&
	           Bind(Handle, "pv_registerErrorLoggingFunc", registerErrorLoggingFunc) &&
	           Bind(Handle, "pv_registerVerboseLoggingFunc", registerVerboseLoggingFunc) &&
	           Bind(Handle, "pv_unregisterLoggingFunc", unregisterLoggingFunc) &&
	           Bind(Handle, "pv_unregisterErrorLoggingFunc", unregisterErrorLoggingFunc) &&
	           Bind(Handle, "pv_unregisterVerboseLoggingFunc", unregisterVerboseLoggingFunc) &&
	           Bind(Handle, "pv_setSchema", setSchema) && Bind(Handle, "pv_saveSchema", saveSchema) &&
	           Bind(Handle, "pv_loadSchema", loadSchema) && Bind(Handle, "pv_getStreams", getStreams) &&
	           Bind(Handle, "pv_sendFrame", sendFrame) && Bind(Handle, "pv_setFollower", setFollower) &&
	           Bind(Handle, "pv_beginFollowerFrame", beginFollowerFrame) &&
	           Bind(Handle, "pv_awaitFrameData", awaitFrameData) &&
	           Bind(Handle, "pv_getFrameParameters", getFrameParameters) &&
	           Bind(Handle, "pv_getFrameCamera", getFrameCamera) && Bind(Handle, "pv_logToVantrix", logToVantrix) &&
	           Bind(Handle, "pv_sendProfilingData", sendProfilingData) &&
	           Bind(Handle, "pv_setNewStatusMessage", setNewStatusMessage);
	if (!m_loaded)
	{
		return false;
	}

	registerLoggingFunc(&LibraryLog);
	registerErrorLoggingFunc(&LibraryErrorLog);
	registerVerboseLoggingFunc(&LibraryVerboseLog);
	return true;
}

bool PivoraLink::unload()
{
	if (m_dll != nullptr)
	{
		if (shutdown != nullptr)
		{
			shutdown();
		}
		FreeLibrary(static_cast<HMODULE>(m_dll));
		m_dll = nullptr;
	}
	return true;
}
