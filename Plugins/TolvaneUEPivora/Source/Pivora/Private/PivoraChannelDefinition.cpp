// The channel definition component and its process-wide channel registry.

#include "PivoraChannelDefinition.h"

#include "PivoraLog.h"

#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UnrealType.h"

// Resolves a channel name to a camera actor through a map shared by the whole process. Each
// component enters its owning camera under the actor's name at BeginPlay and takes it out at
// EndPlay. Lookups return the camera registered last under a name and fall back to a default
// camera of the play world. The map holds weak pointers, so it keeps no camera alive. Separately,
// the component turns its named show flag settings into ShowFlags on registration and after edits.
TMap<FString, TSharedPtr<UPivoraChannelDefinition::FCameraList, ESPMode::NotThreadSafe>>
    UPivoraChannelDefinition::ChannelActorMap;

namespace
{
	// GetDefaultCamera uses this to pass over cameras that the world activates for a player by
	// itself.
	bool IsAutoActivating(const UWorld& World, const ACameraActor* Camera)
	{
		for (UWorld::FConstCameraActorIterator It = World.GetAutoActivateCameraIterator(); It; ++It)
		{
			if (It->Get() == Camera)
			{
				return true;
			}
		}
		return false;
	}

	/** In the editor the first play-in-editor world, in a game the game world. */
	UWorld* GetPlayWorld()
	{
		if (!GEngine)
		{
			return nullptr;
		}
		const EWorldType::Type PlayType = GIsEditor ? EWorldType::PIE : EWorldType::Game;
		for (const FWorldContext& Context : GEngine->GetWorldContexts())
		{
			if (Context.WorldType == PlayType)
			{
				return Context.World();
			}
		}
		return nullptr;
	}
} // namespace

void UPivoraChannelDefinition::OnRegister()
{
	Super::OnRegister();
	UpdateShowFlags();
}

// Names the engine does not know are skipped. When a name is listed twice, the later setting wins.
void UPivoraChannelDefinition::UpdateShowFlags()
{
	for (const FEngineShowFlagsSetting& Setting : ShowFlagSettings)
	{
		const int32 Index = FEngineShowFlags::FindIndexByName(*Setting.ShowFlagName);
		if (Index != INDEX_NONE)
		{
			ShowFlags.SetSingleFlag(uint32(Index), Setting.Enabled);
		}
	}
}

#if WITH_EDITOR
void UPivoraChannelDefinition::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	const FName PropertyName = PropertyChangedEvent.GetPropertyName();
	// An event without a property name does not say what changed, so the flags are derived again
	// in that case too.
	if (PropertyName == NAME_None ||
	    PropertyName == GET_MEMBER_NAME_CHECKED(UPivoraChannelDefinition, ShowFlagSettings))
	{
		UpdateShowFlags();
	}
	Super::PostEditChangeProperty(PropertyChangedEvent);
}

void UPivoraChannelDefinition::PostEditUndo()
{
	// Undo can bring back different settings, so the flags derived from them are rebuilt.
	UpdateShowFlags();
	Super::PostEditUndo();
}
#endif

void UPivoraChannelDefinition::BeginPlay()
{
	Super::BeginPlay();

	// On any other kind of actor nothing is registered and bRegistered stays false, which makes
	// the later unregistration do nothing.
	ACameraActor* Camera = Cast<ACameraActor>(GetOwner());
	if (!Camera)
	{
		UE_LOG(LogPivoraChannelDefinition, Error,
		       TEXT("Unable to add, Channel definition component not on camera actor."));
		return;
	}

	// The stream's own resolution decides the image's aspect.
	if (UCameraComponent* CameraComponent = Camera->FindComponentByClass<UCameraComponent>())
	{
		CameraComponent->bConstrainAspectRatio = false;
	}

	// The key is the actor's name, which is unique only within its level. Two cameras named Front
	// in two loaded levels share one list: the count is 2 and lookups return the one that began
	// play last.
	TSharedPtr<FCameraList, ESPMode::NotThreadSafe>& Cameras = ChannelActorMap.FindOrAdd(Camera->GetName());
	if (!Cameras.IsValid())
	{
		Cameras = MakeShared<FCameraList, ESPMode::NotThreadSafe>();
	}
	Cameras->Add(Camera);
	bRegistered = true;
}

void UPivoraChannelDefinition::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	UnregisterCamera();
}

void UPivoraChannelDefinition::UnregisterCamera()
{
	// Makes a repeated call, or one after a failed BeginPlay, harmless to the list.
	if (!bRegistered)
	{
		return;
	}

	if (ACameraActor* Camera = Cast<ACameraActor>(GetOwner()))
	{
		TSharedPtr<FCameraList, ESPMode::NotThreadSafe>& Cameras = ChannelActorMap.FindOrAdd(Camera->GetName());
		if (!Cameras.IsValid())
		{
			Cameras = MakeShared<FCameraList, ESPMode::NotThreadSafe>();
		}
		const TWeakObjectPtr<ACameraActor> Owner(Camera);
		// The list stays in the map even when this empties it, which is why GetChannelCamera also
		// checks the number of entries.
		Cameras->RemoveAll([&Owner](const TWeakObjectPtr<ACameraActor>& Entry) { return Entry == Owner; });
	}
	else
	{
		UE_LOG(LogPivoraChannelDefinition, Error,
		       TEXT("Unable to remove, Channel definition component not on camera actor."));
	}
	bRegistered = false;
}

// An empty or unregistered name gives the default camera. The result is weak and can be null, so
// callers must test it.
TWeakObjectPtr<ACameraActor> UPivoraChannelDefinition::GetChannelCamera(const FString& Channel)
{
	if (!Channel.IsEmpty())
	{
		if (const TSharedPtr<FCameraList, ESPMode::NotThreadSafe>* Cameras = ChannelActorMap.Find(Channel))
		{
			if (Cameras->IsValid() && (*Cameras)->Num() > 0)
			{
				return (*Cameras)->Last();
			}
		}
	}
	return GetDefaultCamera();
}

// Counts registered cameras only. An unknown channel gives 0 even though GetChannelCamera may
// still return the default camera for it.
uint32 UPivoraChannelDefinition::GetChannelCameraNum(const FString& Channel)
{
	if (Channel.IsEmpty())
	{
		return 0;
	}
	const TSharedPtr<FCameraList, ESPMode::NotThreadSafe>* Cameras = ChannelActorMap.Find(Channel);
	return Cameras && Cameras->IsValid() ? uint32((*Cameras)->Num()) : 0;
}

TWeakObjectPtr<ACameraActor> UPivoraChannelDefinition::GetDefaultCamera()
{
	UWorld* World = GetPlayWorld();
	if (!World)
	{
		return nullptr;
	}
	TArray<AActor*> Cameras;
	UGameplayStatics::GetAllActorsOfClass(World, ACameraActor::StaticClass(), Cameras);
	for (AActor* Actor : Cameras)
	{
		// The query above returns only camera actors, so no checked cast is needed.
		ACameraActor* Camera = static_cast<ACameraActor*>(Actor);
		if (!IsAutoActivating(*World, Camera))
		{
			return Camera;
		}
	}
	return nullptr;
}
