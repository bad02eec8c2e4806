// Stands in for Slate's core style: the default font that texts without a font of their own are drawn with.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"

class SLATECORE_API FCoreStyle
{
public:
	/** The engine's default font in the given typeface ("Regular", "Bold", ...) and size. */
	static FSlateFontInfo GetDefaultFontStyle(const FName InTypefaceFontName, const int32 InSize)
	{
		return FSlateFontInfo(nullptr, InSize, InTypefaceFontName);
	}
};
