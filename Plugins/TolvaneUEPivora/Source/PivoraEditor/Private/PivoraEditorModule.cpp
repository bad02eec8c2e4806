/*
 * Connects the plugin to the editor: it registers the details customisations and the settings
 * page, and decides when the schema is regenerated. Successful world saves and map deletions only
 * set bSchemaDirty; the begin-frame handler does the work, so several events before a frame cost
 * one generation. ShutdownModule has to mirror StartupModule, as the delegates hold a bare pointer
 * to this module.
 */
#include "PivoraEditorModule.h"

#include "Editor.h"
#include "Engine/World.h"
#include "ISettingsModule.h"
#include "Misc/CoreDelegates.h"
#include "Modules/ModuleManager.h"
#include "PivoraChannelDefinitionCustomization.h"
#include "PivoraChannelVisibilityCustomization.h"
#include "PivoraSettings.h"
#include "PivoraSettingsCustomization.h"
#include "PropertyEditorModule.h"

#define LOCTEXT_NAMESPACE "PivoraEditor"

DEFINE_LOG_CATEGORY(LogPivoraEditor);

namespace
{
	const FName PropertyEditorName(TEXT("PropertyEditor"));
	const FName SettingsName(TEXT("Settings"));
	// Class layouts are looked up by the reflected class name, which lacks the C++ prefix U.
	// Renaming one of these classes means changing its name here too.
	const FName ChannelVisibilityClassName(TEXT("PivoraChannelVisibility"));
	const FName ChannelDefinitionClassName(TEXT("PivoraChannelDefinition"));
	const FName SettingsClassName(TEXT("PivoraSettings"));
} // namespace

void FPivoraEditorModule::StartupModule()
{
	FPropertyEditorModule& PropertyEditor =
	    FModuleManager::LoadModuleChecked<FPropertyEditorModule>(PropertyEditorName);
	PropertyEditor.RegisterCustomClassLayout(
	    ChannelVisibilityClassName,
	    FOnGetDetailCustomizationInstance::CreateStatic(&FPivoraChannelVisibilityCustomization::MakeInstance));
	PropertyEditor.RegisterCustomClassLayout(
	    ChannelDefinitionClassName,
	    FOnGetDetailCustomizationInstance::CreateStatic(&FPivoraChannelDefinitionCustomization::MakeInstance));
	PropertyEditor.RegisterCustomClassLayout(SettingsClassName, FOnGetDetailCustomizationInstance::CreateStatic(
	                                                                &FPivoraSettingsCustomization::MakeInstance));
	// Tells the property editor that the set of layouts has changed, so that panels already open
	// can pick them up.
	PropertyEditor.NotifyCustomizationModuleChanged();

	FEditorDelegates::PostSaveWorld.AddRaw(this, &FPivoraEditorModule::HandlePostSaveWorld);
	FEditorDelegates::OnAssetsDeleted.AddRaw(this, &FPivoraEditorModule::HandleAssetsDeleted);
	FCoreDelegates::OnBeginFrame.AddRaw(this, &FPivoraEditorModule::HandleBeginFrame);
	// The settings page waits for the end of engine start-up instead of being registered here.
	FCoreDelegates::OnPostEngineInit.AddRaw(this, &FPivoraEditorModule::HandlePostEngineInit);
}

void FPivoraEditorModule::ShutdownModule()
{
	// At shutdown the property editor may already be gone. It is looked up only if loaded, so that
	// it is not loaded again just to unregister.
	if (FModuleManager::Get().IsModuleLoaded(PropertyEditorName))
	{
		FPropertyEditorModule& PropertyEditor =
		    FModuleManager::GetModuleChecked<FPropertyEditorModule>(PropertyEditorName);
		PropertyEditor.UnregisterCustomClassLayout(ChannelVisibilityClassName);
		PropertyEditor.UnregisterCustomClassLayout(ChannelDefinitionClassName);
		PropertyEditor.UnregisterCustomClassLayout(SettingsClassName);
	}

	FEditorDelegates::PostSaveWorld.RemoveAll(this);
	FEditorDelegates::OnAssetsDeleted.RemoveAll(this);
	FCoreDelegates::OnBeginFrame.RemoveAll(this);
	FCoreDelegates::OnPostEngineInit.RemoveAll(this);

	if (ISettingsModule* Settings = FModuleManager::GetModulePtr<ISettingsModule>(SettingsName))
	{
		// The three names must equal those given to RegisterSettings in HandlePostEngineInit, or
		// the page stays registered.
		Settings->UnregisterSettings(TEXT("Project"), TEXT("Plugins"), TEXT("TolvanePivora"));
	}
}

void FPivoraEditorModule::HandlePostSaveWorld(uint32 SaveFlags, UWorld* World, bool bSuccess)
{
	if (bSuccess)
	{
		bSchemaDirty = true;
	}
}

void FPivoraEditorModule::HandleAssetsDeleted(const TArray<UClass*>& DeletedAssetClasses)
{
	// A deleted map is reported by its asset class, UWorld; deleting other assets leaves the
	// schema as it is.
	if (DeletedAssetClasses.Contains(UWorld::StaticClass()))
	{
		bSchemaDirty = true;
	}
}

void FPivoraEditorModule::HandleBeginFrame()
{
	if (bSchemaDirty)
	{
		GenerateAssetMetadata();
		// Cleared after the generation, so a save that sets the flag while it runs does not start
		// another one in the next frame.
		bSchemaDirty = false;
	}
}

void FPivoraEditorModule::HandlePostEngineInit()
{
	if (ISettingsModule* Settings = FModuleManager::GetModulePtr<ISettingsModule>(SettingsName))
	{
		// The page edits the class default object directly, so no separate settings instance has
		// to be kept alive.
		Settings->RegisterSettings(TEXT("Project"), TEXT("Plugins"), TEXT("TolvanePivora"),
		                           LOCTEXT("RuntimeSettingsName", "Tolvane Pivora"),
		                           LOCTEXT("RuntimeSettingsDescription", "Project settings for Tolvane Pivora plugin"),
		                           GetMutableDefault<UPivoraSettings>());
	}
}

#undef LOCTEXT_NAMESPACE

IMPLEMENT_MODULE(FPivoraEditorModule, PivoraEditor)
