// Engine text in tests: UTF-8 of engine strings and back, folders as engine paths, and engine strings
// printed readably in test failures.

#pragma once

#include "CoreMinimal.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace PivoraTest
{
	// UTF-8 of engine text, and engine text of UTF-8.
	std::string ToUtf8(const TCHAR* Text);
	std::string ToUtf8(const FString& Text);
	FString FromUtf8(const std::string& Text);

	// A host path as the engine takes it.
	FString EnginePath(const std::filesystem::path& Path);
} // namespace PivoraTest

// Prints an engine string quoted, as GoogleTest prints a std::string.
void PrintTo(const FString& Text, std::ostream* Stream);
