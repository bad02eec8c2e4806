#include "Widgets/Text/STextBlock.h"

#include "Styling/CoreStyle.h"

void STextBlock::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	Font = InArgs._Font;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	Justification = InArgs._Justification;
	AutoWrapText = InArgs._AutoWrapText;
}

FSlateFontInfo STextBlock::GetFont() const
{
	return Font.IsSet() ? Font.Get() : FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 9);
}

FString STextBlock::DescribeState() const
{
	// A line break in the text is shown as \n, so that a printed tree keeps one widget per line.
	const FString Shown = GetText().ToString().Replace(TEXT("\n"), TEXT("\\n"));
	const FSlateFontInfo ShownFont = GetFont();
	return FString::Printf(TEXT("\"%s\" Font=%s/%d"), *Shown, *ShownFont.TypefaceFontName.ToString(), ShownFont.Size);
}
