// Stands in for the engine's FModuleDescriptor: a "Modules" entry of a descriptor, with host type and loading phase.
#pragma once

#include "CoreMinimal.h"

class FJsonObject;

namespace EHostType
{
	enum Type
	{
		Runtime,
		RuntimeNoCommandlet,
		RuntimeAndProgram,
		CookedOnly,
		UncookedOnly,
		Developer,
		DeveloperTool,
		Editor,
		EditorNoCommandlet,
		EditorAndProgram,
		Program,
		ServerOnly,
		ClientOnly,
		ClientOnlyNoCommandlet,
		Max
	};

	// Max when the text names no type.
	CORE_API Type FromString(const TCHAR* Text);
	CORE_API const TCHAR* ToString(const Type Value);
} // namespace EHostType

namespace ELoadingPhase
{
	enum Type
	{
		EarliestPossible,
		PostConfigInit,
		PostSplashScreen,
		PreEarlyLoadingScreen,
		PreLoadingScreen,
		PreDefault,
		Default,
		PostDefault,
		PostEngineInit,
		None,
		Max
	};

	// Max when the text names no phase.
	CORE_API Type FromString(const TCHAR* Text);
	CORE_API const TCHAR* ToString(const Type Value);
} // namespace ELoadingPhase

struct CORE_API FModuleDescriptor
{
	FName Name;
	EHostType::Type Type = EHostType::Runtime;
	ELoadingPhase::Type LoadingPhase = ELoadingPhase::Default;

	FModuleDescriptor(const FName InName = FName(), EHostType::Type InType = EHostType::Runtime,
	                  ELoadingPhase::Type InLoadingPhase = ELoadingPhase::Default);

	// Reads {"Name", "Type", "LoadingPhase"}; false with the reason when a field is missing or unknown.
	bool Read(const FJsonObject& Object, FText& OutFailReason);
	static bool ReadArray(const FJsonObject& Object, const TCHAR* Name, TArray<FModuleDescriptor>& OutModules,
	                      FText& OutFailReason);

	// Whether a module of this type runs in this process: editor types only in the editor; programs, servers and
	// cooked-only modules never.
	bool IsLoadedInCurrentConfiguration() const;
};
