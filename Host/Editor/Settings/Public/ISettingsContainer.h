// Stands in for the settings module's ISettingsContainer: one settings editor ("Project", "Editor") with its
// categories.
#pragma once

#include "CoreMinimal.h"
#include "ISettingsCategory.h"

class SETTINGS_API ISettingsContainer
{
public:
	virtual ~ISettingsContainer() = default;

	virtual FName GetName() const = 0;
	virtual ISettingsCategoryPtr GetCategory(const FName& CategoryName) const = 0;
	virtual int32 GetCategories(TArray<ISettingsCategoryPtr>& OutCategories) const = 0;
};

typedef TSharedPtr<ISettingsContainer> ISettingsContainerPtr;
