/*
 * Fills a plugin descriptor from a file, a text or a parsed object, each form passing its result
 * on to the next. The version check comes first, and only it, the module list and the plugin
 * references can fail the object read; the other fields are optional.
 */
#include "Projects/PluginDescriptor.h"

#include "Projects/DescriptorJson.h"

bool FPluginDescriptor::Load(const FString& FileName, FText& OutFailReason)
{
	FString Text;
	return DescriptorJson::LoadText(FileName, Text, OutFailReason) && Read(Text, OutFailReason);
}

bool FPluginDescriptor::Read(const FString& Text, FText& OutFailReason)
{
	const TSharedPtr<FJsonObject> Object = DescriptorJson::Parse(Text, OutFailReason);
	return Object.IsValid() && Read(*Object, OutFailReason);
}

bool FPluginDescriptor::Read(const FJsonObject& Object, FText& OutFailReason)
{
	if (!DescriptorJson::ReadFileVersion(Object, FileVersion, OutFailReason))
	{
		return false;
	}
	// Failed lookups are ignored from here on, so a missing field keeps the member's present
	// value.
	Object.TryGetNumberField(TEXT("Version"), Version);
	Object.TryGetStringField(TEXT("VersionName"), VersionName);
	Object.TryGetStringField(TEXT("FriendlyName"), FriendlyName);
	Object.TryGetStringField(TEXT("Description"), Description);
	Object.TryGetStringField(TEXT("Category"), Category);
	Object.TryGetStringField(TEXT("CreatedBy"), CreatedBy);
	Object.TryGetStringField(TEXT("EngineVersion"), EngineVersion);
	if (!FModuleDescriptor::ReadArray(Object, TEXT("Modules"), Modules, OutFailReason))
	{
		return false;
	}
	Object.TryGetBoolField(TEXT("CanContainContent"), bCanContainContent);
	Object.TryGetBoolField(TEXT("IsBetaVersion"), bIsBetaVersion);
	Object.TryGetBoolField(TEXT("Installed"), bInstalled);
	bool bEnabledByDefault = false;
	// Absent differs from false: without the field EnabledByDefault keeps its value, which lets
	// the plugin manager tell an unspecified plugin from one explicitly disabled.
	if (Object.TryGetBoolField(TEXT("EnabledByDefault"), bEnabledByDefault))
	{
		EnabledByDefault = bEnabledByDefault ? EPluginEnabledByDefault::Enabled : EPluginEnabledByDefault::Disabled;
	}
	return FPluginReferenceDescriptor::ReadArray(Object, TEXT("Plugins"), Plugins, OutFailReason);
}
