// The editor module PivoraEditor: it publishes what the project can play (its scenes, their exposed parameters and
// its channels) as the schema the media server shows its operator and the runtime loads back. It links against the
// runtime module Pivora and reaches the streaming library through the runtime module's link.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "PivoraChannelCacheAsset.h"
#include "PivoraRecords.h"

PIVORAEDITOR_API DECLARE_LOG_CATEGORY_EXTERN(LogPivoraEditor, Log, All);

class PIVORAEDITOR_API FPivoraEditorModule : public IModuleInterface
{
public:
	/** One exposed-parameter entry: the display name and key are BaseName, or BaseName with the suffix after a space
	 * and an underscore; a non-empty option list makes the range 0 to its last index, step 1. */
	static FPivoraExposedParameterEntry MakeExposedParameterEntry(const FString& Group, const FString& BaseName,
	                                                              const FString& Suffix, float Min, float Max,
	                                                              float Step, float DefaultValue,
	                                                              const TArray<FString>& Options);

	/** Appends the entries of the properties Object's own class declares, in order, with their values in Object;
	 * nothing for a null Object. Each property is logged as it is taken or passed over. */
	static void CollectExposedParameters(TArray<FPivoraExposedParameterEntry>& Entries, const UObject* Object);

	/** Fills Scene from the cache: its level's short name, then one parameter per entry, the parent's first. Texts
	 * are UTF-8; texts and arrays are of the standard allocation, freed by FreeSchema. */
	static void BuildScene(PvScene& Scene, const UPivoraChannelCacheAsset& Cache,
	                       const UPivoraChannelCacheAsset* Parent);

	/** Frees every text and array of a schema the editor filled and leaves it empty. */
	static void FreeSchema(PvSchema& Schema);
};
