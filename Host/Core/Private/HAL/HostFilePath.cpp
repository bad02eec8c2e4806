/*
 * Converts between engine strings and host filesystem paths, passing through UTF-8 both ways.
 * Drive mapping is left to FWindowsMachine.
 */
#include "HAL/HostFilePath.h"

#include "Windows/WindowsMachine.h"

namespace HostFilePath
{
	std::filesystem::path ToNative(const FString& Path)
	{
		const FString HostPath = FWindowsMachine::ToHostPath(Path);
		const FTCHARToUTF8 Utf8(*HostPath);
		return std::filesystem::path(std::string(Utf8.Get(), Utf8.Length()));
	}

	std::filesystem::path ToNative(const TCHAR* Path)
	{
		// Null is treated as an empty path.
		return ToNative(FString(Path ? Path : TEXT("")));
	}

	FString FromNative(const std::filesystem::path& Path)
	{
		// generic_string yields forward slashes as separators.
		const std::string Utf8 = Path.generic_string();
		const FUTF8ToTCHAR Wide(Utf8.data(), static_cast<int32>(Utf8.size()));
		return FString(Wide.Length(), Wide.Get());
	}
} // namespace HostFilePath
