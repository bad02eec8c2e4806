// Gameplay statics: travel, streaming requests and actor queries from any object in a world.

#include "Kismet/GameplayStatics.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Misc/PackageName.h"

namespace
{
	// Finds the world for the context object through the engine, or straight from the object while
	// GEngine is not set. The result can be null, so the callers here test it before use.
	UWorld* WorldOf(const UObject* WorldContextObject)
	{
		return GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull)
		               : (WorldContextObject ? WorldContextObject->GetWorld() : nullptr);
	}
} // namespace

// Requests travel to a level; nothing is loaded in this call itself. Without a world or an engine
// the request is dropped silently.
void UGameplayStatics::OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute, FString Options)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!World || !GEngine)
	{
		return;
	}
	FString Command = LevelName.ToString();
	if (Options.Len() > 0)
	{
		// Options follow a question mark: level Map1 with options "listen" gives "Map1?listen".
		Command += FString(TEXT("?")) + Options;
	}
	// The check gets its own copy of the name, so whatever it does to the text cannot alter
	// Command. A name that fails is only logged, and the travel request still goes out.
	FString MapName = LevelName.ToString();
	if (!GEngine->MakeSureMapNameIsValid(MapName))
	{
		UE_LOG(LogLevel, Warning, TEXT("WARNING: The map '%s' does not exist."), *LevelName.ToString());
	}
	GEngine->SetClientTravel(World, *Command, bAbsolute ? TRAVEL_Absolute : TRAVEL_Relative);
}

// Finds a streaming level by short name or full package name, ignoring case, and returns the first
// match in the world's list. Null means no world, no name or no match. LoadStreamLevel and
// UnloadStreamLevel both resolve their level here.
ULevelStreaming* UGameplayStatics::GetStreamingLevel(const UObject* WorldContextObject, FName PackageName)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!World || PackageName == NAME_None)
	{
		return nullptr;
	}
	const FString Search = PackageName.ToString();
	// The form of the requested name picks the comparison for the whole loop. Two levels in
	// different folders can share a short name, in which case the earlier one in the list is
	// returned; a full name tells them apart.
	const bool bShort = FPackageName::IsShortPackageName(Search);
	for (ULevelStreaming* StreamingLevel : World->GetStreamingLevels())
	{
		if (!StreamingLevel)
		{
			continue;
		}
		const FString Candidate = StreamingLevel->GetWorldAssetPackageName();
		if (bShort)
		{
			// A short name matches the last path element, with or without the world's play-in-editor prefix ("Map1"
			// never matches "MyMap1").
			const FString Short = FPackageName::GetShortName(Candidate);
			if (Short.Equals(Search, ESearchCase::IgnoreCase) ||
			    Short.Equals(World->StreamingLevelsPrefix + Search, ESearchCase::IgnoreCase))
			{
				return StreamingLevel;
			}
		}
		else if (Candidate.Equals(Search, ESearchCase::IgnoreCase))
		{
			return StreamingLevel;
		}
		else if (!World->StreamingLevelsPrefix.IsEmpty())
		{
			// The prefix belongs to the last path element, so the name is split and joined again:
			// with prefix "UEDPIE_0_", "/Game/Maps/Map1" becomes "/Game/Maps/UEDPIE_0_Map1".
			const FString Prefixed = FPackageName::GetLongPackagePath(Search) + TEXT("/") +
			                         World->StreamingLevelsPrefix + FPackageName::GetShortName(Search);
			if (Candidate.Equals(Prefixed, ESearchCase::IgnoreCase))
			{
				return StreamingLevel;
			}
		}
	}
	return nullptr;
}

void UGameplayStatics::LoadStreamLevel(const UObject* WorldContextObject, FName LevelName, bool bMakeVisibleAfterLoad,
                                       bool bShouldBlockOnLoad, FLatentActionInfo LatentInfo)
{
	ULevelStreaming* StreamingLevel = GetStreamingLevel(WorldContextObject, LevelName);
	if (!StreamingLevel)
	{
		UE_LOG(LogLevel, Warning, TEXT("Failed to find streaming level object associated with '%s'"),
		       *LevelName.ToString());
		return;
	}
	// These are only wishes recorded on the streaming level; this method does not wait for the
	// load. A level can be loaded but kept out of sight by passing false for
	// bMakeVisibleAfterLoad.
	StreamingLevel->SetShouldBeLoaded(true);
	StreamingLevel->SetShouldBeVisible(bMakeVisibleAfterLoad);
	StreamingLevel->bShouldBlockOnLoad = bShouldBlockOnLoad;
}

void UGameplayStatics::UnloadStreamLevel(const UObject* WorldContextObject, FName LevelName,
                                         FLatentActionInfo LatentInfo, bool bShouldBlockOnUnload)
{
	ULevelStreaming* StreamingLevel = GetStreamingLevel(WorldContextObject, LevelName);
	if (!StreamingLevel)
	{
		UE_LOG(LogLevel, Warning, TEXT("Failed to find streaming level object associated with '%s'"),
		       *LevelName.ToString());
		return;
	}
	StreamingLevel->SetShouldBeLoaded(false);
	// Visibility is withdrawn together with the load request, so a wish left by an earlier
	// LoadStreamLevel does not linger.
	StreamingLevel->SetShouldBeVisible(false);
}

