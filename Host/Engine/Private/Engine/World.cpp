// Worlds: levels and streaming levels, actor spawning and destruction, play, ticking and the auto-activating cameras.

#include "Engine/World.h"

#include "Camera/CameraActor.h"
#include "Components/ActorComponent.h"
#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "GameFramework/PlayerController.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "Misc/PackageName.h"
#include "SceneInterface.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UObject/UObjectHash.h"

namespace
{
	// Visits every actor of the levels; levels and actors are taken as they are when the visit starts,
	// so a visited actor may add or remove levels and actors.
	template <typename VisitorType> void ForEachActor(const TArray<ULevel*>& Levels, VisitorType&& Visit)
	{
		const TArray<ULevel*> Snapshot = Levels;
		for (ULevel* Level : Snapshot)
		{
			if (!Level)
			{
				continue;
			}
			const TArray<AActor*> Actors = Level->Actors;
			for (AActor* Actor : Actors)
			{
				if (Actor)
				{
					Visit(Actor);
				}
			}
		}
	}
} // namespace

FWorldDelegates::FOnWorldCleanupEvent FWorldDelegates::OnWorldCleanup;

FActorSpawnParameters::FActorSpawnParameters() : bDeferConstruction(false), bNoFail(false) {}

UWorld::UWorld() : WorldType(EWorldType::None) {}

UMaterialParameterCollectionInstance*
UWorld::GetParameterCollectionInstance(const UMaterialParameterCollection* Collection)
{
	if (!Collection)
	{
		return nullptr;
	}
	// The lookup comes first so that a collection has one instance per world, and values set
	// through it are seen by later callers.
	if (const UMaterialParameterCollectionInstance* Found = FindParameterCollectionInstance(Collection))
	{
		// The cast only undoes the const of the lookup method; this method is itself not const,
		// and the instance belongs to this world.
		return const_cast<UMaterialParameterCollectionInstance*>(Found);
	}
	UMaterialParameterCollectionInstance* Instance = NewObject<UMaterialParameterCollectionInstance>(this);
	Instance->SetCollection(const_cast<UMaterialParameterCollection*>(Collection), this);
	ParameterCollectionInstances.Add(Instance);
	return Instance;
}

const UMaterialParameterCollectionInstance*
UWorld::FindParameterCollectionInstance(const UMaterialParameterCollection* Collection) const
{
	for (const UMaterialParameterCollectionInstance* Instance : ParameterCollectionInstances)
	{
		if (Instance && Instance->GetCollection() == Collection)
		{
			return Instance;
		}
	}
	return nullptr;
}

void UWorld::AddStreamingLevel(ULevelStreaming* InLevelStreaming)
{
	if (InLevelStreaming)
	{
		StreamingLevels.AddUnique(InLevelStreaming);
	}
}

bool UWorld::RemoveStreamingLevel(ULevelStreaming* InLevelStreaming)
{
	return StreamingLevels.Remove(InLevelStreaming) > 0;
}

// Gives the name without the play-in-editor prefix: with instance 0, a package
// /Game/Maps/UEDPIE_0_Arena yields Arena. Without an instance the prefix is empty and the short
// name is returned as it is.
FString UWorld::GetMapName() const
{
	FString MapName = FPackageName::GetShortName(GetOutermost()->GetName());
	MapName.RemoveFromStart(StreamingLevelsPrefix);
	return MapName;
}

