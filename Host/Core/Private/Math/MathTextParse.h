// Reads "Key=Number" fields from the text forms the math types print (for InitFromString).
#pragma once

#include "Containers/UnrealString.h"

namespace MathTextParse
{
	/** Finds Key (any letter case) in Text and reads the number after it; false if Key is missing. */
	inline bool ReadFloat(const FString& Text, const TCHAR* Key, float& OutValue)
	{
		const int32 Index = Text.Find(Key, ESearchCase::IgnoreCase);
		if (Index == INDEX_NONE)
		{
			return false;
		}
		OutValue = FCString::Atof(*Text + Index + FCString::Strlen(Key));
		return true;
	}
} // namespace MathTextParse
