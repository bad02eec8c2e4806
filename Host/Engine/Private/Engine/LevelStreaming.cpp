// Streaming levels: the requested state (loaded, visible) and the streaming update that reaches it.

#include "Engine/LevelStreaming.h"

#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "MapLoader.h"
#include "Misc/PackageName.h"

// Both requests start false, so UpdateStreamingState leaves a new object unloaded until something
// sets them, as the ULevelStreamingAlwaysLoaded constructor does.
ULevelStreaming::ULevelStreaming()
    : bShouldBlockOnLoad(false), bInitiallyLoaded(false), bInitiallyVisible(false), LevelColor(FLinearColor::White),
      bShouldBeVisible(false), bShouldBeLoaded(false)
{
}

// Clearing the failure lets the next UpdateStreamingState try the new asset. A level that is
// already loaded stays; the new name is first used by the next LoadLevel.
void ULevelStreaming::SetWorldAsset(const TSoftObjectPtr<UWorld>& NewWorldAsset)
{
	WorldAsset = NewWorldAsset;
	bFailedToLoad = false;
}

void ULevelStreaming::SetWorldAssetByPackageName(FName InPackageName)
{
	const FString PackageName = InPackageName.ToString();
	// The world object carries its package's short name: /Game/Maps/Forest becomes
	// /Game/Maps/Forest.Forest.
	const FString ObjectPath = PackageName + TEXT(".") + FPackageName::GetShortName(PackageName);
	SetWorldAsset(TSoftObjectPtr<UWorld>(FSoftObjectPath(ObjectPath)));
}

FString ULevelStreaming::GetWorldAssetPackageName() const
{
	return WorldAsset.ToSoftObjectPath().GetLongPackageName();
}

FName ULevelStreaming::GetWorldAssetPackageFName() const
{
	return FName(*GetWorldAssetPackageName());
}

UWorld* ULevelStreaming::GetWorld() const
{
	return GetTypedOuter<UWorld>();
}

bool ULevelStreaming::IsLevelVisible() const
{
	return LoadedLevel && LoadedLevel->bIsVisible;
}

ALevelScriptActor* ULevelStreaming::GetLevelScriptActor()
{
	return LoadedLevel ? LoadedLevel->GetLevelScriptActor() : nullptr;
}

void ULevelStreaming::SetShouldBeVisible(bool bInShouldBeVisible)
{
	bShouldBeVisible = bInShouldBeVisible;
	// A loaded level shows or hides at once; visibility has no loading to wait for.
	if (LoadedLevel)
	{
		LoadedLevel->bIsVisible = bShouldBeVisible;
	}
}

bool ULevelStreaming::ShouldBeVisible() const
{
	return bShouldBeVisible && ShouldBeLoaded();
}

void ULevelStreaming::SetShouldBeLoaded(bool bInShouldBeLoaded)
{
	// Only a change from false to true forgives a failed load. Repeating the same request every
	// frame therefore does not read a broken map again each time.
	if (bInShouldBeLoaded && !bShouldBeLoaded)
	{
		bFailedToLoad = false;
	}
	bShouldBeLoaded = bInShouldBeLoaded;
}

bool ULevelStreaming::ShouldBeLoaded() const
{
	return bShouldBeLoaded;
}

bool ULevelStreaming::IsStreamingStatePending() const
{
	if (ShouldBeLoaded() != IsLevelLoaded())
	{
		// A wanted level that failed to load counts as settled; otherwise a caller waiting for the
		// pending state to end would wait forever.
		return !(ShouldBeLoaded() && bFailedToLoad);
	}
	return LoadedLevel && LoadedLevel->bIsVisible != ShouldBeVisible();
}

ULevelStreaming::ECurrentState ULevelStreaming::GetCurrentState() const
{
	if (bFailedToLoad && !LoadedLevel)
	{
		return ECurrentState::FailedToLoad;
	}
	if (!LoadedLevel)
	{
		return ECurrentState::Unloaded;
	}
	return LoadedLevel->bIsVisible ? ECurrentState::LoadedVisible : ECurrentState::LoadedNotVisible;
}

void ULevelStreaming::UpdateStreamingState()
{
	if (ShouldBeLoaded() && !LoadedLevel && !bFailedToLoad)
	{
		LoadLevel();
	}
	else if (!ShouldBeLoaded() && LoadedLevel)
	{
		UnloadLevel();
	}
	// Tested again rather than joined to the branches above, because LoadLevel may have failed and
	// UnloadLevel clears the pointer.
	if (LoadedLevel)
	{
		LoadedLevel->bIsVisible = ShouldBeVisible();
	}
}

bool ULevelStreaming::LoadLevel()
{
	UWorld* OwningWorld = GetWorld();
	if (!OwningWorld)
	{
		// The failure flag stays unset here, so a later update tries again once the object has a
		// world.
		return false;
	}
	const FString TargetPackage = GetWorldAssetPackageName();
	// PackageNameToLoad replaces only the source; the target stays the asset's own package, so the
	// two names can differ.
	const FString SourcePackage = PackageNameToLoad != NAME_None ? PackageNameToLoad.ToString() : TargetPackage;

	FString Error;
	UWorld* LevelWorld = HostMaps::LoadMapPackage(SourcePackage, TargetPackage, Error);
	if (!LevelWorld || !LevelWorld->PersistentLevel)
	{
		UE_LOG(LogStreaming, Error, TEXT("Couldn't load streaming level %s: %s"), *SourcePackage, *Error);
		bFailedToLoad = true;
		return false;
	}
	LevelWorld->WorldType = EWorldType::None;
	LoadedLevel = LevelWorld->PersistentLevel;
	// Set before AddToWorld, so the level enters the world with its requested visibility.
	LoadedLevel->bIsVisible = ShouldBeVisible();
	OwningWorld->AddToWorld(LoadedLevel, true);
	return true;
}

void ULevelStreaming::UnloadLevel()
{
	// The member is cleared first, so during the removal this object already reports itself as
	// unloaded. LoadedLevel must not be null on entry, which UpdateStreamingState checks.
	ULevel* Level = LoadedLevel;
	LoadedLevel = nullptr;
	if (UWorld* OwningWorld = GetWorld())
	{
		OwningWorld->RemoveFromWorld(Level);
	}
	// The level's outer is the world it was loaded with, not the world that streams it.
	if (UWorld* LevelWorld = Level->GetTypedOuter<UWorld>())
	{
		HostMaps::ReleaseMapPackage(LevelWorld);
	}
}

ULevelStreamingDynamic::ULevelStreamingDynamic() {}

ULevelStreamingAlwaysLoaded::ULevelStreamingAlwaysLoaded()
{
	bShouldBeLoaded = true;
	bShouldBeVisible = true;
}
