// Stands in for the settings module's ISettingsCategory: a heading of a settings container ("Plugins") with its
// sections.
#pragma once

#include "CoreMinimal.h"
#include "ISettingsSection.h"

class SETTINGS_API ISettingsCategory
{
public:
	virtual ~ISettingsCategory() = default;

	virtual FName GetName() const = 0;
	virtual FText GetDisplayName() const = 0;
	virtual ISettingsSectionPtr GetSection(const FName& SectionName) const = 0;
	/** The sections in the order they were registered. */
	virtual int32 GetSections(TArray<ISettingsSectionPtr>& OutSections) const = 0;
};

typedef TSharedPtr<ISettingsCategory> ISettingsCategoryPtr;