// Points the streaming levels at package names of this play instance, so that they load as copies
// separate from those of other instances. Call it before the levels load, since loaded ones keep
// their names.
void UWorld::SetPlayInEditorInstance(int32 InPIEInstance)
{
	PIEInstance = InPIEInstance;
	StreamingLevelsPrefix =
	    InPIEInstance == INDEX_NONE ? FString() : FString::Printf(TEXT("UEDPIE_%d_"), InPIEInstance);
	for (ULevelStreaming* StreamingLevel : StreamingLevels)
	{
		if (!StreamingLevel || StreamingLevel->IsLevelLoaded())
		{
			continue;
		}
		// The original name is remembered once, and the new name is built from it. A second call
		// therefore replaces the prefix instead of stacking another: /Game/Maps/Cave becomes
		// /Game/Maps/UEDPIE_0_Cave and later /Game/Maps/UEDPIE_1_Cave. INDEX_NONE brings back the
		// plain name.
		if (StreamingLevel->PackageNameToLoad == NAME_None)
		{
			StreamingLevel->PackageNameToLoad = StreamingLevel->GetWorldAssetPackageFName();
		}
		const FString Original = StreamingLevel->PackageNameToLoad.ToString();
		const FString Renamed = FPackageName::GetLongPackagePath(Original) + TEXT("/") + StreamingLevelsPrefix +
		                        FPackageName::GetShortName(Original);
		StreamingLevel->SetWorldAssetByPackageName(FName(*Renamed));
	}
}

// Makes a loaded or created world usable: lists its persistent level, creates the scene and starts
// the initial streaming. A second call does nothing until DestroyWorld clears the flag.
void UWorld::InitWorld()
{
	if (bIsWorldInitialized)
	{
		return;
	}
	if (PersistentLevel)
	{
		PersistentLevel->OwningWorld = this;
		PersistentLevel->bIsVisible = true;
		// Removing before inserting keeps the persistent level at index 0 without listing it
		// twice, even if it was already in the list.
		Levels.Remove(PersistentLevel);
		Levels.Insert(PersistentLevel, 0);
	}
	// Set before streaming starts, because AActor::FinishSpawning does not register components in
	// a world that is not initialized.
	bIsWorldInitialized = true;
	Scene = MakeShared<FSceneInterface, ESPMode::ThreadSafe>(this);
	for (ULevelStreaming* StreamingLevel : StreamingLevels)
	{
		if (StreamingLevel && (StreamingLevel->bInitiallyLoaded || StreamingLevel->ShouldBeAlwaysLoaded()))
		{
			StreamingLevel->SetShouldBeLoaded(true);
			// A level that should be always loaded is also shown, whatever its bInitiallyVisible
			// says.
			StreamingLevel->SetShouldBeVisible(StreamingLevel->bInitiallyVisible ||
			                                   StreamingLevel->ShouldBeAlwaysLoaded());
		}
	}
	FlushLevelStreaming();
}

void UWorld::UpdateWorldComponents()
{
	const TArray<ULevel*> Snapshot = Levels;
	for (ULevel* Level : Snapshot)
	{
		if (Level)
		{
			Level->UpdateLevelComponents(false);
		}
	}
}

void UWorld::InitializeActorsForPlay(bool bResetTime)
{
	// The clocks are reset before the early return below, so a call with bResetTime restarts time
	// even when the actors are already initialized.
	if (bResetTime)
	{
		TimeSeconds = 0.0f;
		RealTimeSeconds = 0.0f;
		DeltaTimeSeconds = 0.0f;
	}
	if (bActorsInitialized)
	{
		return;
	}
	// Set before the loop: a level added while actors initialize is not in the snapshot, and
	// AddToWorld initializes it itself because it finds this flag set.
	bActorsInitialized = true;
	const TArray<ULevel*> Snapshot = Levels;
	for (ULevel* Level : Snapshot)
	{
		if (Level)
		{
			// Components are updated first, since AActor::InitializeComponents passes over those
			// that are not registered.
			Level->UpdateLevelComponents(false);
			Level->RouteActorInitialize();
		}
	}
}

void UWorld::BeginPlay()
{
	if (bBegunPlay)
	{
		return;
	}
	if (!bActorsInitialized)
	{
		InitializeActorsForPlay(false);
	}
	// Set before the visit, so that an actor spawned from another's BeginPlay begins play in
	// FinishSpawning, and a level added meanwhile does so in AddToWorld. An actor reached twice is
	// no problem, as DispatchBeginPlay returns for one that has begun.
	bBegunPlay = true;
	ForEachActor(Levels, [](AActor* Actor) { Actor->DispatchBeginPlay(false); });
}

