/*
 * Serves the Windows calls for dynamic libraries with the host's own loader. LoadLibraryExW notes
 * the call, checks its arguments, has FWindowsMachine turn the name into a host path and opens
 * that with dlopen; the handle it returns is the one GetProcAddress and FreeLibrary work on.
 * Failures come back as null or FALSE, with the code left through SetLastError. The noted calls
 * sit in one process-wide list behind a mutex, which FWindowsLibraryLoads copies out or empties.
 */
#include "Windows/WindowsHWrapper.h"
#include "Windows/WindowsLibraryLoads.h"

#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"
#include "Windows/WindowsMachine.h"

#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <sys/stat.h>

namespace
{
	struct FLoadRecord
	{
		std::mutex Mutex;
		TArray<FWindowsLibraryLoad> Loads;
	};

	FLoadRecord& GetLoadRecord()
	{
		static FLoadRecord Record;
		return Record;
	}

	void RecordLoad(LPCWSTR FileName, DWORD Flags)
	{
		FLoadRecord& Record = GetLoadRecord();
		std::lock_guard<std::mutex> Lock(Record.Mutex);
		// A null name is stored as an empty string, so the record does not tell the two apart.
		Record.Loads.Add(FWindowsLibraryLoad{FileName ? FString(FileName) : FString(), Flags});
	}

	// A drive path (C:\ or C:/), a network path (\\server\share) or, on this machine, an absolute host path.
	bool IsFullyQualified(LPCWSTR Path)
	{
		const auto IsSeparator = [](WCHAR Character) { return Character == u'\\' || Character == u'/'; };
		// Each && stops at the terminator, so the path "C" is not read past its end. "C:file"
		// fails here because Path[2] is no separator.
		const bool bDrive = ((Path[0] >= u'A' && Path[0] <= u'Z') || (Path[0] >= u'a' && Path[0] <= u'z')) &&
		                    Path[1] == u':' && IsSeparator(Path[2]);
		const bool bNetwork = Path[0] == u'\\' && Path[1] == u'\\';
		return bDrive || bNetwork || Path[0] == u'/';
	}

	// The error code Windows gives for a library the dynamic loader refused.
	DWORD MapLoaderError(const char* Reason)
	{
		if (Reason && std::strstr(Reason, "cannot open shared object file"))
		{
			// A library it depends on is missing.
			return ERROR_MOD_NOT_FOUND;
		}
		if (Reason && std::strstr(Reason, "undefined symbol"))
		{
			return ERROR_PROC_NOT_FOUND;
		}
		return ERROR_BAD_EXE_FORMAT;
	}
} // namespace

TArray<FWindowsLibraryLoad> FWindowsLibraryLoads::Get()
{
	FLoadRecord& Record = GetLoadRecord();
	std::lock_guard<std::mutex> Lock(Record.Mutex);
	return Record.Loads;
}

void FWindowsLibraryLoads::Reset()
{
	FLoadRecord& Record = GetLoadRecord();
	std::lock_guard<std::mutex> Lock(Record.Mutex);
	Record.Loads.Reset();
}

HMODULE LoadLibraryExW(LPCWSTR lpLibFileName, HANDLE hFile, DWORD dwFlags)
{
	// Noted before the checks, so that refused calls appear in the record too.
	RecordLoad(lpLibFileName, dwFlags);
	// With LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR the file name must be a fully qualified path.
	if (!lpLibFileName || !*lpLibFileName || hFile ||
	    ((dwFlags & LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR) && !IsFullyQualified(lpLibFileName)))
	{
		SetLastError(ERROR_INVALID_PARAMETER);
		return nullptr;
	}
	// dlopen searches the library directories for a name without a slash; a full path makes it
	// open exactly this file.
	const FString HostPath = FPaths::ConvertRelativePathToFull(FWindowsMachine::ToHostPath(FString(lpLibFileName)));
	const FTCHARToUTF8 NativePath(*HostPath);
	struct stat Status;
	// With the file known to exist, a "cannot open" message from dlopen points to a dependency
	// instead.
	if (stat(NativePath.Get(), &Status) != 0 || !S_ISREG(Status.st_mode))
	{
		SetLastError(ERROR_MOD_NOT_FOUND);
		return nullptr;
	}
	dlerror();
	// RTLD_NOW makes unresolved symbols fail here, where MapLoaderError can report them, and not
	// at the first call into the library.
	void* Handle = dlopen(NativePath.Get(), RTLD_NOW | RTLD_LOCAL);
	if (!Handle)
	{
		const char* Reason = dlerror();
		UE_LOG(LogWindows, Verbose, TEXT("LoadLibraryExW(%s): %s"), *HostPath, UTF8_TO_TCHAR(Reason ? Reason : ""));
		SetLastError(MapLoaderError(Reason));
		return nullptr;
	}
	return static_cast<HMODULE>(Handle);
}

BOOL FreeLibrary(HMODULE hLibModule)
{
	if (!hLibModule || dlclose(hLibModule) != 0)
	{
		SetLastError(ERROR_INVALID_HANDLE);
		return FALSE;
	}
	return TRUE;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName)
{
	// Names below 0x10000 are ordinals, which shared objects do not have.
	if (!lpProcName || reinterpret_cast<UINT_PTR>(lpProcName) < 0x10000)
	{
		SetLastError(ERROR_PROC_NOT_FOUND);
		return nullptr;
	}
	// A null module means the program itself. Its handle is opened only for this lookup and closed
	// again; the program stays loaded, so the symbol found remains valid.
	void* Handle = hModule ? static_cast<void*>(hModule) : dlopen(nullptr, RTLD_NOW);
	void* Symbol = Handle ? FPlatformProcess::GetDllExport(Handle, UTF8_TO_TCHAR(lpProcName)) : nullptr;
	if (!hModule && Handle)
	{
		dlclose(Handle);
	}
	if (!Symbol)
	{
		SetLastError(ERROR_PROC_NOT_FOUND);
		return nullptr;
	}
	return reinterpret_cast<FARPROC>(Symbol);
}
