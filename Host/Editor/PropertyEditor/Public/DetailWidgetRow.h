// Stands in for the property editor's FDetailWidgetRow: a row a customisation fills with widgets, either a name
// column and a value column or one widget across the whole row, found by the panel's search through its filter text.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

class FDetailWidgetRow;

/** One column of a row: its widget and how it sits. */
class PROPERTYEDITOR_API FDetailWidgetDecl
{
public:
	explicit FDetailWidgetDecl(FDetailWidgetRow& InParentDecl)
	    : Widget(SNullWidget::NullWidget), ParentDecl(InParentDecl)
	{
	}

	/** Sets the column's widget; continues with the row. */
	FDetailWidgetRow& operator[](const TSharedRef<SWidget>& InWidget)
	{
		Widget = InWidget;
		return ParentDecl;
	}

	FDetailWidgetDecl& HAlign(EHorizontalAlignment InAlignment)
	{
		HorizontalAlignment = InAlignment;
		return *this;
	}
	FDetailWidgetDecl& VAlign(EVerticalAlignment InAlignment)
	{
		VerticalAlignment = InAlignment;
		return *this;
	}
	FDetailWidgetDecl& MinDesiredWidth(TOptional<float> InMinWidth)
	{
		MinWidth = InMinWidth;
		return *this;
	}
	FDetailWidgetDecl& MaxDesiredWidth(TOptional<float> InMaxWidth)
	{
		MaxWidth = InMaxWidth;
		return *this;
	}

	TSharedRef<SWidget> Widget;
	EHorizontalAlignment HorizontalAlignment = HAlign_Left;
	EVerticalAlignment VerticalAlignment = VAlign_Center;
	TOptional<float> MinWidth;
	TOptional<float> MaxWidth;

private:
	FDetailWidgetRow& ParentDecl;
};

class PROPERTYEDITOR_API FDetailWidgetRow
{
public:
	FDetailWidgetRow() : NameWidget(*this), ValueWidget(*this), WholeRowWidget(*this) {}
	FDetailWidgetRow(const FDetailWidgetRow&) = delete;
	FDetailWidgetRow& operator=(const FDetailWidgetRow&) = delete;

	FDetailWidgetDecl& NameContent() { return NameWidget; }
	FDetailWidgetDecl& ValueContent() { return ValueWidget; }
	FDetailWidgetDecl& WholeRowContent() { return WholeRowWidget; }
	/** The same as WholeRowContent()[InWidget]. */
	FDetailWidgetRow& operator[](const TSharedRef<SWidget>& InWidget) { return WholeRowWidget[InWidget]; }

	FDetailWidgetRow& FilterString(const FText& InFilterString)
	{
		FilterTextString = InFilterString;
		return *this;
	}
	FDetailWidgetRow& Visibility(const TAttribute<EVisibility>& InVisibility)
	{
		VisibilityAttr = InVisibility;
		return *this;
	}
	FDetailWidgetRow& IsEnabled(const TAttribute<bool>& InIsEnabled)
	{
		IsEnabledAttr = InIsEnabled;
		return *this;
	}

	bool HasColumns() const
	{
		return NameWidget.Widget != SNullWidget::NullWidget || ValueWidget.Widget != SNullWidget::NullWidget;
	}
	bool HasAnyContent() const { return HasColumns() || WholeRowWidget.Widget != SNullWidget::NullWidget; }

	FDetailWidgetDecl NameWidget;
	FDetailWidgetDecl ValueWidget;
	FDetailWidgetDecl WholeRowWidget;
	FText FilterTextString;
	TAttribute<EVisibility> VisibilityAttr = EVisibility::Visible;
	TAttribute<bool> IsEnabledAttr = true;
};