void UWorld::EndPlay(EEndPlayReason::Type Reason)
{
	ForEachActor(Levels, [Reason](AActor* Actor) { Actor->RouteEndPlay(Reason); });
	bBegunPlay = false;
	AutoCameraActorList.Reset();
}

void UWorld::CleanupWorld(bool bSessionEnded, bool bCleanupResources, UWorld* NewWorld)
{
	if (bCleanedUpWorld)
	{
		return;
	}
	// Set before the broadcast, so that a listener calling CleanupWorld again does not start a
	// second broadcast.
	bCleanedUpWorld = true;
	FWorldDelegates::OnWorldCleanup.Broadcast(this, bSessionEnded, bCleanupResources);
}

// Takes the world down in order: cleanup listeners first, while levels and scene still exist, then
// the end of play, then levels, components and scene. The world object itself is not deleted here.
void UWorld::DestroyWorld(bool bInformEngineOfWorld, UWorld* NewWorld)
{
	if (bIsTearingDown)
	{
		return;
	}
	CleanupWorld(true, true, NewWorld);
	if (bBegunPlay)
	{
		EndPlay(EEndPlayReason::Quit);
	}
	// From here on SpawnActor refuses and Tick returns at once. It comes after EndPlay, so the
	// actors' end-of-play code still runs in a world not marked as tearing down.
	bIsTearingDown = true;

	for (ULevelStreaming* StreamingLevel : StreamingLevels)
	{
		if (StreamingLevel && StreamingLevel->IsLevelLoaded())
		{
			// The state is updated directly because Tick, which would otherwise do it, no longer
			// gets that far.
			StreamingLevel->SetShouldBeLoaded(false);
			StreamingLevel->UpdateStreamingState();
		}
	}
	// Covers the levels still listed, the persistent one among them. Their components are
	// unregistered before the scene is released below.
	for (ULevel* Level : Levels)
	{
		if (!Level)
		{
			continue;
		}
		for (AActor* Actor : Level->Actors)
		{
			if (Actor)
			{
				Actor->UnregisterAllComponents();
			}
		}
	}
	if (bInformEngineOfWorld && GEngine)
	{
		GEngine->DestroyWorldContext(this);
	}
	Levels.Reset();
	Scene.Reset();
	bActorsInitialized = false;
	bIsWorldInitialized = false;
}

// Advances the clocks, then streaming, then actors, then cameras. Other tick types than
// LEVELTICK_All and LEVELTICK_PauseTick move time and streaming but tick no actors.
void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	if (bIsTearingDown)
	{
		return;
	}
	const bool bPaused = TickType == LEVELTICK_PauseTick;
	// While paused, game time stands still and real time goes on: a DeltaSeconds of 0.02 adds 0.02
	// to RealTimeSeconds and nothing to TimeSeconds, and actors are ticked with a delta of 0.
	DeltaTimeSeconds = bPaused ? 0.0f : DeltaSeconds;
	RealTimeSeconds += DeltaSeconds;
	if (!bPaused)
	{
		TimeSeconds += DeltaSeconds;
	}

	// Streaming goes before the actors, so those of a level added now can tick in this same frame.
	UpdateLevelStreaming();

	if (bBegunPlay && (TickType == LEVELTICK_All || bPaused))
	{
		TickActors(TickType, DeltaTimeSeconds);
		// Cameras last, so that they see where every actor moved to this frame.
		for (APlayerController* Controller : GetPlayerControllers())
		{
			Controller->UpdateCameraManager(DeltaTimeSeconds);
		}
	}
}

void UWorld::TickActors(ELevelTick TickType, float DeltaSeconds)
{
	ForEachActor(Levels,
	             [TickType, DeltaSeconds](AActor* Actor)
	             {
		             // The visit walks a copy of the actor list, so an actor destroyed by an
		             // earlier one in this frame still turns up here and must be passed over. So
		             // must one whose play has not begun.
		             if (!Actor->IsPendingKill() && !Actor->IsActorBeingDestroyed() && Actor->HasActorBegunPlay())
		             {
			             Actor->TickActor(DeltaSeconds, TickType);
		             }
	             });
}

