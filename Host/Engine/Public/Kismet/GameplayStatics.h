// Stands in for the engine's gameplay statics: opening maps, streaming levels, finding actors and players from any
// object in a world. LoadStreamLevel asks for the level; the world's next streaming update (in its tick) loads it,
// blocking or not, since loading is synchronous here.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"
#include "Engine/EngineBaseTypes.h"
#include "GameFramework/Actor.h"

#include "GameplayStatics.generated.h"

class APlayerController;
class ULevelStreaming;

UCLASS()
class ENGINE_API UGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** Travels to LevelName (a long package name or a short map name found in the project's content) at the next frame;
	 * Options are appended after '?'. */
	static void OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute = true,
	                      FString Options = FString(TEXT("")));

	/** Asks for the streaming level LevelName (short or long package name, letter case ignored) to be loaded and, with
	 * bMakeVisibleAfterLoad, shown. */
	static void LoadStreamLevel(const UObject* WorldContextObject, FName LevelName, bool bMakeVisibleAfterLoad,
	                            bool bShouldBlockOnLoad, FLatentActionInfo LatentInfo);
	/** Asks for the streaming level to be hidden and unloaded. */
	static void UnloadStreamLevel(const UObject* WorldContextObject, FName LevelName, FLatentActionInfo LatentInfo,
	                              bool bShouldBlockOnUnload);
	/** The world's streaming level for PackageName (short or long package name, letter case ignored), or null. */
	static ULevelStreaming* GetStreamingLevel(const UObject* WorldContextObject, FName PackageName);

	/** Every actor of the class (or a subclass) in the world, in level order then actor order; actors being destroyed
	 * are left out. */
	static void GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
	                                TArray<AActor*>& OutActors);
	/** The first actor GetAllActorsOfClass would give, or null. */
	static AActor* GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass);
	static void GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors);

	/** Short name of the world's map; with bRemovePrefixString the play-in-editor prefix is removed. */
	static FString GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString = true);

	/** Adds a local player to the world's game (ControllerId -1: the lowest free id) and, with bSpawnPlayerController,
	 * spawns its controller and pawn in the world. Answers the controller; null when no player could be added or no
	 * controller was spawned (the reason is logged). */
	static APlayerController* CreatePlayer(const UObject* WorldContextObject, int32 ControllerId = -1,
	                                       bool bSpawnPlayerController = true);
	/** The controller of the game's PlayerIndex-th local player in the world, or null. */
	static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
	/** The world's controller of the local player with ControllerID, or null. */
	static APlayerController* GetPlayerControllerFromID(const UObject* WorldContextObject, int32 ControllerID);
	/** The controller id of the controller's local player; -1 for a controller without one. */
	static int32 GetPlayerControllerID(APlayerController* Player);

	static float GetTimeSeconds(const UObject* WorldContextObject);
	static float GetRealTimeSeconds(const UObject* WorldContextObject);
	static float GetWorldDeltaSeconds(const UObject* WorldContextObject);
};
