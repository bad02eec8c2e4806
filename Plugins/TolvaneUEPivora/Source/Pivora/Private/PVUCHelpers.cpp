// Text conversion at the library boundary.

#include "PVUCHelpers.h"

#include <cstring>

namespace PVUCHelpers
{
	void ToLibraryText(const TCHAR* Text, int32 Length, ANSICHAR* Out)
	{
		int32 Written = 0;
		for (int32 Index = 0; Index < Length; ++Index)
		{
			const TCHAR Unit = Text[Index];
			const bool bHighSurrogate = Unit >= 0xD800 && Unit <= 0xDBFF;
			if (bHighSurrogate && Index + 1 < Length && Text[Index + 1] >= 0xDC00 && Text[Index + 1] <= 0xDFFF)
			{
				++Index;
			}
			Out[Written++] = Unit < 0x80 ? static_cast<ANSICHAR>(Unit) : '?';
		}
		Out[Written] = 0;
	}

	TArray<ANSICHAR> ToLibraryText(const FString& Text)
	{
		TArray<ANSICHAR> Result;
		Result.SetNumUninitialized(Text.Len() + 1);
		ToLibraryText(*Text, Text.Len(), Result.GetData());
		return Result;
	}

	FString FromLibraryText(const ANSICHAR* Text)
	{
		FString Result;
		if (Text == nullptr)
		{
			return Result;
		}
		const int32 Length = static_cast<int32>(std::strlen(Text));
		Result.Reserve(Length);
		for (int32 Index = 0; Index < Length; ++Index)
		{
			const uint8 Byte = static_cast<uint8>(Text[Index]);
			Result.AppendChar(Byte >= 0x80 ? TCHAR('?') : static_cast<TCHAR>(Byte));
		}
		return Result;
	}
} // namespace PVUCHelpers
