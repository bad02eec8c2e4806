// Stands in for Slate's FSlateFontInfo: which font, typeface and size a text is drawn with.
// As in the engine, a default font is 24 units high.
#pragma once

#include "CoreMinimal.h"

class UObject;

/** Font, typeface and size of a text. */
struct FSlateFontInfo
{
	FSlateFontInfo() = default;

	FSlateFontInfo(const UObject* InFontObject, const int32 InSize, const FName& InTypefaceFontName = NAME_None)
	    : FontObject(InFontObject), TypefaceFontName(InTypefaceFontName), Size(InSize)
	{
	}

	/** The font asset; null for the default font. */
	const UObject* FontObject = nullptr;
	/** The typeface within the font ("Bold", "Regular", ...). */
	FName TypefaceFontName;
	/** Height in slate units. */
	int32 Size = 24;

	bool operator==(const FSlateFontInfo& Other) const
	{
		return FontObject == Other.FontObject && TypefaceFontName == Other.TypefaceFontName && Size == Other.Size;
	}

	bool operator!=(const FSlateFontInfo& Other) const { return !(*this == Other); }
};
