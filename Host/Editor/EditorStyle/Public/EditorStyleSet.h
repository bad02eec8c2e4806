// Stands in for the editor's style (FEditorStyle): the brushes, fonts, colours and margins of the editor's own widgets,
// looked up by name. Unknown names answer as the engine's style sets do: the brush that draws nothing, the default
// font.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateStyle.h"

class EDITORSTYLE_API FEditorStyle
{
public:
	static const ISlateStyle& Get();
	static FName GetStyleSetName() { return Get().GetStyleSetName(); }

	static const FSlateBrush* GetBrush(FName PropertyName, const ANSICHAR* Specifier = nullptr)
	{
		return Get().GetBrush(PropertyName, Specifier);
	}
	static const FSlateBrush* GetOptionalBrush(FName PropertyName, const ANSICHAR* Specifier = nullptr,
	                                           const FSlateBrush* const DefaultBrush = nullptr)
	{
		return Get().GetOptionalBrush(PropertyName, Specifier, DefaultBrush);
	}
	static FSlateFontInfo GetFontStyle(FName PropertyName, const ANSICHAR* Specifier = nullptr)
	{
		return Get().GetFontStyle(PropertyName, Specifier);
	}
	static const FLinearColor& GetColor(FName PropertyName, const ANSICHAR* Specifier = nullptr)
	{
		return Get().GetColor(PropertyName, Specifier);
	}
	static const FSlateColor GetSlateColor(FName PropertyName, const ANSICHAR* Specifier = nullptr)
	{
		return Get().GetSlateColor(PropertyName, Specifier);
	}
	static const FMargin& GetMargin(FName PropertyName, const ANSICHAR* Specifier = nullptr)
	{
		return Get().GetMargin(PropertyName, Specifier);
	}
	static const FSlateBrush* GetDefaultBrush() { return Get().GetDefaultBrush(); }
	static const FSlateBrush* GetNoBrush() { return ISlateStyle::GetNoBrush(); }
};
