// The host path of an engine path: Windows drive paths land on the machine folder, backslashes become slashes.
#pragma once

#include "CoreMinimal.h"

#include <filesystem>

namespace HostFilePath
{
	std::filesystem::path ToNative(const FString& Path);
	std::filesystem::path ToNative(const TCHAR* Path);
	FString FromNative(const std::filesystem::path& Path);
} // namespace HostFilePath
