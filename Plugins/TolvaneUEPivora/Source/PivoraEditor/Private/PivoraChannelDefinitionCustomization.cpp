/*
 * Fills the details panel of a channel definition with check boxes in place of the raw override
 * array. CustomizeDetails stores the array's property handle, hides its default row, sorts the
 * offered flags into groups and binds one check box per flag to GetShowFlagState and
 * OnShowFlagStateChanged. Both of these reach the selected components through the stored handle,
 * so CustomizeDetails must have run before them. The array is treated as sparse: a flag without an
 * entry has the value of the component's archetype. Raw arrays and outer objects are read as
 * parallel lists, one pair per selected component.
 */
#include "PivoraChannelDefinitionCustomization.h"

#include "DetailCategoryBuilder.h"
#include "DetailLayoutBuilder.h"
#include "DetailWidgetRow.h"
#include "Engine/EngineTypes.h"
#include "IDetailGroup.h"
#include "PivoraChannelDefinition.h"
#include "ScopedTransaction.h"
#include "ShowFlags.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Text/STextBlock.h"

#define LOCTEXT_NAMESPACE "PivoraEditor"

namespace
{
	// The engine's show-flag menu groups that get a heading.
	constexpr int32 NumShowFlagGroups = 12;

	// Hidden and transient flags share one heading, and a group value without a case of its own
	// gets the "Misc" heading, so no group is left without a title.
	FText GetShowFlagGroupHeading(int32 Group)
	{
		switch (Group)
		{
		case SFG_Normal:
			return LOCTEXT("CommonShowFlagHeader", "General Show Flags");
		case SFG_Advanced:
			return LOCTEXT("AdvancedShowFlagsMenu", "Advanced Show Flags");
		case SFG_PostProcess:
			return LOCTEXT("PostProcessShowFlagsMenu", "Post Processing Show Flags");
		case SFG_CollisionModes:
			return LOCTEXT("CollisionModesShowFlagsMenu", "Collision Modes Show Flags");
		case SFG_Developer:
			return LOCTEXT("DeveloperShowFlagsMenu", "Developer Show Flags");
		case SFG_Visualize:
			return LOCTEXT("VisualizeShowFlagsMenu", "Visualize Show Flags");
		case SFG_LightTypes:
			return LOCTEXT("LightTypesShowFlagsMenu", "Light Types Show Flags");
		case SFG_LightingComponents:
			return LOCTEXT("LightingComponentsShowFlagsMenu", "Lighting Components Show Flags");
		case SFG_LightingFeatures:
			return LOCTEXT("LightingFeaturesShowFlagsMenu", "Lighting Features Show Flags");
		case SFG_Hidden:
		case SFG_Transient:
			return LOCTEXT("HiddenShowFlagsMenu", "Hidden Show Flags");
		default:
			return LOCTEXT("MiscFlagsMenu", "Misc Show Flags");
		}
	}

	// Falls back to the flag's internal name when the engine has no display text, so the row label
	// and the sort key both have something to use.
	FText GetShowFlagDisplayName(const FString& FlagName)
	{
		FText DisplayName;
		if (!FEngineShowFlags::FindShowFlagDisplayName(FlagName, DisplayName))
		{
			DisplayName = FText::FromString(FlagName);
		}
		return DisplayName;
	}

	// The value the component's archetype gives the flag; false when the archetype is no channel definition or the
	// engine does not know the flag.
	bool GetArchetypeShowFlag(const UObject* Object, const FString& FlagName)
	{
		const UPivoraChannelDefinition* Archetype = Cast<UPivoraChannelDefinition>(Object->GetArchetype());
		const int32 Index = FEngineShowFlags::FindIndexByName(*FlagName);
		// The test against INDEX_NONE has to come before the cast: -1 as a uint32 would be a huge
		// flag index.
		return Archetype && Index != INDEX_NONE && Archetype->ShowFlags.GetSingleFlag(uint32(Index));
	}

	// Returns the first entry whose name matches, ignoring case, or null. The pointer leads into
	// the array itself, so it must not be used after entries are added or removed.
	FEngineShowFlagsSetting* FindOverride(TArray<FEngineShowFlagsSetting>& Settings, const FString& FlagName)
	{
		return Settings.FindByPredicate([&FlagName](const FEngineShowFlagsSetting& Setting)
		                                { return Setting.ShowFlagName.Equals(FlagName, ESearchCase::IgnoreCase); });
	}
} // namespace

