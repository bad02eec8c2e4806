/*
 * Stores brushes, fonts, colours and margins by name and looks them up for widgets. Each getter
 * first joins the property name and optional specifier into one key, while the setters use the
 * name exactly as given. A failed lookup logs a warning and returns a fallback, except for
 * optional brushes, which fall back silently. Brushes are held by pointer and owned by the set.
 */
#include "Styling/SlateStyleSet.h"

#include "Styling/CoreStyle.h"

DEFINE_LOG_CATEGORY(LogSlateStyle);

const FSlateBrush* ISlateStyle::GetNoBrush()
{
	// Static, so each call returns the same address and the pointer stays valid after the return.
	static const FSlateNoResource NoBrush;
	return &NoBrush;
}

// "Button" with "Hovered" gives "Button.Hovered", so a value meant for a specifier must be set
// under that full name.
FName ISlateStyle::Join(FName PropertyName, const ANSICHAR* Specifier)
{
	if (Specifier == nullptr)
	{
		return PropertyName;
	}
	return FName(*(PropertyName.ToString() + TEXT(".") + FString(Specifier)));
}

FSlateStyleSet::FSlateStyleSet(const FName& InStyleSetName) : StyleSetName(InStyleSetName) {}

// Brush pointers handed out by the getters must not be used after the set is destroyed.
FSlateStyleSet::~FSlateStyleSet()
{
	for (const auto& Pair : Brushes)
	{
		delete Pair.Value;
	}
}

void FSlateStyleSet::LogMissing(const TCHAR* Kind, FName Name) const
{
	UE_LOG(LogSlateStyle, Warning, TEXT("Style '%s' has no %s named '%s'"), *StyleSetName.ToString(), Kind,
	       *Name.ToString());
}

const FSlateBrush* FSlateStyleSet::GetBrush(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FName Name = Join(PropertyName, Specifier);
	if (FSlateBrush* const* Found = Brushes.Find(Name))
	{
		return *Found;
	}
	LogMissing(TEXT("brush"), Name);
	return GetDefaultBrush();
}

const FSlateBrush* FSlateStyleSet::GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier,
                                                    const FSlateBrush* const DefaultBrush) const
{
	FSlateBrush* const* Found = Brushes.Find(Join(PropertyName, Specifier));
	return Found ? *Found : DefaultBrush;
}

FSlateFontInfo FSlateStyleSet::GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FName Name = Join(PropertyName, Specifier);
	if (const FSlateFontInfo* Found = Fonts.Find(Name))
	{
		return *Found;
	}
	LogMissing(TEXT("font"), Name);
	return FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 9);
}

const FLinearColor& FSlateStyleSet::GetColor(const FName PropertyName, const ANSICHAR* Specifier) const
{
	// The getter returns a reference, so the fallback must outlive the call; opaque magenta makes
	// a missing colour easy to see.
	static const FLinearColor Missing(1.0f, 0.0f, 1.0f, 1.0f);
	const FName Name = Join(PropertyName, Specifier);
	if (const FLinearColor* Found = Colors.Find(Name))
	{
		return *Found;
	}
	LogMissing(TEXT("colour"), Name);
	return Missing;
}

const FSlateColor FSlateStyleSet::GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FName Name = Join(PropertyName, Specifier);
	if (const FSlateColor* Found = SlateColors.Find(Name))
	{
		return *Found;
	}
	// A name set only as a linear colour still resolves here; when both kinds exist, the
	// FSlateColor wins.
	if (const FLinearColor* Found = Colors.Find(Name))
	{
		return FSlateColor(*Found);
	}
	LogMissing(TEXT("colour"), Name);
	return FSlateColor::UseForeground();
}

const FMargin& FSlateStyleSet::GetMargin(const FName PropertyName, const ANSICHAR* Specifier) const
{
	static const FMargin Missing;
	const FName Name = Join(PropertyName, Specifier);
	if (const FMargin* Found = Margins.Find(Name))
	{
		return *Found;
	}
	LogMissing(TEXT("margin"), Name);
	return Missing;
}

// Takes ownership: InBrush must be non-null, allocated with new, and not already held by a set.
void FSlateStyleSet::Set(FName PropertyName, FSlateBrush* InBrush)
{
	InBrush->SetResourceName(PropertyName);
	if (FSlateBrush** Existing = Brushes.Find(PropertyName))
	{
		// Replacing a brush frees the old one, so pointers fetched earlier under this name become
		// invalid.
		delete *Existing;
		*Existing = InBrush;
		return;
	}
	Brushes.Add(PropertyName, InBrush);
}

void FSlateStyleSet::Set(FName PropertyName, const FSlateFontInfo& InFontInfo)
{
	Fonts.Add(PropertyName, InFontInfo);
}

void FSlateStyleSet::Set(FName PropertyName, const FLinearColor& InColor)
{
	Colors.Add(PropertyName, InColor);
}

// Kept apart from the linear colours: GetColor does not look here, so it reports a name set only
// this way as missing.
void FSlateStyleSet::Set(FName PropertyName, const FSlateColor& InColor)
{
	SlateColors.Add(PropertyName, InColor);
}

void FSlateStyleSet::Set(FName PropertyName, const FMargin& InMargin)
{
	Margins.Add(PropertyName, InMargin);
}
