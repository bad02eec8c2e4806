#include "Widgets/SWidget.h"

#include "Widgets/DeclarativeSyntaxSupport.h"

namespace
{
	class SNullWidgetContent : public SLeafWidget
	{
	};

	// The one null widget, made on first use so that slots made during static initialisation find it too.
	const TSharedRef<SWidget>& GetNullWidget()
	{
		static const TSharedRef<SWidget> Null = []
		{
			TSharedRef<SWidget> Widget = MakeShared<SNullWidgetContent>();
			Widget->SetDebugInfo("SNullWidget", __FILE__, __LINE__);
			return Widget;
		}();
		return Null;
	}
} // namespace

const EVisibility EVisibility::Visible(EVisibility::EValue::Visible);
const EVisibility EVisibility::Collapsed(EVisibility::EValue::Collapsed);
const EVisibility EVisibility::Hidden(EVisibility::EValue::Hidden);
const EVisibility EVisibility::HitTestInvisible(EVisibility::EValue::HitTestInvisible);
const EVisibility EVisibility::SelfHitTestInvisible(EVisibility::EValue::SelfHitTestInvisible);

FString EVisibility::ToString() const
{
	switch (Value)
	{
	case EValue::Visible:
		return TEXT("Visible");
	case EValue::Collapsed:
		return TEXT("Collapsed");
	case EValue::Hidden:
		return TEXT("Hidden");
	case EValue::HitTestInvisible:
		return TEXT("HitTestInvisible");
	case EValue::SelfHitTestInvisible:
		return TEXT("SelfHitTestInvisible");
	}
	return TEXT("Visible");
}

TSharedRef<SWidget> SNullWidget::NullWidget = GetNullWidget();

TSharedRef<SWidget> FNoChildren::GetChildAt(int32 Index)
{
	checkf(false, TEXT("A widget without children has no child %d"), Index);
	return GetNullWidget();
}

TSharedRef<const SWidget> FNoChildren::GetChildAt(int32 Index) const
{
	checkf(false, TEXT("A widget without children has no child %d"), Index);
	return GetNullWidget();
}

FSlotBase::FSlotBase() : Widget(GetNullWidget()) {}

TSharedRef<SWidget> FSlotBase::DetachWidget()
{
	TSharedRef<SWidget> Detached = Widget;
	Widget = GetNullWidget();
	return Detached;
}

TSharedRef<SWidget> FSimpleSlot::GetChildAt(int32 Index)
{
	check(Index == 0);
	return GetWidget();
}

TSharedRef<const SWidget> FSimpleSlot::GetChildAt(int32 Index) const
{
	check(Index == 0);
	return GetWidget();
}

void SWidget::SetDebugInfo(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine)
{
	TypeOfWidget = FName(InType);
	CreatedInLocation = FString::Printf(TEXT("%s(%d)"), *FString(InFile), OnLine);
}

void SWidget::SWidgetConstruct(const TAttribute<FText>& InToolTipText, const TAttribute<bool>& InEnabledState,
                               const TAttribute<EVisibility>& InVisibility, const FName& InTag)
{
	ToolTipText = InToolTipText;
	EnabledState = InEnabledState;
	Visibility = InVisibility;
	Tag = InTag;
}

void SWidget::Invalidate(EInvalidateWidgetReason InvalidateReason)
{
	if (EnumHasAnyFlags(InvalidateReason, EInvalidateWidgetReason::Layout))
	{
		++LayoutInvalidations;
	}
	if (EnumHasAnyFlags(InvalidateReason, EInvalidateWidgetReason::Paint))
	{
		++PaintInvalidations;
	}
}

int32 SWidget::GetInvalidationCount(EInvalidateWidgetReason Reason) const
{
	return Reason == EInvalidateWidgetReason::Layout  ? LayoutInvalidations
	       : Reason == EInvalidateWidgetReason::Paint ? PaintInvalidations
	                                                  : 0;
}
