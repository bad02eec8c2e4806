// Stands in for the property editor's IDetailPropertyRow: a property shown in a category or group, with a display name
// or widgets of the customisation's choosing.
#pragma once

#include "CoreMinimal.h"
#include "DetailWidgetRow.h"
#include "PropertyHandle.h"

class PROPERTYEDITOR_API IDetailPropertyRow
{
public:
	virtual ~IDetailPropertyRow() = default;

	virtual IDetailPropertyRow& DisplayName(const FText& InDisplayName) = 0;
	virtual IDetailPropertyRow& ToolTip(const FText& InToolTip) = 0;
	virtual IDetailPropertyRow& Visibility(TAttribute<EVisibility> InVisibility) = 0;
	virtual IDetailPropertyRow& IsEnabled(TAttribute<bool> InIsEnabled) = 0;
	virtual IDetailPropertyRow& ShouldAutoExpand(bool bForceExpansion = true) = 0;
	/** Replaces the default name and value widgets with the row the caller fills. */
	virtual FDetailWidgetRow& CustomWidget(bool bShowChildren = false) = 0;
	virtual TSharedPtr<IPropertyHandle> GetPropertyHandle() const = 0;
};
