// Stands in for Slate's SWidget: the base of every widget, with its type name, visibility, enabled state, tool tip and
// tag, and its children. The host draws nothing: a widget tree is built, read and operated, and each widget can
// describe its state in one line (DescribeState) for a printed tree.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"

/** What a change to a widget asks to be redone. */
enum class EInvalidateWidgetReason : uint8
{
	None = 0,
	Layout = 1 << 0,
	Paint = 1 << 1,
	Volatility = 1 << 2,
	ChildOrder = 1 << 3,
	RenderTransform = 1 << 4,
	Visibility = 1 << 5
};
ENUM_CLASS_FLAGS(EInvalidateWidgetReason)
typedef EInvalidateWidgetReason EInvalidateWidget;

class SLATECORE_API SWidget : public TSharedFromThis<SWidget>
{
public:
	SWidget() = default;
	SWidget(const SWidget&) = delete;
	SWidget& operator=(const SWidget&) = delete;
	virtual ~SWidget() = default;

	virtual FChildren* GetChildren() = 0;
	const FChildren* GetChildren() const { return const_cast<SWidget*>(this)->GetChildren(); }

	/** The type the widget was made as (by SNew or SAssignNew), e.g. "STextBlock". */
	FName GetType() const { return TypeOfWidget; }
	FString GetTypeAsString() const { return TypeOfWidget.ToString(); }
	/** Where the widget was made: "File(Line)". */
	FString GetReadableLocation() const { return CreatedInLocation; }

	EVisibility GetVisibility() const { return Visibility.Get(); }
	void SetVisibility(TAttribute<EVisibility> InVisibility) { Visibility = MoveTemp(InVisibility); }
	bool IsEnabled() const { return EnabledState.Get(); }
	void SetEnabled(TAttribute<bool> InEnabledState) { EnabledState = MoveTemp(InEnabledState); }
	FText GetToolTipText() const { return ToolTipText.Get(); }
	void SetToolTipText(const TAttribute<FText>& InToolTipText) { ToolTipText = InToolTipText; }
	FName GetTag() const { return Tag; }

	/** Asks for the widget to be laid out or painted again; the host only counts the requests. */
	void Invalidate(EInvalidateWidgetReason InvalidateReason);
	int32 GetInvalidationCount(EInvalidateWidgetReason Reason) const;

	/** The widget's own state in one line ("Text=\"Fog\"", "State=Checked"); empty when it has none to show. */
	virtual FString DescribeState() const { return FString(); }

	/** Used by SNew and SAssignNew while a widget is declared. */
	void SetDebugInfo(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine);
	void SWidgetConstruct(const TAttribute<FText>& InToolTipText, const TAttribute<bool>& InEnabledState,
	                      const TAttribute<EVisibility>& InVisibility, const FName& InTag);

private:
	FName TypeOfWidget;
	FString CreatedInLocation;
	TAttribute<EVisibility> Visibility = EVisibility::Visible;
	TAttribute<bool> EnabledState = true;
	TAttribute<FText> ToolTipText;
	FName Tag;
	int32 LayoutInvalidations = 0;
	int32 PaintInvalidations = 0;
};

/** A widget without children. */
class SLATECORE_API SLeafWidget : public SWidget
{
public:
	virtual FChildren* GetChildren() override { return &NoChildren; }

private:
	FNoChildren NoChildren;
};

/** The widget that stands for "no widget": the content of an empty slot. */
class SLATECORE_API SNullWidget
{
public:
	static TSharedRef<SWidget> NullWidget;
};
