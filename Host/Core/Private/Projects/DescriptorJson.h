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

	// Reads the optional array field Name, each element an object read by DescriptorType::Read, onto OutDescriptors.
	template <typename DescriptorType>
	bool ReadObjectArray(const FJsonObject& Object, const TCHAR* Name, TArray<DescriptorType>& OutDescriptors,
	                     FText& OutFailReason)
	{
		const TSharedPtr<FJsonValue> ArrayValue = Object.TryGetField(Name);
		if (!ArrayValue.IsValid())
		{
			return true;
		}
		if (ArrayValue->Type != EJson::Array)
		{
			OutFailReason = FText::FromString(FString::Printf(TEXT("The '%s' field is not an array"), Name));
			return false;
		}
		for (const TSharedPtr<FJsonValue>& Item : ArrayValue->AsArray())
		{
			if (!Item.IsValid() || Item->Type != EJson::Object)
			{
				OutFailReason =
				    FText::FromString(FString::Printf(TEXT("The '%s' field is not an array of objects"), Name));
				return false;
			}
			DescriptorType Descriptor;
			if (!Descriptor.Read(*Item->AsObject(), OutFailReason))
			{
				return false;
			}
			OutDescriptors.Add(Descriptor);
		}
		return true;
	}
} // namespace DescriptorJson
