/*
 * Builds the named fonts, brushes and colours of the editor's style and serves them from one
 * shared style set. MakeEditorStyle fills the set in one go, with two helpers for image and box
 * brushes. FEditorStyle::Get runs it on the first call and returns the same set afterwards, so the
 * static lookups in the header read the same entries.
 */
#include "EditorStyleSet.h"

#include "Styling/CoreStyle.h"
#include "Styling/SlateStyleSet.h"

namespace
{
	// Sets only the size and names no image, so the brush carries an extent for layout.
	FSlateBrush* ImageBrush(float Size)
	{
		FSlateBrush* Brush = new FSlateBrush();
		Brush->SetImageSize(FVector2D(Size, Size));
		return Brush;
	}

	// Margin is a fraction of the image at each edge, not pixels: 4/16 keeps a quarter at each
	// side unstretched.
	FSlateBrush* BoxBrush(const FMargin& Margin)
	{
		FSlateBrush* Brush = new FSlateBrush();
		Brush->DrawAs = ESlateBrushDrawType::Box;
		Brush->Margin = Margin;
		return Brush;
	}

	// The entries of the editor's style that the editor's panels and the plugins' customisations use, with the
	// sizes the engine gives them.
	FSlateStyleSet* MakeEditorStyle()
	{
		FSlateStyleSet* Style = new FSlateStyleSet(TEXT("EditorStyle"));

		Style->Set(TEXT("PropertyWindow.NormalFont"), FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 8));
		Style->Set(TEXT("PropertyWindow.BoldFont"), FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 8));
		Style->Set(TEXT("PropertyWindow.ItalicFont"), FCoreStyle::GetDefaultFontStyle(TEXT("Italic"), 8));
		Style->Set(TEXT("DetailsView.CategoryFontStyle"), FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 10));
		Style->Set(TEXT("NormalFont"), FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 9));
		Style->Set(TEXT("BoldFont"), FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 9));

		Style->Set(TEXT("Level.VisibleIcon16x"), ImageBrush(16.0f));
		Style->Set(TEXT("Level.NotVisibleIcon16x"), ImageBrush(16.0f));
		Style->Set(TEXT("Level.VisibleHighlightIcon16x"), ImageBrush(16.0f));
		Style->Set(TEXT("Level.NotVisibleHighlightIcon16x"), ImageBrush(16.0f));
		Style->Set(TEXT("Icons.Help"), ImageBrush(16.0f));
		Style->Set(TEXT("Icons.Warning"), ImageBrush(16.0f));
		Style->Set(TEXT("Icons.Error"), ImageBrush(16.0f));
		Style->Set(TEXT("ToolPanel.GroupBorder"), BoxBrush(FMargin(4.0f / 16.0f)));
		Style->Set(TEXT("ToolPanel.DarkGroupBorder"), BoxBrush(FMargin(4.0f / 16.0f)));
		// FMargin takes left, top, right, bottom, so the top edge is 8/16 = 0.5 and the other
		// three are 0.25.
		Style->Set(TEXT("DetailsView.CategoryTop"),
		           BoxBrush(FMargin(4.0f / 16.0f, 8.0f / 16.0f, 4.0f / 16.0f, 4.0f / 16.0f)));
		Style->Set(TEXT("DetailsView.CategoryMiddle"), BoxBrush(FMargin(4.0f / 16.0f)));
		Style->Set(TEXT("DetailsView.GroupSection"), BoxBrush(FMargin(4.0f / 16.0f)));
		Style->Set(TEXT("NoBorder"), new FSlateNoResource());
		Style->Set(TEXT("WhiteBrush"), ImageBrush(16.0f));
		Style->Set(TEXT("GenericWhiteBox"), ImageBrush(16.0f));

		Style->Set(TEXT("DefaultForeground"), FLinearColor(0.72f, 0.72f, 0.72f, 1.0f));
		Style->Set(TEXT("InvertedForeground"), FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
		return Style;
	}
} // namespace

const ISlateStyle& FEditorStyle::Get()
{
	// A function-local static is built once, on first use, even when several threads call at the
	// same time.
	static const TUniquePtr<FSlateStyleSet> Style(MakeEditorStyle());
	return *Style;
}