TSharedRef<IDetailCustomization> FPivoraChannelDefinitionCustomization::MakeInstance()
{
	return MakeShared<FPivoraChannelDefinitionCustomization>();
}

TArray<uint32> FPivoraChannelDefinitionCustomization::GetOfferedShowFlags()
{
	using E = FEngineShowFlags::EShowFlag;
	// This order does not reach the panel, since CustomizeDetails regroups the flags and sorts
	// them by display name. To offer another flag, adding it here is enough.
	return {E::SF_Atmosphere,
	        E::SF_BSP,
	        E::SF_Decals,
	        E::SF_Fog,
	        E::SF_Landscape,
	        E::SF_Particles,
	        E::SF_SkeletalMeshes,
	        E::SF_StaticMeshes,
	        E::SF_Translucency,
	        E::SF_Lighting,
	        E::SF_DeferredLighting,
	        E::SF_InstancedStaticMeshes,
	        E::SF_InstancedFoliage,
	        E::SF_InstancedGrass,
	        E::SF_Paper2DSprites,
	        E::SF_TextRender,
	        E::SF_AmbientOcclusion,
	        E::SF_DynamicShadows,
	        E::SF_SkyLighting,
	        E::SF_VolumetricFog,
	        E::SF_AmbientCubemap,
	        E::SF_DistanceFieldAO,
	        E::SF_LightFunctions,
	        E::SF_LightShafts,
	        E::SF_PostProcessing,
	        E::SF_ReflectionEnvironment,
	        E::SF_ScreenSpaceReflections,
	        E::SF_TexturedLightProfiles,
	        E::SF_AntiAliasing,
	        E::SF_TemporalAA,
	        E::SF_MotionBlur,
	        E::SF_Bloom,
	        E::SF_EyeAdaptation,
	        E::SF_Game,
	        E::SF_ToneCurve};
}

void FPivoraChannelDefinitionCustomization::CustomizeDetails(IDetailLayoutBuilder& DetailBuilder)
{
	IDetailCategoryBuilder& Category =
	    DetailBuilder.EditCategory(TEXT("SceneCapture"), FText::GetEmpty(), ECategoryPriority::Default);

	// Kept as a member because the check-box callbacks read and write through it long after this
	// function has returned.
	ShowFlagSettingsProperty =
	    DetailBuilder.GetProperty(TEXT("ShowFlagSettings"), UPivoraChannelDefinition::StaticClass());
	check(ShowFlagSettingsProperty->IsValidHandle());
	ShowFlagSettingsProperty->MarkHiddenByCustomization();

	TArray<TSharedRef<IPropertyHandle>> DefaultProperties;
	Category.GetDefaultProperties(DefaultProperties);
	for (const TSharedRef<IPropertyHandle>& Handle : DefaultProperties)
	{
		// Once the category's default properties are fetched, each is placed by hand under the
		// advanced section. The override array is left out here, or its raw list would appear
		// beside the check boxes.
		if (Handle->GetProperty() != ShowFlagSettingsProperty->GetProperty())
		{
			Category.AddProperty(Handle, EPropertyLocation::Advanced);
		}
	}

	TArray<FString> FlagsByGroup[NumShowFlagGroups];
	for (const uint32 Index : GetOfferedShowFlags())
	{
		const FString FlagName = FEngineShowFlags::FindNameByIndex(Index);
		// The name is the key for the group lookup, the label and the override entry, so an index
		// without a name cannot get a row.
		if (FlagName.IsEmpty())
		{
			continue;
		}
		// Clamped so that the group is always a valid index into FlagsByGroup: a value of 12, for
		// instance, would land in the last slot, 11.
		const int32 Group =
		    FMath::Clamp(int32(FEngineShowFlags::FindShowFlagGroup(*FlagName)), 0, NumShowFlagGroups - 1);
		FlagsByGroup[Group].Add(FlagName);
	}

	for (int32 Group = 0; Group < NumShowFlagGroups; ++Group)
	{
		TArray<FString>& Flags = FlagsByGroup[Group];
		if (Flags.Num() == 0)
		{
			continue;
		}
		// Sorted by the text the user sees, not by the internal name, and without regard to case.
		Flags.Sort([](const FString& A, const FString& B)
		           { return GetShowFlagDisplayName(A).CompareToCaseIgnored(GetShowFlagDisplayName(B)) < 0; });

		const FText Heading = GetShowFlagGroupHeading(Group);
		// The last two arguments put the group into the category's advanced part and leave it
		// collapsed at first. Empty groups were skipped above, so no bare heading appears.
		IDetailGroup& DetailGroup = Category.AddGroup(FName(*Heading.ToString()), Heading, true, false);
		for (const FString& FlagName : Flags)
		{
			// FlagName is passed as a delegate payload, which is stored by value, so the callbacks
			// keep their own copy after the loop's arrays are gone.
			DetailGroup.AddWidgetRow()
			    .NameContent()[SNew(STextBlock).Text(GetShowFlagDisplayName(FlagName))]
			    .ValueContent()[SNew(SCheckBox)
			                        .IsChecked(this, &FPivoraChannelDefinitionCustomization::GetShowFlagState, FlagName)
			                        .OnCheckStateChanged(this,
			                                             &FPivoraChannelDefinitionCustomization::OnShowFlagStateChanged,
			                                             FlagName)];
		}
	}
}

