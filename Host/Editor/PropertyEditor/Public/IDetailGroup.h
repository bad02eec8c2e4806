// Stands in for the property editor's IDetailGroup: a titled, collapsible set of rows inside a category.
#pragma once

#include "CoreMinimal.h"
#include "DetailWidgetRow.h"
#include "IDetailPropertyRow.h"

class PROPERTYEDITOR_API IDetailGroup
{
public:
	virtual ~IDetailGroup() = default;

	/** The group's own header row, instead of its title. */
	virtual FDetailWidgetRow& HeaderRow() = 0;
	virtual IDetailPropertyRow& HeaderProperty(TSharedRef<IPropertyHandle> PropertyHandle) = 0;
	virtual FDetailWidgetRow& AddWidgetRow() = 0;
	virtual IDetailPropertyRow& AddPropertyRow(TSharedRef<IPropertyHandle> PropertyHandle) = 0;
	virtual IDetailGroup& AddGroup(FName NewGroupName, const FText& InLocalizedDisplayName,
	                               const bool bInStartExpanded = false) = 0;
	virtual FName GetGroupName() const = 0;
	virtual void ToggleExpansion(bool bExpand) = 0;
	virtual bool GetExpansionState() const = 0;
};
