// Building blueprint classes (level blueprints and blueprint assets) from the "blueprint" section of a host asset file.
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"

class UClass;
class UObject;

namespace HostMaps
{
	class FAssetFileReader;

	/**
	 * Builds the class ClassName in Outer from the blueprint section at Path: its parent (DefaultParent when none is
	 * named; the parent must derive from RequiredBase) and its variables as properties with the flags the engine gives
	 * blueprint variables, their metadata and their default values. Null with the reader's error set on failure.
	 * A level blueprint's section may also hold its name and its viewport widgets, which the map reader reads.
	 */
	UClass* BuildBlueprintClass(FAssetFileReader& Reader, const TSharedPtr<FJsonObject>& Blueprint, const FString& Path,
	                            UObject* Outer, const FString& ClassName, UClass* DefaultParent, UClass* RequiredBase,
	                            bool bLevelBlueprint);
} // namespace HostMaps
