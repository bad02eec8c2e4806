// The details panel of a channel camera's UPivoraChannelDefinition: instead of the raw list of show-flag overrides,
// one check box per offered show flag, under the engine's show-flag menu headings, each reflecting and editing the
// override list of every selected component. An override is written only where the value differs from the
// component's archetype; ticking a box back to the archetype's value drops the override.
#pragma once

#include "CoreMinimal.h"
#include "IDetailCustomization.h"
#include "PropertyHandle.h"
#include "Styling/SlateTypes.h"

class FPivoraChannelDefinitionCustomization : public IDetailCustomization
{
public:
	static TSharedRef<IDetailCustomization> MakeInstance();

	virtual void CustomizeDetails(IDetailLayoutBuilder& DetailBuilder) override;

	/** Checked or unchecked when every selected component gives the flag that value (its override, else its
	 * archetype's), undetermined when they differ. */
	ECheckBoxState GetShowFlagState(FString FlagName) const;
	/** Writes the flag into every selected component's overrides as one undo step; undetermined does nothing. */
	void OnShowFlagStateChanged(ECheckBoxState NewState, FString FlagName);

	/** The engine indices of the offered flags, in the order they are offered. */
	static TArray<uint32> GetOfferedShowFlags();

private:
	TSharedPtr<IPropertyHandle> ShowFlagSettingsProperty;
};
