#include "Widgets/Layout/SBox.h"

void SBox::Construct(const FArguments& InArgs)
{
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign).Padding(InArgs._Padding.Get())[InArgs._Content.Widget];
	WidthOverride = InArgs._WidthOverride;
	HeightOverride = InArgs._HeightOverride;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	MinDesiredHeight = InArgs._MinDesiredHeight;
	MaxDesiredWidth = InArgs._MaxDesiredWidth;
	MaxDesiredHeight = InArgs._MaxDesiredHeight;
}

FString SBox::DescribeState() const
{
	FString State;
	if (WidthOverride.IsSet())
	{
		State += FString::Printf(TEXT("Width=%g"), WidthOverride.Get());
	}
	if (HeightOverride.IsSet())
	{
		State += FString::Printf(TEXT("%sHeight=%g"), State.IsEmpty() ? TEXT("") : TEXT(" "), HeightOverride.Get());
	}
	return State;
}
