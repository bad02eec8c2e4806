// Stands in for the engine's FPluginDescriptor: the contents of a .uplugin file.
#pragma once

#include "CoreMinimal.h"
#include "Projects/ModuleDescriptor.h"
#include "Projects/PluginReferenceDescriptor.h"

class FJsonObject;

enum class EPluginEnabledByDefault : uint8
{
	Unspecified,
	Enabled,
	Disabled,
};

struct CORE_API FPluginDescriptor
{
	int32 FileVersion = 3;
	int32 Version = 0;
	FString VersionName;
	FString FriendlyName;
	FString Description;
	FString Category;
	FString CreatedBy;
	FString EngineVersion;
	TArray<FModuleDescriptor> Modules;
	EPluginEnabledByDefault EnabledByDefault = EPluginEnabledByDefault::Unspecified;
	bool bCanContainContent = false;
	bool bIsBetaVersion = false;
	bool bInstalled = false;
	TArray<FPluginReferenceDescriptor> Plugins;

	// Reads a .uplugin file; false with the reason when it cannot be read or is not a valid descriptor.
	bool Load(const FString& FileName, FText& OutFailReason);
	bool Read(const FString& Text, FText& OutFailReason);
	bool Read(const FJsonObject& Object, FText& OutFailReason);
};
