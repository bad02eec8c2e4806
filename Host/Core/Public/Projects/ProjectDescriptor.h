// Stands in for the engine's FProjectDescriptor: the contents of a .uproject file.
#pragma once

#include "CoreMinimal.h"
#include "Projects/ModuleDescriptor.h"
#include "Projects/PluginReferenceDescriptor.h"

class FJsonObject;

struct CORE_API FProjectDescriptor
{
	int32 FileVersion = 3;
	FString EngineAssociation;
	FString Category;
	FString Description;
	TArray<FModuleDescriptor> Modules;
	TArray<FPluginReferenceDescriptor> Plugins;

	// Reads a .uproject file; false with the reason when it cannot be read or is not a valid descriptor.
	bool Load(const FString& FileName, FText& OutFailReason);
	// PathToProject is the project's folder, against which AdditionalPluginDirectories are resolved.
	bool Read(const FString& Text, const FString& PathToProject, FText& OutFailReason);
	bool Read(const FJsonObject& Object, const FString& PathToProject, FText& OutFailReason);

	// The "AdditionalPluginDirectories" as absolute folders.
	const TArray<FString>& GetAdditionalPluginDirectories() const { return AdditionalPluginDirectories; }

private:
	TArray<FString> AdditionalPluginDirectories;
};
