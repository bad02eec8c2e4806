// Stands in for the engine's world: the persistent level, the levels streamed into it, its actors and their play, its
// player controllers and the list of auto-activating cameras. A world begins play once (BeginPlay); actors that enter
// it later (spawned, streamed in) begin play as they enter. Travel between maps is done by the engine
// (UEngine::TickWorldTravel) before the world ticks. A world's tick ends with the camera update of its player
// controllers, after every actor ticked.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Templates/Casts.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "GameFramework/Actor.h"

#include "World.generated.h"

class ACameraActor;
class APlayerController;
class FSceneInterface;
class UGameInstance;
class ULevel;
class UMaterialParameterCollection;
class UMaterialParameterCollectionInstance;
class ULevelStreaming;
class UPackage;

/** How a spawned actor is named, placed and owned. */
struct ENGINE_API FActorSpawnParameters
{
	/** What happens when Name is taken in the level. */
	enum class ESpawnActorNameMode : uint8
	{
		/** Fatal error when the name is taken. */
		Required_Fatal,
		/** Logs an error and spawns nothing when the name is taken. */
		Required_ErrorAndReturnNull,
		/** Spawns nothing when the name is taken. */
		Required_ReturnNull,
		/** Uses a unique name derived from Name when it is taken. */
		Requested
	};

	FActorSpawnParameters();

	/** Object name of the actor; none gives a unique name from the class. */
	FName Name;
	/** Actor whose property values the new actor copies instead of its class defaults. */
	AActor* Template = nullptr;
	AActor* Owner = nullptr;
	/** Level to spawn into instead of the persistent level. */
	ULevel* OverrideLevel = nullptr;
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
	/** Spawn without running PostActorConstruction and BeginPlay; the caller finishes with AActor::FinishSpawning. */
	uint8 bDeferConstruction : 1;
	uint8 bNoFail : 1;
	ESpawnActorNameMode NameMode = ESpawnActorNameMode::Required_Fatal;
	EObjectFlags ObjectFlags = RF_Transactional;
};

/** Events of every world. */
class ENGINE_API FWorldDelegates
{
public:
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnWorldCleanupEvent, UWorld* /* World */, bool /* bSessionEnded */,
	                                       bool /* bCleanupResources */);

	/** A world is being cleaned up, before its actors end play. bSessionEnded is false when the world makes way for
	 * another map of the same game (travel), true when play ends with it (exit, or a world released on its own). */
	static FOnWorldCleanupEvent OnWorldCleanup;
};

UCLASS()
class ENGINE_API UWorld : public UObject
{
	GENERATED_BODY()

public:
	UWorld();

	typedef TArray<TWeakObjectPtr<ACameraActor>>::TConstIterator FConstCameraActorIterator;

	/** The level of the world's own map. */
	UPROPERTY()
	ULevel* PersistentLevel = nullptr;

	/** The rendering thread's side of the world, made by InitWorld (SceneInterface.h). */
	TSharedPtr<FSceneInterface, ESPMode::ThreadSafe> Scene;

	/** What the world is for. */
	TEnumAsByte<EWorldType::Type> WorldType;

	/** Prefix of the package names of this world's streaming levels ("UEDPIE_0_" in play-in-editor, empty in a game).
	 */
	FString StreamingLevelsPrefix;

	/** The persistent level and every loaded streaming level, in the order they joined the world. */
	const TArray<ULevel*>& GetLevels() const { return Levels; }
	ULevel* GetLevel(int32 InLevelIndex) const { return Levels[InLevelIndex]; }
	int32 GetNumLevels() const { return Levels.Num(); }
	bool ContainsLevel(ULevel* InLevel) const { return Levels.Contains(InLevel); }
	ULevel* GetCurrentLevel() const { return PersistentLevel; }

	/** The world's streaming levels, in map order. */
	const TArray<ULevelStreaming*>& GetStreamingLevels() const { return StreamingLevels; }
	void AddStreamingLevel(ULevelStreaming* InLevelStreaming);
	bool RemoveStreamingLevel(ULevelStreaming* InLevelStreaming);

	/** Short name of the map (without the play-in-editor prefix). */
	FString GetMapName() const;

	virtual UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

	/** Sets up the world after it was created or loaded: the persistent level joins, streaming levels marked initially
	 * loaded are loaded. */
	void InitWorld();
	bool IsInitialized() const { return bIsWorldInitialized; }
	/** Registers the components of every level's actors (an edited world's components, which do not initialize or
	 * play). */
	void UpdateWorldComponents();
	/** Registers the components of every level's actors and initializes them. */
	void InitializeActorsForPlay(bool bResetTime = true);
	bool AreActorsInitialized() const { return bActorsInitialized; }