void UWorld::UpdateLevelStreaming()
{
	// A copy, because updating a level can run actor code that adds or removes streaming levels.
	const TArray<ULevelStreaming*> Snapshot = StreamingLevels;
	bool bUnloadedAny = false;
	for (ULevelStreaming* StreamingLevel : Snapshot)
	{
		if (StreamingLevel)
		{
			const bool bWasLoaded = StreamingLevel->IsLevelLoaded();
			StreamingLevel->UpdateStreamingState();
			// Comparing the state before and after finds levels unloaded by this very update. The
			// costly collection then runs once for the whole pass, and not at all in frames that
			// unload nothing.
			bUnloadedAny |= bWasLoaded && !StreamingLevel->IsLevelLoaded();
		}
	}
	// An unloaded level's world, actors and level blueprint are gone from here on.
	if (bUnloadedAny)
	{
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	}
}

void UWorld::FlushLevelStreaming()
{
	UpdateLevelStreaming();
}

// Brings a level to the stage the world has reached. Before InitializeActorsForPlay it is merely
// listed, and the world's own calls handle it later; after that its actors are initialized here,
// and in a playing world they begin play too.
void UWorld::AddToWorld(ULevel* Level, bool bFromLevelStreaming)
{
	if (!Level || Levels.Contains(Level))
	{
		return;
	}
	// Must come before the actors are touched: AActor::GetWorld goes through OwningWorld, and
	// without a world neither registration nor BeginPlay happens.
	Level->OwningWorld = this;
	Levels.Add(Level);
	if (bActorsInitialized)
	{
		Level->UpdateLevelComponents(false);
		Level->RouteActorInitialize();
	}
	if (bBegunPlay)
	{
		// Copied because a BeginPlay may spawn into this level and so grow the array during the
		// loop.
		const TArray<AActor*> Actors = Level->Actors;
		for (AActor* Actor : Actors)
		{
			if (Actor)
			{
				Actor->DispatchBeginPlay(bFromLevelStreaming);
			}
		}
	}
}

void UWorld::RemoveFromWorld(ULevel* Level)
{
	// The persistent level cannot be removed this way; it leaves the list in DestroyWorld.
	if (!Level || !Levels.Contains(Level) || Level == PersistentLevel)
	{
		return;
	}
	const TArray<AActor*> Actors = Level->Actors;
	for (AActor* Actor : Actors)
	{
		if (Actor)
		{
			// Play ends before the components are unregistered, so end-of-play code still finds
			// them registered.
			Actor->RouteEndPlay(EEndPlayReason::RemovedFromWorld);
			Actor->UnregisterAllComponents();
		}
	}
	Levels.Remove(Level);
	Level->bIsVisible = false;
}

