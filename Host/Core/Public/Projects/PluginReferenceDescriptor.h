// Stands in for the engine's FPluginReferenceDescriptor: a "Plugins" entry enabling or disabling a plugin by name.
#pragma once

#include "CoreMinimal.h"

class FJsonObject;

struct CORE_API FPluginReferenceDescriptor
{
	FString Name;
	bool bEnabled = false;
	bool bOptional = false;

	FPluginReferenceDescriptor(const FString& InName = FString(), bool bInEnabled = false);

	// Reads {"Name", "Enabled", "Optional"}; false with the reason when the name is missing.
	bool Read(const FJsonObject& Object, FText& OutFailReason);
	static bool ReadArray(const FJsonObject& Object, const TCHAR* Name, TArray<FPluginReferenceDescriptor>& OutPlugins,
	                      FText& OutFailReason);
};
