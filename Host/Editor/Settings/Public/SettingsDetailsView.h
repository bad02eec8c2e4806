// Stands in for the settings editor's page of a section: a details panel of the section's settings object, made by the
// property editor module (so the customisations registered for the object's class run on it).
#pragma once

#include "CoreMinimal.h"
#include "ISettingsSection.h"
#include "SDetailsView.h"

/** The page of Section; a panel without objects when the section's object is gone. */
SETTINGS_API TSharedRef<SDetailsView> MakeSettingsDetailsView(const ISettingsSectionRef& Section);
