/*
 * Covers the shared first steps of reading a descriptor: file to text, text to JSON object, then a
 * check of the format version. Each step reports failure by its return value and puts the reason
 * in OutFailReason, so callers can chain them and stop at the first failure.
 */
#include "Projects/DescriptorJson.h"

#include "Misc/FileHelper.h"
#include "Serialization/JsonSerializer.h"

namespace DescriptorJson
{
	bool LoadText(const FString& FileName, FString& OutText, FText& OutFailReason)
	{
		if (!FFileHelper::LoadFileToString(OutText, *FileName))
		{
			OutFailReason = FText::FromString(FString::Printf(TEXT("Failed to open descriptor file '%s'"), *FileName));
			return false;
		}
		return true;
	}

	TSharedPtr<FJsonObject> Parse(const FString& Text, FText& OutFailReason)
	{
		TSharedPtr<FJsonObject> Object;
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(Text);
		// Text that parses without yielding an object also counts as a failure, so a non-null
		// result can be dereferenced.
		if (!FJsonSerializer::Deserialize(Reader, Object) || !Object.IsValid())
		{
			OutFailReason = FText::FromString(Reader->GetErrorMessage());
			return nullptr;
		}
		return Object;
	}

	bool ReadFileVersion(const FJsonObject& Object, int32& OutVersion, FText& OutFailReason)
	{
		const TSharedPtr<FJsonValue> Value = Object.TryGetField(TEXT("FileVersion"));
		// The type test refuses a quoted "3" before any number conversion is tried.
		if (!Value.IsValid() || Value->Type != EJson::Number || !Value->TryGetNumber(OutVersion))
		{
			OutFailReason = FText::FromString(TEXT("File does not have a valid 'FileVersion' number."));
			return false;
		}
		if (OutVersion < 1 || OutVersion > 3)
		{
			OutFailReason = FText::FromString(FString::Printf(
			    TEXT(
			        "File appears to be in a newer version (%d) of the file format that we can load (max version: 3)."),
			    OutVersion));
			return false;
		}
		return true;
	}
} // namespace DescriptorJson
