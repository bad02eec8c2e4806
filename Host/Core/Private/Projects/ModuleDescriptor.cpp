/*
 * Turns one JSON module entry into a name, host type and loading phase, and decides whether that
 * module belongs in the running configuration. Type and phase texts are matched against name
 * tables indexed by the enum values, with Max standing for no match. Arrays of entries go through
 * the shared reader in DescriptorJson, which calls Read for each element.
 */
#include "Projects/ModuleDescriptor.h"

#include "CoreGlobals.h"
#include "Dom/JsonObject.h"
#include "Projects/DescriptorJson.h"

namespace
{
	// Entries must stand in the order of the enum, because the index is cast straight to the type.
	// The assertion below catches a missing or extra name but not two swapped ones.
	const TCHAR* const HostTypeNames[] = {
	    TEXT("Runtime"),
	    TEXT("RuntimeNoCommandlet"),
	    TEXT("RuntimeAndProgram"),
	    TEXT("CookedOnly"),
	    TEXT("UncookedOnly"),
	    TEXT("Developer"),
	    TEXT("DeveloperTool"),
	    TEXT("Editor"),
	    TEXT("EditorNoCommandlet"),
	    TEXT("EditorAndProgram"),
	    TEXT("Program"),
	    TEXT("ServerOnly"),
	    TEXT("ClientOnly"),
	    TEXT("ClientOnlyNoCommandlet"),
	};
	static_assert(UE_ARRAY_COUNT(HostTypeNames) == EHostType::Max, "one name per host type");

	// Also indexed by enum value, so a new phase needs its name at the matching position.
	const TCHAR* const LoadingPhaseNames[] = {
	    TEXT("EarliestPossible"), TEXT("PostConfigInit"), TEXT("PostSplashScreen"), TEXT("PreEarlyLoadingScreen"),
	    TEXT("PreLoadingScreen"), TEXT("PreDefault"),     TEXT("Default"),          TEXT("PostDefault"),
	    TEXT("PostEngineInit"),   TEXT("None"),
	};
	static_assert(UE_ARRAY_COUNT(LoadingPhaseNames) == ELoadingPhase::Max, "one name per loading phase");
} // namespace

EHostType::Type EHostType::FromString(const TCHAR* Text)
{
	for (int32 Index = 0; Index < EHostType::Max; ++Index)
	{
		// Case is ignored, so "runtime" and "Runtime" give the same type.
		if (FCString::Stricmp(Text, HostTypeNames[Index]) == 0)
		{
			return static_cast<EHostType::Type>(Index);
		}
	}
	return EHostType::Max;
}

const TCHAR* EHostType::ToString(const EHostType::Type Value)
{
	// The range test keeps Max and stray values from reading past the table; they give an empty
	// text.
	return Value >= 0 && Value < EHostType::Max ? HostTypeNames[Value] : TEXT("");
}

ELoadingPhase::Type ELoadingPhase::FromString(const TCHAR* Text)
{
	for (int32 Index = 0; Index < ELoadingPhase::Max; ++Index)
	{
		if (FCString::Stricmp(Text, LoadingPhaseNames[Index]) == 0)
		{
			return static_cast<ELoadingPhase::Type>(Index);
		}
	}
	return ELoadingPhase::Max;
}

const TCHAR* ELoadingPhase::ToString(const ELoadingPhase::Type Value)
{
	return Value >= 0 && Value < ELoadingPhase::Max ? LoadingPhaseNames[Value] : TEXT("");
}

FModuleDescriptor::FModuleDescriptor(const FName InName, EHostType::Type InType, ELoadingPhase::Type InLoadingPhase)
    : Name(InName), Type(InType), LoadingPhase(InLoadingPhase)
{
}

// Name and Type are required, LoadingPhase is optional. The name is read first because later
// messages quote it. Fields are written as they are read, so after a failure the descriptor may be
// partly filled.
bool FModuleDescriptor::Read(const FJsonObject& Object, FText& OutFailReason)
{
	const TSharedPtr<FJsonValue> NameValue = Object.TryGetField(TEXT("Name"));
	if (!NameValue.IsValid() || NameValue->Type != EJson::String)
	{
		OutFailReason = FText::FromString(TEXT("Found a 'Module' entry with a missing 'Name' field"));
		return false;
	}
	Name = FName(*NameValue->AsString());

	const TSharedPtr<FJsonValue> TypeValue = Object.TryGetField(TEXT("Type"));
	if (!TypeValue.IsValid() || TypeValue->Type != EJson::String)
	{
		OutFailReason = FText::FromString(
		    FString::Printf(TEXT("Found Module entry '%s' with a missing 'Type' field"), *Name.ToString()));
		return false;
	}
	Type = EHostType::FromString(*TypeValue->AsString());
	if (Type == EHostType::Max)
	{
		OutFailReason =
		    FText::FromString(FString::Printf(TEXT("Module entry '%s' specified an unrecognized module Type '%s'"),
		                                      *Name.ToString(), *TypeValue->AsString()));
		return false;
	}

	const TSharedPtr<FJsonValue> PhaseValue = Object.TryGetField(TEXT("LoadingPhase"));
	// An absent phase leaves the value the descriptor was constructed with.
	if (PhaseValue.IsValid())
	{
		// A value that is not a string is mapped to Max, so it shares the error for an unknown
		// phase name.
		LoadingPhase =
		    PhaseValue->Type == EJson::String ? ELoadingPhase::FromString(*PhaseValue->AsString()) : ELoadingPhase::Max;
		if (LoadingPhase == ELoadingPhase::Max)
		{
			OutFailReason = FText::FromString(FString::Printf(
			    TEXT("Module entry '%s' specified an unrecognized module LoadingPhase"), *Name.ToString()));
			return false;
		}
	}
	return true;
}

// Appends to OutModules and stops at the first bad entry; those read before it stay in the array.
// An absent field succeeds and adds nothing.
bool FModuleDescriptor::ReadArray(const FJsonObject& Object, const TCHAR* Name, TArray<FModuleDescriptor>& OutModules,
                                  FText& OutFailReason)
{
	return DescriptorJson::ReadObjectArray(Object, Name, OutModules, OutFailReason);
}

bool FModuleDescriptor::IsLoadedInCurrentConfiguration() const
{
	switch (Type)
	{
	case EHostType::Runtime:
	case EHostType::RuntimeNoCommandlet:
	case EHostType::RuntimeAndProgram:
	case EHostType::UncookedOnly:
	case EHostType::Developer:
	case EHostType::DeveloperTool:
	case EHostType::ClientOnly:
	case EHostType::ClientOnlyNoCommandlet:
		return true;
	case EHostType::Editor:
	case EHostType::EditorNoCommandlet:
	case EHostType::EditorAndProgram:
		// Read at the time of the call, so the answer for editor modules follows the current value
		// of the flag.
		return GIsEditor;
	// CookedOnly, Program and ServerOnly end here, as does Max.
	default:
		return false;
	}
}