AActor* UWorld::SpawnActor(UClass* Class, FVector const* Location, FRotator const* Rotation,
                           const FActorSpawnParameters& SpawnParameters)
{
	const FTransform Transform(Rotation ? *Rotation : FRotator::ZeroRotator,
	                           Location ? *Location : FVector::ZeroVector);
	// With one of the two given, the other counts as zero. With neither, a null transform is
	// passed on, which lets the actor take its template's place or stay where its class puts its
	// root.
	const bool bHasTransform = Location || Rotation;
	return SpawnActorInternal(Class, bHasTransform ? &Transform : nullptr, SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, FTransform const* Transform, const FActorSpawnParameters& SpawnParameters)
{
	return SpawnActorInternal(Class, Transform, SpawnParameters);
}

namespace
{
	/** Copies the reflected values of Source into Dest (same class). An object reference is copied only when it names
	 * an object of another package (an asset, shared by the copies as the engine shares it); references into Source's
	 * own package (its components, its level's actors) stay Dest's own. */
	void CopyTemplateProperties(UObject* Dest, const UObject* Source)
	{
		for (TFieldIterator<FProperty> It(Dest->GetClass()); It; ++It)
		{
			FProperty* Property = *It;
			if (Property->HasAnyPropertyFlags(CPF_Transient))
			{
				continue;
			}
			if (const FObjectPropertyBase* Reference = CastField<FObjectPropertyBase>(Property))
			{
				const UObject* Referenced = Reference->GetObjectPropertyValue_InContainer(Source);
				// Skipping leaves Dest's value alone. This holds for null references too, so a
				// null in Source does not clear a reference that Dest already has.
				if (!Referenced || Referenced->GetOutermost() == Source->GetOutermost())
				{
					continue;
				}
			}
			Property->CopyCompleteValue_InContainer(Dest, Source);
		}
	}

	/** Gives a spawned actor the values of the actor it was spawned from, and copies of its instance components
	 * attached as they were. */
	void CopyFromTemplate(AActor* Actor, const AActor* Template)
	{
		// Maps a template component to its counterpart in the new actor. The two passes below fill
		// it; the root and the attachments are then translated through it.
		TMap<const UActorComponent*, UActorComponent*> Copies;
		for (UActorComponent* Component : Actor->GetComponents())
		{
			for (UActorComponent* TemplateComponent : Template->GetComponents())
			{
				// Name and class together identify a component that the new actor already has from
				// its own construction. Its values are copied in place rather than making a second
				// component.
				if (TemplateComponent && Component && TemplateComponent->GetFName() == Component->GetFName() &&
				    TemplateComponent->GetClass() == Component->GetClass())
				{
					CopyTemplateProperties(Component, TemplateComponent);
					Copies.Add(TemplateComponent, Component);
					break;
				}
			}
		}
		for (UActorComponent* TemplateComponent : Template->GetInstanceComponents())
		{
			// Components matched in the first pass are left out, otherwise they would be created
			// twice.
			if (TemplateComponent && !TemplateComponent->IsPendingKill() && !Copies.Contains(TemplateComponent))
			{
				UActorComponent* Copy =
				    NewObject<UActorComponent>(Actor, TemplateComponent->GetClass(), TemplateComponent->GetFName());
				CopyTemplateProperties(Copy, TemplateComponent);
				Actor->AddInstanceComponent(Copy);
				Copies.Add(TemplateComponent, Copy);
			}
		}
		// The root is set before the attachments, because it is the fallback parent for components
		// whose own parent has no copy.
		if (UActorComponent* const* Root = Copies.Find(Template->GetRootComponent()))
		{
			Actor->SetRootComponent(Cast<USceneComponent>(*Root));
		}
		// A separate pass, since a child may stand before its parent in the list. If Lamp hangs on
		// Arm in the template, both copies must exist before Lamp's copy can be attached to Arm's
		// copy.
		for (UActorComponent* TemplateComponent : Template->GetInstanceComponents())
		{
			const USceneComponent* SceneTemplate = Cast<USceneComponent>(TemplateComponent);
			UActorComponent* const* Copy = Copies.Find(TemplateComponent);
			USceneComponent* SceneCopy = Copy ? Cast<USceneComponent>(*Copy) : nullptr;
			// The root is skipped, as it would otherwise be attached to itself through the
			// fallback below.
			if (!SceneTemplate || !SceneCopy || SceneCopy == Actor->GetRootComponent())
			{
				continue;
			}
			UActorComponent* const* Parent =
			    SceneTemplate->GetAttachParent() ? Copies.Find(SceneTemplate->GetAttachParent()) : nullptr;
			USceneComponent* SceneParent = Parent ? Cast<USceneComponent>(*Parent) : nullptr;
			SceneCopy->SetupAttachment(SceneParent ? SceneParent : Actor->GetRootComponent());
		}
	}
} // namespace

// Common path of the SpawnActor overloads. The refusals come before the actor is created, so a
// null result leaves no half-made actor in the level.
AActor* UWorld::SpawnActorInternal(UClass* Class, FTransform const* Transform,
                                   const FActorSpawnParameters& SpawnParameters)
{
	if (!Class)
	{
		UE_LOG(LogWorld, Warning, TEXT("SpawnActor failed because no class was specified"));
		return nullptr;
	}
	if (!Class->IsChildOf(AActor::StaticClass()))
	{
		UE_LOG(LogWorld, Warning, TEXT("SpawnActor failed because %s is not an actor class"), *Class->GetName());
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogWorld, Warning, TEXT("SpawnActor failed because class %s is abstract"), *Class->GetName());
		return nullptr;
	}
	// The class must be the same, not just a base: CopyTemplateProperties walks the fields of one
	// class and reads them from both objects.
	if (SpawnParameters.Template && SpawnParameters.Template->GetClass() != Class)
	{
		UE_LOG(LogWorld, Warning, TEXT("SpawnActor failed because template class (%s) does not match spawn class (%s)"),
		       *SpawnParameters.Template->GetClass()->GetName(), *Class->GetName());
		return nullptr;
	}
	if (bIsTearingDown)
	{
		UE_LOG(LogWorld, Warning, TEXT("SpawnActor failed because we are in the process of tearing down the world"));
		return nullptr;
	}
	ULevel* Level = SpawnParameters.OverrideLevel ? SpawnParameters.OverrideLevel : PersistentLevel;
	if (!Level)
	{
		UE_LOG(LogWorld, Warning, TEXT("SpawnActor failed because the world has no level"));
		return nullptr;
	}

	FName Name = SpawnParameters.Name;
	// The search has no class filter, so any object directly in the level that holds the name
	// counts as a clash, not just an actor.
	if (Name != NAME_None && StaticFindObjectFast(nullptr, Level, Name))
	{
		switch (SpawnParameters.NameMode)
		{
		case FActorSpawnParameters::ESpawnActorNameMode::Required_Fatal:
			UE_LOG(LogWorld, Fatal, TEXT("An actor of name '%s' already exists in level '%s'."), *Name.ToString(),
			       *Level->GetFullName());
			return nullptr;
		case FActorSpawnParameters::ESpawnActorNameMode::Required_ErrorAndReturnNull:
			UE_LOG(LogWorld, Error, TEXT("An actor of name '%s' already exists in level '%s'."), *Name.ToString(),
			       *Level->GetFullName());
			return nullptr;
		case FActorSpawnParameters::ESpawnActorNameMode::Required_ReturnNull:
			return nullptr;
		case FActorSpawnParameters::ESpawnActorNameMode::Requested:
			// In this mode the given name is a wish: a clash leads to a unique name based on it
			// instead of a failure.
			Name = MakeUniqueObjectName(Level, Class, Name);
			break;
		}
	}
	if (Name == NAME_None)
	{
		Name = MakeUniqueObjectName(Level, Class);
	}

	AActor* Actor = NewObject<AActor>(Level, Class, Name, SpawnParameters.ObjectFlags, SpawnParameters.Template);
	if (SpawnParameters.Template)
	{
		CopyFromTemplate(Actor, SpawnParameters.Template);
	}
	Actor->SetOwner(SpawnParameters.Owner);
	// Listed before construction finishes, so that code run from FinishSpawning already finds the
	// actor in its level.
	Level->Actors.Add(Actor);

	if (USceneComponent* Root = Actor->GetRootComponent())
	{
		// A transform from the caller wins over the template's. With neither, the root stays where
		// construction left it.
		if (Transform)
		{
			Root->SetWorldTransform(*Transform);
		}
		else if (SpawnParameters.Template && SpawnParameters.Template->GetRootComponent())
		{
			Root->SetWorldTransform(SpawnParameters.Template->GetActorTransform());
		}
	}

	// With bDeferConstruction the caller gets the actor unregistered and not yet playing, can set
	// values on it, and must then call FinishSpawning.
	if (!SpawnParameters.bDeferConstruction)
	{
		Actor->FinishSpawning(Actor->GetActorTransform());
	}
	return Actor;
}

bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
	// An actor that is null or already gone counts as destroyed, so callers need no test of their
	// own.
	if (!Actor || Actor->IsPendingKill())
	{
		return true;
	}
	if (Actor->GetWorld() != this)
	{
		UE_LOG(LogWorld, Warning, TEXT("DestroyActor: %s is not in world %s"), *Actor->GetName(), *GetName());
		return false;
	}
	if (Actor->bActorIsBeingDestroyed)
	{
		return true;
	}
	// Set before the callbacks, so that a Destroy called from Destroyed or EndPlay returns at once
	// instead of starting over.
	Actor->bActorIsBeingDestroyed = true;
	Actor->Destroyed();
	Actor->RouteEndPlay(EEndPlayReason::Destroyed);
	Actor->UnregisterAllComponents();

	if (ULevel* Level = Actor->GetLevel())
	{
		const int32 Index = Level->Actors.Find(Actor);
		if (Index != INDEX_NONE)
		{
			// The slot is emptied, not removed: other actors keep their index, and a loop running
			// over the array is not disturbed. Code walking Level->Actors must therefore expect
			// null entries.
			Level->Actors[Index] = nullptr;
		}
	}
	for (UActorComponent* Component : Actor->GetComponents())
	{
		if (Component)
		{
			Component->MarkPendingKill();
		}
	}
	Actor->MarkPendingKill();
	return true;
}

