// Stands in for the engine's settings module ("Settings"): the pages of the project and editor settings, registered
// by container, category and section. Registering a section under a name that is already taken replaces it. A
// section's settings object is made transactional, so that what its page changes can be undone.
#pragma once

#include "CoreMinimal.h"
#include "ISettingsContainer.h"
#include "ISettingsSection.h"
#include "Modules/ModuleInterface.h"

class SETTINGS_API ISettingsModule : public IModuleInterface
{
public:
	virtual ISettingsSectionPtr RegisterSettings(const FName& ContainerName, const FName& CategoryName,
	                                             const FName& SectionName, const FText& DisplayName,
	                                             const FText& Description,
	                                             const TWeakObjectPtr<UObject>& SettingsObject) = 0;
	virtual void UnregisterSettings(const FName& ContainerName, const FName& CategoryName,
	                                const FName& SectionName) = 0;
	virtual ISettingsContainerPtr GetContainer(const FName& ContainerName) = 0;
	virtual void GetContainerNames(TArray<FName>& OutNames) const = 0;
	/** The section, or null when it is not registered. */
	ISettingsSectionPtr FindSection(const FName& ContainerName, const FName& CategoryName, const FName& SectionName);
};
