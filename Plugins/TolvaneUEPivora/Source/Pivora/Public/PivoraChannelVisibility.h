// The component that makes its owner visible or hidden in chosen channels. Each entry names a channel
// camera and whether the owner shows in that camera's channel; the component writes its owner into the
// VisibleActors or HiddenActors list of the camera's channel definition, and the viewport client
// applies those lists when it renders the channel. Which list matters depends on the channel's default
// visibility, so an entry that repeats the default has no visible effect.
//
// AppliedEntries remembers exactly which writes were made, so that every change first takes them back
// and then writes the current entries again. Camera references are soft: while playing in the editor
// the path is resolved every time, otherwise the soft pointer's cached object is used.
//
// The header tool turns a comment that stands right before a reflected declaration into its tooltip,
// so none stands there.

#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraActor.h"
#include "Components/ActorComponent.h"
#include "UObject/SoftObjectPtr.h"

#include "PivoraChannelVisibility.generated.h"

class UPivoraChannelDefinition;

USTRUCT(BlueprintType)
struct PIVORA_API FChannelVisibilityEntry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ChannelVisibilityEntry")
	TSoftObjectPtr<ACameraActor> Camera;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ChannelVisibilityEntry")
	bool Visible = true;

	/** Same camera path and same visibility. */
	bool operator==(const FChannelVisibilityEntry& Other) const;
	bool Equals(const FChannelVisibilityEntry& Other) const { return *this == Other; }
};

UCLASS(ClassGroup = "Pivora", meta = (BlueprintSpawnableComponent))
class PIVORA_API UPivoraChannelVisibility : public UActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PivoraChannelVisibility")
	TArray<FChannelVisibilityEntry> Entries;

	/** Copies of the entries last written into channel definitions, in the order they were written. */
	TArray<FChannelVisibilityEntry> AppliedEntries;

	UFUNCTION(BlueprintPure, Category = "PivoraChannelVisibility")
	bool GetVisibility(const TSoftObjectPtr<ACameraActor>& Camera);

	UFUNCTION(BlueprintCallable, Category = "PivoraChannelVisibility")
	void SetVisibility(const TSoftObjectPtr<ACameraActor>& Camera, bool Visible);

	UFUNCTION(BlueprintCallable, Category = "PivoraChannelVisibility")
	void ResetDefaultVisibility(const TSoftObjectPtr<ACameraActor>& Camera);

	UFUNCTION(BlueprintCallable, Category = "PivoraChannelVisibility")
	void Refresh();

	/** The first entry for the camera's path, or null. */
	FChannelVisibilityEntry* FindEntry(const TSoftObjectPtr<ACameraActor>& Camera);

	/** The first entry for the camera's path; a visible entry for it is appended when there is none. */
	FChannelVisibilityEntry& FindOrAddEntry(const TSoftObjectPtr<ACameraActor>& Camera);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
#if WITH_EDITOR
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
	virtual void PostEditChangeChainProperty(FPropertyChangedChainEvent& PropertyChangedEvent) override;
	virtual void PostEditUndo() override;
#endif

private:
	/** Writes the owner into the lists of every entry's channel and records each write in AppliedEntries. */
	void ResolveEntries();

	/** Takes every write recorded in AppliedEntries back out of the channel lists and forgets them. */
	void RemoveEntries();

	/** The camera actor the reference names, or null. */
	ACameraActor* ResolveCamera(const TSoftObjectPtr<ACameraActor>& Camera) const;

	/** The channel definition of the camera the reference names, or null. */
	UPivoraChannelDefinition* FindChannelDefinition(const TSoftObjectPtr<ACameraActor>& Camera) const;
};
