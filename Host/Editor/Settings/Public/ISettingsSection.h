// Stands in for the settings module's ISettingsSection: one page of the settings editor, showing one settings object
// (usually the class default object of a config class).
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class ISettingsCategory;

class SETTINGS_API ISettingsSection
{
public:
	virtual ~ISettingsSection() = default;

	virtual FName GetName() const = 0;
	virtual FText GetDisplayName() const = 0;
	virtual FText GetDescription() const = 0;
	virtual TWeakPtr<ISettingsCategory> GetCategory() = 0;
	virtual TWeakObjectPtr<UObject> GetSettingsObject() const = 0;
	virtual bool CanEdit() const = 0;
	virtual bool CanSave() const = 0;
	/** Writes the settings object's config properties: to the project's default config file for a class that keeps
	 * its settings there, to the user's config otherwise. False without a settings object. */
	virtual bool Save() = 0;
};

typedef TSharedPtr<ISettingsSection> ISettingsSectionPtr;
typedef TSharedRef<ISettingsSection> ISettingsSectionRef;
