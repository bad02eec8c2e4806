// Stands in for the property editor's IDetailCategoryBuilder: one category of a details panel, to which a
// customisation adds properties, groups and rows of its own. Rows the customisation adds come before the category's
// default property rows; advanced rows follow the others under "Advanced".
#pragma once

#include "CoreMinimal.h"
#include "DetailWidgetRow.h"
#include "IDetailGroup.h"
#include "IDetailPropertyRow.h"
#include "PropertyHandle.h"

class IDetailLayoutBuilder;

/** Where a category sits among the others: lower values come first. */
namespace ECategoryPriority
{
	enum Type
	{
		Variable = 0,
		Transform = 1,
		Important = 2,
		TypeSpecific = 3,
		Default = 4,
		Uncommon = 5
	};
}

/** Where a property added to a category is shown. */
namespace EPropertyLocation
{
	enum Type
	{
		/** Where the property's own flags put it (advanced when it is marked for advanced display). */
		Default = 0,
		Common = 1,
		Advanced = 2
	};
}

class PROPERTYEDITOR_API IDetailCategoryBuilder
{
public:
	virtual ~IDetailCategoryBuilder() = default;

	virtual FName GetCategoryName() const = 0;
	virtual IDetailLayoutBuilder& GetParentLayout() const = 0;
	virtual IDetailCategoryBuilder& InitiallyCollapsed(bool bShouldBeInitiallyCollapsed) = 0;
	virtual void SetCategoryVisibility(bool bIsVisible) = 0;

	virtual IDetailPropertyRow& AddProperty(TSharedPtr<IPropertyHandle> PropertyHandle,
	                                        EPropertyLocation::Type Location = EPropertyLocation::Default) = 0;
	virtual IDetailPropertyRow& AddProperty(FName PropertyPath, UClass* ClassOutermost = nullptr,
	                                        FName InstanceName = NAME_None,
	                                        EPropertyLocation::Type Location = EPropertyLocation::Default) = 0;
	virtual IDetailGroup& AddGroup(FName GroupName, const FText& LocalizedDisplayName, bool bForAdvanced = false,
	                               bool bStartExpanded = false) = 0;
	virtual FDetailWidgetRow& AddCustomRow(const FText& FilterString, bool bForAdvanced = false) = 0;
	/** The category's properties that no customisation took over, as they stand when called. */
	virtual void GetDefaultProperties(TArray<TSharedRef<IPropertyHandle>>& OutAllProperties,
	                                  bool bSimpleProperties = true, bool bAdvancedProperties = true) = 0;
};
