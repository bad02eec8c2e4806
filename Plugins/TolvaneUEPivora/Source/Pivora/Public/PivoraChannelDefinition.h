// The component that makes a camera actor a channel of the media server: while the level plays the
// camera is registered under its object name, and the component carries the channel's show flags
// and the visibility rule of its view. EVisibilty says which of the channel's actor lists decides
// what its view shows: with Visible every actor is shown except the hidden ones, with Hidden only the
// visible ones. ShowFlagSettings are the show-flag overrides of the channel's view, applied in order.
//
// The header tool turns a comment that stands right before a reflected declaration into its tooltip,
// so none stands there.

#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Components/SceneCaptureComponent.h"
#include "Engine/EngineTypes.h"
#include "ShowFlags.h"

#include "PivoraChannelDefinition.generated.h"

class ACameraActor;

UENUM()
enum class EVisibilty : int32
{
	Visible = 0,
	Hidden = 1
};

UCLASS(ClassGroup = "Pivora", meta = (BlueprintSpawnableComponent))
class PIVORA_API UPivoraChannelDefinition : public UActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	EVisibilty DefaultVisibility = EVisibilty::Visible;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Interp, Category = "SceneCapture")
	TArray<FEngineShowFlagsSetting> ShowFlagSettings;

	/** Actors shown in this channel when the default visibility is Hidden. */
	TArray<TWeakObjectPtr<AActor>> VisibleActors;

	/** Actors hidden from this channel when the default visibility is Visible. */
	TArray<TWeakObjectPtr<AActor>> HiddenActors;

	/** The complete show flags of the channel's view, resolved from ShowFlagSettings. */
	FEngineShowFlags ShowFlags{ESFIM_Game};

	/** The owner is currently entered in the channel registry. */
	bool bRegistered = false;

	virtual void OnRegister() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
#if WITH_EDITOR
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
	virtual void PostEditUndo() override;
#endif

	/** Applies ShowFlagSettings, in order, to ShowFlags; unknown flag names are skipped. */
	void UpdateShowFlags();

	/** Removes the owner from the channel registry. */
	void UnregisterCamera();

	/** The camera that registered last for the channel, else the play world's default camera. */
	static TWeakObjectPtr<ACameraActor> GetChannelCamera(const FString& Channel);

	/** How many cameras are registered for the channel (stale references included). */
	static uint32 GetChannelCameraNum(const FString& Channel);

private:
	using FCameraList = TArray<TWeakObjectPtr<ACameraActor>>;

	/** Channel name (letter case ignored) to the cameras registered for it, newest last. */
	static TMap<FString, TSharedPtr<FCameraList, ESPMode::NotThreadSafe>> ChannelActorMap;

	static TWeakObjectPtr<ACameraActor> GetDefaultCamera();
};
