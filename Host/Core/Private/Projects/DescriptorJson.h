// Reads a descriptor file's text into a JSON object, with the reason when that fails.
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"

namespace DescriptorJson
{
	bool LoadText(const FString& FileName, FString& OutText, FText& OutFailReason);
	TSharedPtr<FJsonObject> Parse(const FString& Text, FText& OutFailReason);
	// Reads "FileVersion" (1 to 3).
	bool ReadFileVersion(const FJsonObject& Object, int32& OutVersion, FText& OutFailReason);
} // namespace DescriptorJson
