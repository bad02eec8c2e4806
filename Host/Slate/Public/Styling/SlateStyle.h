// Stands in for Slate's ISlateStyle: a named set of brushes, fonts, colours and margins, looked up by property name
// (and an optional specifier appended to it, as "Name.Specifier").
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"

class SLATECORE_API ISlateStyle
{
public:
	virtual ~ISlateStyle() = default;

	virtual const FName& GetStyleSetName() const = 0;
	/** The brush by name; a style without it answers the brush that draws nothing (GetNoBrush). */
	virtual const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	virtual const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr,
	                                            const FSlateBrush* const DefaultBrush = nullptr) const = 0;
	/** The font by name; a style without it answers the default font. */
	virtual FSlateFontInfo GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	virtual const FLinearColor& GetColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	virtual const FSlateColor GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	virtual const FMargin& GetMargin(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	virtual const FSlateBrush* GetDefaultBrush() const = 0;

	static const FSlateBrush* GetNoBrush();

	/** "Name" or "Name.Specifier". */
	static FName Join(FName PropertyName, const ANSICHAR* Specifier);
};
