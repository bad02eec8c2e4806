// Reading a level blueprint's drive bindings ("blueprint": { "drive": [...] }) from a map file.
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"

class ALevelScriptActor;
class ULevel;

namespace HostMaps
{
	class FAssetFileReader;

	/** Reads the bindings of the blueprint section into ScriptActor's DriveBindings once every actor of Level exists
	 * and has its file's properties: each names a variable of the level blueprint and an actor (or "Actor.Component")
	 * of Level. False with the reader's error set. */
	bool ReadDriveBindings(FAssetFileReader& Reader, const TSharedPtr<FJsonObject>& Blueprint, ULevel& Level,
	                       ALevelScriptActor& ScriptActor);
} // namespace HostMaps