// Walks the actor lists of all the world's levels, so the order is level by level and then by
// place in each list. Subclasses of ActorClass count as matches.
void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
                                           TArray<AActor*>& OutActors)
{
	// Emptied before the checks, so a failed call leaves no results from an earlier one.
	OutActors.Reset();
	UWorld* World = WorldOf(WorldContextObject);
	UClass* Class = ActorClass.Get();
	if (!World || !Class)
	{
		return;
	}
	for (ULevel* Level : World->GetLevels())
	{
		if (!Level)
		{
			continue;
		}
		for (AActor* Actor : Level->Actors)
		{
			// Actor lists can hold null entries and actors on their way out; both are filtered
			// here, which lets GetAllActorsWithTag use its results without a null test.
			if (Actor && Actor->IsA(Class) && !Actor->IsPendingKill() && !Actor->IsActorBeingDestroyed())
			{
				OutActors.Add(Actor);
			}
		}
	}
}

AActor* UGameplayStatics::GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass)
{
	TArray<AActor*> Actors;
	// Collects every match to return the first, so the cost is that of the full search even when
	// one actor is wanted.
	GetAllActorsOfClass(WorldContextObject, ActorClass, Actors);
	return Actors.Num() > 0 ? Actors[0] : nullptr;
}

void UGameplayStatics::GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors)
{
	TArray<AActor*> Actors;
	// Asking for AActor itself yields all live actors, which are then narrowed by tag.
	GetAllActorsOfClass(WorldContextObject, AActor::StaticClass(), Actors);
	OutActors.Reset();
	for (AActor* Actor : Actors)
	{
		if (Actor->ActorHasTag(Tag))
		{
			OutActors.Add(Actor);
		}
	}
}

FString UGameplayStatics::GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!World)
	{
		return FString();
	}
	FString Name = World->GetMapName();
	if (!bRemovePrefixString)
	{
		// The prefix is put in front of what GetMapName returns; with an empty prefix both
		// settings of the flag give the same name.
		Name = World->StreamingLevelsPrefix + Name;
	}
	return Name;
}

// Adds a local player to the game instance of the context's world and returns that player's
// controller. Null can mean no game instance, a failed creation, or a player that has no
// controller, as may happen when bSpawnPlayerController is false.
APlayerController* UGameplayStatics::CreatePlayer(const UObject* WorldContextObject, int32 ControllerId,
                                                  bool bSpawnPlayerController)
{
	UWorld* World = WorldOf(WorldContextObject);
	UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
	if (!GameInstance)
	{
		UE_LOG(LogPlayerManagement, Warning, TEXT("CreatePlayer: %s is not a world of a game"),
		       World ? *World->GetName() : TEXT("None"));
		return nullptr;
	}
	FString Error;
	ULocalPlayer* LocalPlayer = GameInstance->CreateLocalPlayer(ControllerId, Error, bSpawnPlayerController);
	return LocalPlayer ? LocalPlayer->PlayerController : nullptr;
}

// PlayerIndex is a position in the game instance's list of local players, not a controller id; use
// GetPlayerControllerFromID for the latter.
APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	UWorld* World = WorldOf(WorldContextObject);
	UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
	if (!GameInstance || PlayerIndex < 0 || PlayerIndex >= GameInstance->GetNumLocalPlayers())
	{
		return nullptr;
	}
	APlayerController* Controller = GameInstance->GetLocalPlayers()[PlayerIndex]->PlayerController;
	// Local players belong to the game instance rather than to a world, so the controller found
	// may live in a different world from the caller's and is then refused.
	return Controller && Controller->GetWorld() == World ? Controller : nullptr;
}

APlayerController* UGameplayStatics::GetPlayerControllerFromID(const UObject* WorldContextObject, int32 ControllerID)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!World)
	{
		return nullptr;
	}
	// Searches this world's own controller list, so no world check is needed on the result.
	// Controllers without a local player are passed over.
	for (APlayerController* Controller : World->GetPlayerControllers())
	{
		const ULocalPlayer* LocalPlayer = Controller->GetLocalPlayer();
		if (LocalPlayer && LocalPlayer->GetControllerId() == ControllerID)
		{
			return Controller;
		}
	}
	return nullptr;
}

int32 UGameplayStatics::GetPlayerControllerID(APlayerController* Player)
{
	const ULocalPlayer* LocalPlayer = Player ? Player->GetLocalPlayer() : nullptr;
	// -1 stands for a null controller or one whose player is not local.
	return LocalPlayer ? LocalPlayer->GetControllerId() : -1;
}

float UGameplayStatics::GetTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	// Zero is also what a missing world gives, so callers cannot tell it from a world that has
	// just started.
	return World ? World->GetTimeSeconds() : 0.0f;
}

float UGameplayStatics::GetRealTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetRealTimeSeconds() : 0.0f;
}

float UGameplayStatics::GetWorldDeltaSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	// Without a world the step is zero, so motion scaled by it stands still.
	return World ? World->GetDeltaSeconds() : 0.0f;
}
