// The per-level caches of the schema: one saved asset per level under the plugin's content, recording the level, its
// sub-levels, its channel cameras' names and its exposed parameters, so that levels that are not open still count.

#include "PivoraEditorModule.h"

#include "AssetRegistry/AssetData.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "Editor.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LevelStreaming.h"
#include "Engine/ObjectLibrary.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameMapsSettings.h"
#include "Misc/DateTime.h"
#include "Misc/OutputDeviceError.h"
#include "Misc/PackageName.h"
#include "ObjectTools.h"
#include "PivoraChannelDefinition.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"

namespace
{
	/** The name as the schema's channels hold it: its UTF-8 bytes, one character each, every byte of 0x80 or above
	 * as '?'. */
	FString ToChannelName(const FString& Name)
	{
		const FTCHARToUTF8 Utf8(*Name);
		FString Result;
		for (int32 Index = 0; Index < Utf8.Length(); ++Index)
		{
			const uint8 Byte = uint8(Utf8.Get()[Index]);
			Result.AppendChar(Byte >= 0x80 ? TCHAR('?') : TCHAR(Byte));
		}
		return Result;
	}

	/** The package path of a level: /Game/Maps/Arena. */
	FString LevelPath(const ULevel& Level)
	{
		return Level.GetOutermost()->GetName();
	}
} // namespace

void FPivoraEditorModule::UpdateLevelCaches()
{
	UWorld* World = GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
	if (World)
	{
		for (ULevel* Level : World->GetLevels())
		{
			if (Level)
			{
				UpdateChannelCache(Level);
			}
		}
		for (ULevelStreaming* Streaming : World->GetStreamingLevels())
		{
			if (Streaming && Streaming->GetLoadedLevel())
			{
				UpdateChannelCache(Streaming->GetLoadedLevel());
			}
		}
	}

	// The project's maps are its worlds; a map's level is its world's persistent level.
	UObjectLibrary* Maps = UObjectLibrary::CreateLibrary(UWorld::StaticClass(), false, true);
	Maps->LoadAssetDataFromPath(TEXT("/Game/"));
	TArray<FAssetData> MapList;
	Maps->GetAssetDataList(MapList);
	for (const FAssetData& Map : MapList)
	{
		if (FindChannelCache(Map.PackageName.ToString()))
		{
			continue;
		}
		if (UWorld* MapWorld = Cast<UWorld>(Map.GetAsset()); MapWorld && MapWorld->PersistentLevel)
		{
			UpdateChannelCache(MapWorld->PersistentLevel);
		}
	}
}

UPivoraChannelCacheAsset* FPivoraEditorModule::UpdateChannelCache(ULevel* Level)
{
	UPivoraChannelCacheAsset* Cache = GetOrCreateChannelCache(Level);
	const FString Path = LevelPath(*Level);
	Cache->Level = FSoftObjectPath(Path);

	Cache->Channels.Empty();
	for (const AActor* Actor : Level->Actors)
	{
		if (Actor && Actor->FindComponentByClass<UPivoraChannelDefinition>())
		{
			Cache->Channels.Add(ToChannelName(Actor->GetName()));
		}
	}

	Cache->ExposedParams.Empty();
	CollectExposedParameters(Cache->ExposedParams, Level->GetLevelScriptActor());

	// A streaming level's world asset is named by its reference, so an unloaded one is recorded as well.
	Cache->SubLevels.Empty();
	if (const UWorld* OwningWorld = Level->GetWorld())
	{
		for (const ULevelStreaming* Streaming : OwningWorld->GetStreamingLevels())
		{
			if (Streaming)
			{
				Cache->SubLevels.Add(FSoftObjectPath(Streaming->GetWorldAssetPackageName()));
			}
		}
	}

	Cache->MarkPackageDirty();
	FAssetRegistryModule::AssetCreated(Cache);
	const FString FileName =
	    FPackageName::LongPackageNameToFilename(CacheFolder + Path, FPackageName::GetAssetPackageExtension());
	UPackage::SavePackage(Cache->GetOutermost(), Cache, RF_Public | RF_Standalone, *FileName, GError, nullptr, true,
	                      true, SAVE_NoError, nullptr, FDateTime::MinValue(), true);
	return Cache;
}

UPivoraChannelCacheAsset* FPivoraEditorModule::GetOrCreateChannelCache(ULevel* Level)
{
	const FString Path = LevelPath(*Level);
	if (UPivoraChannelCacheAsset* Cache = FindChannelCache(Path))
	{
		return Cache;
	}
	const FString PackageName = CacheFolder + Path;
	UPackage* Package = FindPackage(nullptr, *PackageName);
	if (!Package)
	{
		Package = CreatePackage(*PackageName);
	}
	Package->FullyLoad();
	return NewObject<UPivoraChannelCacheAsset>(Package, FName(*FPackageName::GetShortName(PackageName)),
	                                           RF_Public | RF_Standalone);
}

UPivoraChannelCacheAsset* FPivoraEditorModule::FindChannelCache(const FString& Path)
{
	return Cast<UPivoraChannelCacheAsset>(FSoftObjectPath(CacheFolder + Path).TryLoad());
}

UPivoraChannelCacheAsset* FPivoraEditorModule::GetDefaultMapCache(UPivoraChannelCacheAsset* Current)
{
	const FString DefaultMap = UGameMapsSettings::GetGameDefaultMap();
	if (Current && DefaultMap.Equals(Current->Level.ToString(), ESearchCase::IgnoreCase))
	{
		return Current;
	}
	if (UPivoraChannelCacheAsset* Cache = FindChannelCache(DefaultMap))
	{
		return Cache;
	}
	const UWorld* World = DefaultMap.IsEmpty() ? nullptr : Cast<UWorld>(FSoftObjectPath(DefaultMap).TryLoad());
	if (!World || !World->PersistentLevel)
	{
		UE_LOG(LogPivoraEditor, Warning,
		       TEXT("The game default map '%s' cannot be loaded: the edited map stands for it"), *DefaultMap);
		return Current;
	}
	return UpdateChannelCache(World->PersistentLevel);
}

void FPivoraEditorModule::DeleteStaleCaches(const TArray<FAssetData>& StaleCaches)
{
	TArray<UObject*> Assets;
	for (const FAssetData& Stale : StaleCaches)
	{
		if (Stale.ObjectPath.IsNone())
		{
			continue;
		}
		if (UObject* Asset = Stale.GetAsset())
		{
			Assets.Add(Asset);
		}
	}
	if (Assets.Num() > 0)
	{
		ObjectTools::ForceDeleteObjects(Assets, false);
	}
}
