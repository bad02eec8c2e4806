// Stands in for Slate's FSlateStyleSet: a style whose entries are set by name. A brush set here takes the name it is
// set under as its resource name, so a reader of a widget can tell which style brush it shows. Looking up a name the
// set does not hold logs a warning to LogSlateStyle and answers the style's fallback.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateStyle.h"

SLATECORE_API DECLARE_LOG_CATEGORY_EXTERN(LogSlateStyle, Log, All);

class SLATECORE_API FSlateStyleSet : public ISlateStyle
{
public:
	explicit FSlateStyleSet(const FName& InStyleSetName);
	virtual ~FSlateStyleSet() override;

	virtual const FName& GetStyleSetName() const override { return StyleSetName; }
	virtual const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	virtual const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr,
	                                            const FSlateBrush* const DefaultBrush = nullptr) const override;
	virtual FSlateFontInfo GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	virtual const FLinearColor& GetColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	virtual const FSlateColor GetSlateColor(const FName PropertyName,
	                                        const ANSICHAR* Specifier = nullptr) const override;
	virtual const FMargin& GetMargin(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	virtual const FSlateBrush* GetDefaultBrush() const override { return GetNoBrush(); }

	/** Takes the brush over. */
	void Set(FName PropertyName, FSlateBrush* InBrush);
	void Set(FName PropertyName, const FSlateFontInfo& InFontInfo);
	void Set(FName PropertyName, const FLinearColor& InColor);
	void Set(FName PropertyName, const FSlateColor& InColor);
	void Set(FName PropertyName, const FMargin& InMargin);

private:
	void LogMissing(const TCHAR* Kind, FName Name) const;

	FName StyleSetName;
	TMap<FName, FSlateBrush*> Brushes;
	TMap<FName, FSlateFontInfo> Fonts;
	TMap<FName, FLinearColor> Colors;
	TMap<FName, FSlateColor> SlateColors;
	TMap<FName, FMargin> Margins;
};
