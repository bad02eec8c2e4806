/*
 * Answers registry reads from .reg files in the machine folder, one file per hive. RegOpenKeyExW
 * resolves the parent handle, loads the hive and stores a copy of the key's values in a
 * process-wide table under a new handle; RegQueryValueExW then answers from that copy until
 * RegCloseKey removes it. Predefined roots are never in the table: a query on one reads its file
 * afresh. Results are returned as status codes, without SetLastError.
 */
#include "Windows/WindowsHWrapper.h"

#include "RegistryFile.h"
#include "Windows/WindowsMachine.h"

#include <cstring>
#include <map>
#include <mutex>

namespace
{
	struct FOpenKey
	{
		FString Hive;
		FString Path;
		TArray<FRegistryValue> Values;
	};

	struct FOpenKeys
	{
		std::mutex Mutex;
		std::map<UINT_PTR, FOpenKey> Keys;
		// Handles run 0x1000, 0x1004 and so on; closing a key does not free its number for reuse.
		UINT_PTR NextHandle = 0x1000;
	};

	FOpenKeys& GetOpenKeys()
	{
		static FOpenKeys OpenKeys;
		return OpenKeys;
	}

	// The hive name of a predefined root key, or null.
	const TCHAR* PredefinedHive(HKEY Key)
	{
		if (Key == HKEY_CURRENT_USER)
		{
			return TEXT("HKEY_CURRENT_USER");
		}
		if (Key == HKEY_LOCAL_MACHINE)
		{
			return TEXT("HKEY_LOCAL_MACHINE");
		}
		if (Key == HKEY_CLASSES_ROOT)
		{
			return TEXT("HKEY_CLASSES_ROOT");
		}
		if (Key == HKEY_USERS)
		{
			return TEXT("HKEY_USERS");
		}
		return nullptr;
	}

	FRegistryHive ReadHive(const FString& Hive)
	{
		return FRegistryHive::Load(FWindowsMachine::GetRootDirectory() / (Hive + TEXT(".reg")), Hive);
	}

	// Finds the hive and path a key handle stands for; false for an unknown handle.
	bool ResolveKey(HKEY Key, FString& OutHive, FString& OutPath, TArray<FRegistryValue>* OutValues)
	{
		if (const TCHAR* Hive = PredefinedHive(Key))
		{
			OutHive = Hive;
			OutPath.Empty();
			if (OutValues)
			{
				const FRegistryHive Contents = ReadHive(OutHive);
				const FRegistryKey* Root = Contents.FindKey(FString());
				*OutValues = Root ? Root->Values : TArray<FRegistryValue>();
			}
			return true;
		}
		FOpenKeys& OpenKeys = GetOpenKeys();
		std::lock_guard<std::mutex> Lock(OpenKeys.Mutex);
		const auto Found = OpenKeys.Keys.find(reinterpret_cast<UINT_PTR>(Key));
		if (Found == OpenKeys.Keys.end())
		{
			return false;
		}
		OutHive = Found->second.Hive;
		OutPath = Found->second.Path;
		if (OutValues)
		{
			*OutValues = Found->second.Values;
		}
		return true;
	}
} // namespace

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult)
{
	if (!phkResult)
	{
		return ERROR_INVALID_PARAMETER;
	}
	*phkResult = nullptr;
	FString Hive;
	FString Path;
	if (!ResolveKey(hKey, Hive, Path, nullptr))
	{
		return ERROR_INVALID_HANDLE;
	}
	const FString SubKey(lpSubKey ? lpSubKey : TEXT(""));
	if (!SubKey.IsEmpty())
	{
		// Opening "B" on a handle whose path is "Software\A" gives "Software\A\B"; an empty subkey
		// opens the same path again.
		Path = Path.IsEmpty() ? SubKey : Path + TEXT("\\") + SubKey;
	}
	// The file is read at every open, so a later change to it is seen by the next open.
	const FRegistryHive Contents = ReadHive(Hive);
	if (!Contents.HasKey(Path))
	{
		return ERROR_FILE_NOT_FOUND;
	}
	FOpenKey Key;
	Key.Hive = Hive;
	Key.Path = Path;
	// If the hive accepts the path but has no record for it, the key opens without values.
	if (const FRegistryKey* Found = Contents.FindKey(Path))
	{
		Key.Values = Found->Values;
	}
	FOpenKeys& OpenKeys = GetOpenKeys();
	// Taken only now because ResolveKey locks the same non-recursive mutex, and so that no file is
	// read while it is held.
	std::lock_guard<std::mutex> Lock(OpenKeys.Mutex);
	const UINT_PTR Handle = OpenKeys.NextHandle;
	OpenKeys.NextHandle += 4;
	OpenKeys.Keys.emplace(Handle, Key);
	*phkResult = reinterpret_cast<HKEY>(Handle);
	return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData)
{
	if (lpReserved || (lpData && !lpcbData))
	{
		return ERROR_INVALID_PARAMETER;
	}
	FString Hive;
	FString Path;
	TArray<FRegistryValue> Values;
	if (!ResolveKey(hKey, Hive, Path, &Values))
	{
		return ERROR_INVALID_HANDLE;
	}
	const FString Name(lpValueName ? lpValueName : TEXT(""));
	const FRegistryValue* Value = nullptr;
	// There is no break, so the last of several values with the same name wins. FString's ==
	// ignores case.
	for (const FRegistryValue& Candidate : Values)
	{
		if (Candidate.Name == Name)
		{
			Value = &Candidate;
		}
	}
	if (!Value)
	{
		return ERROR_FILE_NOT_FOUND;
	}
	if (lpType)
	{
		*lpType = Value->Type;
	}
	const DWORD Size = static_cast<DWORD>(Value->Data.Num());
	// Only a call without a data buffer gets here with a null size, since the first check refuses
	// the other combination.
	if (!lpcbData)
	{
		return ERROR_SUCCESS;
	}
	if (!lpData)
	{
		*lpcbData = Size;
		return ERROR_SUCCESS;
	}
	// For a 4-byte value and a 2-byte buffer, the size becomes 4 and the data is left untouched,
	// so the caller can retry with enough room.
	if (*lpcbData < Size)
	{
		*lpcbData = Size;
		return ERROR_MORE_DATA;
	}
	if (Size > 0)
	{
		std::memcpy(lpData, Value->Data.GetData(), Size);
	}
	*lpcbData = Size;
	return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey)
{
	if (PredefinedHive(hKey))
	{
		return ERROR_SUCCESS;
	}
	FOpenKeys& OpenKeys = GetOpenKeys();
	std::lock_guard<std::mutex> Lock(OpenKeys.Mutex);
	// erase gives 0 for a handle that is unknown or already closed.
	return OpenKeys.Keys.erase(reinterpret_cast<UINT_PTR>(hKey)) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