void UWorld::AddController(APlayerController* Controller)
{
	if (Controller)
	{
		// Held weakly, so a controller that is destroyed without RemoveController simply drops out
		// of GetPlayerControllers.
		PlayerControllerList.AddUnique(TWeakObjectPtr<APlayerController>(Controller));
	}
}

void UWorld::RemoveController(APlayerController* Controller)
{
	PlayerControllerList.Remove(TWeakObjectPtr<APlayerController>(Controller));
}

TArray<APlayerController*> UWorld::GetPlayerControllers() const
{
	TArray<APlayerController*> Controllers;
	for (const TWeakObjectPtr<APlayerController>& Controller : PlayerControllerList)
	{
		if (APlayerController* Live = Controller.Get())
		{
			Controllers.Add(Live);
		}
	}
	return Controllers;
}

// The first in order of registration that is still alive, so the answer can change when an earlier
// controller goes away.
APlayerController* UWorld::GetFirstPlayerController() const
{
	const TArray<APlayerController*> Controllers = GetPlayerControllers();
	return Controllers.Num() > 0 ? Controllers[0] : nullptr;
}

void UWorld::RegisterAutoActivateCamera(ACameraActor* CameraActor, int32 PlayerIndex)
{
	// PlayerIndex serves as a yes-or-no test here and is not stored with the camera.
	if (CameraActor && PlayerIndex != INDEX_NONE)
	{
		AutoCameraActorList.AddUnique(TWeakObjectPtr<ACameraActor>(CameraActor));
	}
}

UWorld* UWorld::FindWorldInPackage(UPackage* Package)
{
	if (!Package)
	{
		return nullptr;
	}
	return Cast<UWorld>(FindObjectWithOuter(Package, UWorld::StaticClass()));
}

// Makes a world with an empty persistent level. InitWorld must follow: it puts that level into
// Levels and creates the scene.
UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, FName WorldName, UPackage* InWorldPackage)
{
	UPackage* Package = InWorldPackage;
	if (!Package)
	{
		// The counter moves on only when neither package nor name is given: the first such world
		// gets /Temp/Untitled_0, the next /Temp/Untitled_1.
		static int32 UntitledCount = 0;
		const FString ShortName =
		    WorldName != NAME_None ? WorldName.ToString() : FString::Printf(TEXT("Untitled_%d"), UntitledCount++);
		Package = CreatePackage(*(FString(TEXT("/Temp/")) + ShortName));
	}
	// Without a name the world takes the short name of its package, so /Temp/Untitled_0 holds a
	// world named Untitled_0.
	const FName Name = WorldName != NAME_None ? WorldName : FName(*FPackageName::GetShortName(Package->GetName()));
	UWorld* World = NewObject<UWorld>(Package, Name, RF_Public | RF_Standalone);
	World->WorldType = InWorldType;
	World->PersistentLevel = NewObject<ULevel>(World, TEXT("PersistentLevel"));
	World->PersistentLevel->OwningWorld = World;
	return World;
}
