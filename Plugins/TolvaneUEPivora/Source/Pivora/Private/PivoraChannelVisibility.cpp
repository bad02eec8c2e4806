// The channel visibility component: per channel camera, its owner written into that channel's
// visible or hidden actor list.

#include "PivoraChannelVisibility.h"

#include "PivoraChannelDefinition.h"

#include "Engine/World.h"
#include "UObject/UnrealType.h"

// Keeps an actor listed as visible or hidden in the channel definitions of chosen cameras. Entries
// holds the wanted state and AppliedEntries what has been written into the definitions.
// ResolveEntries writes the lists and records each success; RemoveEntries takes back exactly what
// was recorded. Changes go through Refresh, which removes before it resolves, so an actor does not
// stay in a list it has left. Cameras are compared by object path, so entries match without their
// camera being loaded.
bool FChannelVisibilityEntry::operator==(const FChannelVisibilityEntry& Other) const
{
	return Camera.ToSoftObjectPath() == Other.Camera.ToSoftObjectPath() && Visible == Other.Visible;
}

ACameraActor* UPivoraChannelVisibility::ResolveCamera(const TSoftObjectPtr<ACameraActor>& Camera) const
{
	// A play-in-editor session may put another object at the path while the cached one still lives.
	const UWorld* World = GetWorld();
	return World && World->IsPlayInEditor() ? Cast<ACameraActor>(Camera.ToSoftObjectPath().ResolveObject())
	                                        : Camera.Get();
}

// Null when the camera cannot be resolved at the moment or carries no channel definition; callers
// skip the entry or fall back.
UPivoraChannelDefinition*
UPivoraChannelVisibility::FindChannelDefinition(const TSoftObjectPtr<ACameraActor>& Camera) const
{
	ACameraActor* Actor = ResolveCamera(Camera);
	return Actor ? Actor->FindComponentByClass<UPivoraChannelDefinition>() : nullptr;
}

// The returned pointer leads into Entries and is valid only until that array changes.
FChannelVisibilityEntry* UPivoraChannelVisibility::FindEntry(const TSoftObjectPtr<ACameraActor>& Camera)
{
	const FSoftObjectPath& Path = Camera.ToSoftObjectPath();
	return Entries.FindByPredicate([&Path](const FChannelVisibilityEntry& Entry)
	                               { return Entry.Camera.ToSoftObjectPath() == Path; });
}

// The new entry carries only the camera, so the caller sets the visibility; the reference must not
// be kept across another addition.
FChannelVisibilityEntry& UPivoraChannelVisibility::FindOrAddEntry(const TSoftObjectPtr<ACameraActor>& Camera)
{
	if (FChannelVisibilityEntry* Entry = FindEntry(Camera))
	{
		return *Entry;
	}
	FChannelVisibilityEntry& Entry = Entries.AddDefaulted_GetRef();
	Entry.Camera = Camera;
	return Entry;
}

// Adds the owner without looking for an earlier listing, so what was applied before must be
// removed first or the actor is listed twice.
void UPivoraChannelVisibility::ResolveEntries()
{
	AActor* Owner = GetOwner();
	for (const FChannelVisibilityEntry& Entry : Entries)
	{
		UPivoraChannelDefinition* Definition = FindChannelDefinition(Entry.Camera);
		if (!Definition)
		{
			continue;
		}
		(Entry.Visible ? Definition->VisibleActors : Definition->HiddenActors).Add(Owner);
		// A copy is recorded, and only for cameras that were found, so later edits of Entries do
		// not alter what RemoveEntries will undo.
		AppliedEntries.Add(Entry);
	}
}

void UPivoraChannelVisibility::RemoveEntries()
{
	const TWeakObjectPtr<AActor> Owner(GetOwner());
	for (const FChannelVisibilityEntry& Applied : AppliedEntries)
	{
		UPivoraChannelDefinition* Definition = FindChannelDefinition(Applied.Camera);
		if (!Definition)
		{
			continue;
		}
		// The recorded state picks the list. If an entry was applied as visible and SetVisibility
		// then makes it false, the owner is still taken from VisibleActors here before
		// ResolveEntries adds it to HiddenActors.
		TArray<TWeakObjectPtr<AActor>>& List = Applied.Visible ? Definition->VisibleActors : Definition->HiddenActors;
		List.RemoveAll([&Owner](const TWeakObjectPtr<AActor>& Listed) { return Listed == Owner; });
	}
	AppliedEntries.Reset();
}

// An explicit entry comes first, then the default of the camera's channel definition; without
// either the actor counts as visible.
bool UPivoraChannelVisibility::GetVisibility(const TSoftObjectPtr<ACameraActor>& Camera)
{
	if (const FChannelVisibilityEntry* Entry = FindEntry(Camera))
	{
		return Entry->Visible;
	}
	if (const UPivoraChannelDefinition* Definition = FindChannelDefinition(Camera))
	{
		return Definition->DefaultVisibility == EVisibilty::Visible;
	}
	return true;
}

void UPivoraChannelVisibility::SetVisibility(const TSoftObjectPtr<ACameraActor>& Camera, bool Visible)
{
	FindOrAddEntry(Camera).Visible = Visible;
	Refresh();
}

// With its entries gone the owner is in neither list through this component, and GetVisibility
// reports the channel's default again.
void UPivoraChannelVisibility::ResetDefaultVisibility(const TSoftObjectPtr<ACameraActor>& Camera)
{
	const FSoftObjectPath& Path = Camera.ToSoftObjectPath();
	Entries.RemoveAll([&Path](const FChannelVisibilityEntry& Entry)
	                  { return Entry.Camera.ToSoftObjectPath() == Path; });
	Refresh();
}

void UPivoraChannelVisibility::Refresh()
{
	RemoveEntries();
	ResolveEntries();
}

void UPivoraChannelVisibility::BeginPlay()
{
	Super::BeginPlay();
	ResolveEntries();
}

void UPivoraChannelVisibility::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	// The definitions belong to other actors and may outlast this one, so the owner is taken out
	// of their lists when its play ends.
	RemoveEntries();
}

#if WITH_EDITOR
void UPivoraChannelVisibility::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	if (PropertyChangedEvent.GetPropertyName() == GET_MEMBER_NAME_CHECKED(UPivoraChannelVisibility, Entries))
	{
		Refresh();
	}
	Super::PostEditChangeProperty(PropertyChangedEvent);
}

void UPivoraChannelVisibility::PostEditChangeChainProperty(FPropertyChangedChainEvent& PropertyChangedEvent)
{
	if (PropertyChangedEvent.GetPropertyName() == GET_MEMBER_NAME_CHECKED(UPivoraChannelVisibility, Entries))
	{
		Refresh();
	}
	Super::PostEditChangeProperty(PropertyChangedEvent);
}

void UPivoraChannelVisibility::PostEditUndo()
{
	// Undo can change Entries directly, so the channel lists are rebuilt to match.
	Refresh();
	Super::PostEditUndo();
}
#endif