// Takes the effective value of each component, its override or else its archetype's, and stops at
// the first disagreement. With one component overriding the flag to true and another having no
// override and an archetype value of false, the box is undetermined.
ECheckBoxState FPivoraChannelDefinitionCustomization::GetShowFlagState(FString FlagName) const
{
	TArray<const void*> RawData;
	ShowFlagSettingsProperty->AccessRawData(RawData);
	TArray<UObject*> Objects;
	ShowFlagSettingsProperty->GetOuterObjects(Objects);

	// Unset means that no component has been read yet, which a plain false could not express. If
	// none can be read, the box ends up unchecked.
	TOptional<bool> Result;
	for (int32 Index = 0; Index < RawData.Num() && Index < Objects.Num(); ++Index)
	{
		if (!RawData[Index] || !Objects[Index])
		{
			continue;
		}
		// The const is cast away only because FindOverride takes a mutable array; nothing is
		// written here.
		auto& Settings = *static_cast<TArray<FEngineShowFlagsSetting>*>(const_cast<void*>(RawData[Index]));
		const FEngineShowFlagsSetting* Override = FindOverride(Settings, FlagName);
		const bool bState = Override ? Override->Enabled : GetArchetypeShowFlag(Objects[Index], FlagName);
		if (!Result.IsSet())
		{
			Result = bState;
		}
		else if (Result.GetValue() != bState)
		{
			return ECheckBoxState::Undetermined;
		}
	}
	return Result.Get(false) ? ECheckBoxState::Checked : ECheckBoxState::Unchecked;
}

void FPivoraChannelDefinitionCustomization::OnShowFlagStateChanged(ECheckBoxState NewState, FString FlagName)
{
	if (NewState == ECheckBoxState::Undetermined)
	{
		return;
	}

	// Opened before the loop so that the Modify calls of all components fall into one undo step.
	const FScopedTransaction Transaction(FText::FromString(TEXT("Change show flag of channel definition")), true);

	TArray<void*> RawData;
	ShowFlagSettingsProperty->AccessRawData(RawData);
	TArray<UObject*> Objects;
	ShowFlagSettingsProperty->GetOuterObjects(Objects);

	const bool bEnabled = NewState == ECheckBoxState::Checked;
	for (int32 Index = 0; Index < RawData.Num() && Index < Objects.Num(); ++Index)
	{
		if (!RawData[Index] || !Objects[Index])
		{
			continue;
		}
		auto& Settings = *static_cast<TArray<FEngineShowFlagsSetting>*>(RawData[Index]);
		// The archetype decides whether an entry is needed. With an archetype value of false,
		// ticking the box stores an entry with Enabled true, and unticking it removes that entry
		// again.
		const bool bDefault = GetArchetypeShowFlag(Objects[Index], FlagName);
		// Must come before the array is touched, since it records the state that undo returns to.
		Objects[Index]->Modify(true);
		if (bEnabled != bDefault)
		{
			if (FEngineShowFlagsSetting* Override = FindOverride(Settings, FlagName))
			{
				// Changes the first matching entry, which is also the one GetShowFlagState reads.
				Override->Enabled = bEnabled;
			}
			else
			{
				FEngineShowFlagsSetting Setting;
				Setting.ShowFlagName = FlagName;
				Setting.Enabled = bEnabled;
				Settings.Add(Setting);
			}
		}
		else
		{
			// Removes every match, ignoring case as FindOverride does. A duplicate left behind
			// would still be found and would keep overriding the archetype.
			Settings.RemoveAll([&FlagName](const FEngineShowFlagsSetting& Setting)
			                   { return Setting.ShowFlagName.Equals(FlagName, ESearchCase::IgnoreCase); });
		}
	}
}

#undef LOCTEXT_NAMESPACE