	/** Starts play: every actor of every level begins play, in level then actor order. */
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }
	/** Ends play of every actor (EndPlay with Reason) and forgets the auto-activating cameras. */
	void EndPlay(EEndPlayReason::Type Reason);
	/** Raises FWorldDelegates::OnWorldCleanup, once per world. NewWorld is the world that replaces this one. */
	void CleanupWorld(bool bSessionEnded = true, bool bCleanupResources = true, UWorld* NewWorld = nullptr);
	/** Cleans the world up (session ended unless it already was), ends play if needed and releases the world's levels
	 * and actors; the world cannot be used afterwards. */
	void DestroyWorld(bool bInformEngineOfWorld, UWorld* NewWorld = nullptr);

	/** Streaming update, then actor and component ticks. */
	void Tick(ELevelTick TickType, float DeltaSeconds);

	/** Brings every streaming level to its requested state; requests that block are done now, the others too (loading
	 * is synchronous). When a level was unloaded, garbage is collected afterwards. */
	void UpdateLevelStreaming();
	/** The same as UpdateLevelStreaming, for callers that want the requests done now. */
	void FlushLevelStreaming();

	/** Puts a loaded level into the world: its actors register their components, initialize and (when the world plays)
	 * begin play. */
	void AddToWorld(ULevel* Level, bool bFromLevelStreaming = true);
	/** Takes a level out of the world: its actors end play (RemovedFromWorld) and unregister. */
	void RemoveFromWorld(ULevel* Level);

	/** Spawns an actor of Class into the persistent level (or SpawnParameters.OverrideLevel). */
	AActor* SpawnActor(UClass* Class, FVector const* Location = nullptr, FRotator const* Rotation = nullptr,
	                   const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActor(UClass* Class, FTransform const* Transform,
	                   const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());

	template <class T> T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(T::StaticClass(), nullptr, nullptr, SpawnParameters),
		                      ECastCheckedType::NullAllowed);
	}
	template <class T>
	T* SpawnActor(FVector const& Location, FRotator const& Rotation,
	              const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters),
		                      ECastCheckedType::NullAllowed);
	}
	template <class T>
	T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(Class, nullptr, nullptr, SpawnParameters), ECastCheckedType::NullAllowed);
	}
	template <class T>
	T* SpawnActor(UClass* Class, FVector const& Location, FRotator const& Rotation,
	              const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters), ECastCheckedType::NullAllowed);
	}
	template <class T>
	T* SpawnActor(UClass* Class, FTransform const& Transform,
	              const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(Class, &Transform, SpawnParameters), ECastCheckedType::NullAllowed);
	}

	/** Ends the actor's play, unregisters its components and removes it from its level; false when it is not in this
	 * world. */
	bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);

	/** Cameras that activate automatically for a player, in the order they began play. */
	void RegisterAutoActivateCamera(ACameraActor* CameraActor, int32 PlayerIndex);
	FConstCameraActorIterator GetAutoActivateCameraIterator() const
	{
		return AutoCameraActorList.CreateConstIterator();
	}

	/** The game instance whose local players play in this world; null for a world outside a game. */
	UGameInstance* GetGameInstance() const { return OwningGameInstance; }
	void SetGameInstance(UGameInstance* NewGameInstance) { OwningGameInstance = NewGameInstance; }

	/** Player controllers enter the list as they initialize and leave it as they end play. */
	void AddController(APlayerController* Controller);
	void RemoveController(APlayerController* Controller);
	/** The world's player controllers, in the order they were spawned. */
	TArray<APlayerController*> GetPlayerControllers() const;
	int32 GetNumPlayerControllers() const { return GetPlayerControllers().Num(); }
	/** The first player controller, or null. */
	APlayerController* GetFirstPlayerController() const;

	float GetTimeSeconds() const { return TimeSeconds; }
	float GetRealTimeSeconds() const { return RealTimeSeconds; }
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }

	/** The world's own instance of Collection, made on first use with the collection's defaults; null for no
	 * collection. */
	UMaterialParameterCollectionInstance*
	GetParameterCollectionInstance(const UMaterialParameterCollection* Collection);
	/** The instance already made for Collection, or null (for readers that must not change the world). */
	const UMaterialParameterCollectionInstance*
	FindParameterCollectionInstance(const UMaterialParameterCollection* Collection) const;

	/** The world object of a map package, or null. */
	static UWorld* FindWorldInPackage(UPackage* Package);

	/** Creates an empty world with its persistent level in a new package of that name. */
	static UWorld* CreateWorld(EWorldType::Type InWorldType, FName WorldName = NAME_None,
	                           UPackage* InWorldPackage = nullptr);

	/** Play-in-editor instance this world belongs to (INDEX_NONE outside play-in-editor); sets StreamingLevelsPrefix.
	 */
	void SetPlayInEditorInstance(int32 InPIEInstance);
	int32 GetPlayInEditorInstance() const { return PIEInstance; }
	/** A world played in the editor (its world type is PIE). */
	bool IsPlayInEditor() const { return WorldType == EWorldType::PIE; }

private:
	friend class ULevel;
	friend class ULevelStreaming;
	friend class AActor;

	void TickActors(ELevelTick TickType, float DeltaSeconds);
	AActor* SpawnActorInternal(UClass* Class, FTransform const* Transform,
	                           const FActorSpawnParameters& SpawnParameters);

	UPROPERTY()
	TArray<ULevel*> Levels;

	UPROPERTY()
	TArray<ULevelStreaming*> StreamingLevels;

	/** One per collection used in this world; each keeps its collection. */
	UPROPERTY()
	TArray<UMaterialParameterCollectionInstance*> ParameterCollectionInstances;

	TArray<TWeakObjectPtr<ACameraActor>> AutoCameraActorList;
	TArray<TWeakObjectPtr<APlayerController>> PlayerControllerList;
	UGameInstance* OwningGameInstance = nullptr;

	bool bIsWorldInitialized = false;
	bool bCleanedUpWorld = false;
	bool bActorsInitialized = false;
	bool bBegunPlay = false;
	bool bIsTearingDown = false;
	int32 PIEInstance = INDEX_NONE;
	float TimeSeconds = 0.0f;
	float RealTimeSeconds = 0.0f;
	float DeltaTimeSeconds = 0.0f;
};
