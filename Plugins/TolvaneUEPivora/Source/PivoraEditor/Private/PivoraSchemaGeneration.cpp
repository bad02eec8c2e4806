// The schema the editor publishes: built from the level caches as the scene-selection setting arranges the levels
// into scenes, handed to the library as texts and arrays of the standard allocation, and freed right after the call.

#include "PivoraEditorModule.h"

#include "AssetRegistry/AssetData.h"
#include "Editor.h"
#include "Engine/Level.h"
#include "Engine/ObjectLibrary.h"
#include "Engine/World.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "PivoraLibraryText.h"
#include "PivoraLink.h"
#include "PivoraSettings.h"
#include "UObject/Package.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace
{
	/** A null-terminated copy of Text of the standard allocation. */
	char* CopyText(const char* Text, size_t Length)
	{
		char* Copy = static_cast<char*>(std::malloc(Length + 1));
		std::memcpy(Copy, Text, Length);
		Copy[Length] = 0;
		return Copy;
	}

	char* CopyUtf8(const FString& Text)
	{
		const FTCHARToUTF8 Utf8(*Text);
		return CopyText(Utf8.Get(), size_t(Utf8.Length()));
	}

	template <typename T> T* AllocateArray(size_t Count)
	{
		return Count == 0 ? nullptr : static_cast<T*>(std::calloc(Count, sizeof(T)));
	}

	void FillParameter(PvParameter& Parameter, const FPivoraExposedParameterEntry& Entry)
	{
		Parameter.group = CopyUtf8(Entry.Group);
		Parameter.displayName = CopyUtf8(Entry.DisplayName);
		Parameter.key = CopyUtf8(Entry.Key);
		Parameter.min = Entry.Min;
		Parameter.max = Entry.Max;
		Parameter.step = Entry.Step;
		Parameter.defaultValue = Entry.DefaultValue;
		Parameter.nOptions = uint32(Entry.Options.Num());
		const char** Options = AllocateArray<const char*>(size_t(Entry.Options.Num()));
		for (int32 Index = 0; Index < Entry.Options.Num(); ++Index)
		{
			Options[Index] = CopyUtf8(Entry.Options[Index]);
		}
		Parameter.options = Options;
		Parameter.dmxOffset = -1;
		Parameter.dmxType = 2;
	}

	void FreeText(const char* Text)
	{
		std::free(const_cast<char*>(Text));
	}

	/** The caches of the schema's scenes, in order, with the parent whose parameters each scene starts with. */
	struct FSceneSource
	{
		const UPivoraChannelCacheAsset* Cache;
		const UPivoraChannelCacheAsset* Parent;
	};

	void FillChannels(PvSchema& Schema, const std::set<std::string>& Channels)
	{
		Schema.nChannels = uint32(Channels.size());
		Schema.channels = AllocateArray<const char*>(Channels.size());
		size_t Index = 0;
		for (const std::string& Channel : Channels)
		{
			Schema.channels[Index++] = CopyText(Channel.data(), Channel.size());
		}
	}
} // namespace

const FString FPivoraEditorModule::CacheFolder = TEXT("/tolvaneuepivora/Cache");

void FPivoraEditorModule::GenerateAssetMetadata()
{
	if (!PivoraLink::isAvailable())
	{
		UE_LOG(LogPivoraEditor, Warning, TEXT("PivoraLink unavailable, skipped GenerateAssetMetadata"));
		return;
	}
	const UPivoraSettings* Settings = GetDefault<UPivoraSettings>();
	UpdateLevelCaches();

	UObjectLibrary* Library = UObjectLibrary::CreateLibrary(UPivoraChannelCacheAsset::StaticClass(), false, false);
	Library->LoadAssetsFromPath(CacheFolder);
	TArray<UPivoraChannelCacheAsset*> Caches;
	Library->GetObjects(Caches);

	TArray<FAssetData> StaleCaches;
	TArray<UPivoraChannelCacheAsset*> Kept;
	TMap<FString, UPivoraChannelCacheAsset*> CachesByLevel;
	// Sorted by byte value, compared exactly.
	std::set<std::string> Channels;
	for (UPivoraChannelCacheAsset* Cache : Caches)
	{
		const FString Level = Cache->Level.ToString();
		if (!FPackageName::DoesPackageExist(Level, nullptr, nullptr, true))
		{
			StaleCaches.Add(FAssetData(Cache->GetOutermost()->GetFName()));
			continue;
		}
		Kept.Add(Cache);
		for (const FString& Channel : Cache->Channels)
		{
			Channels.insert(PVUCHelpers::ToLibraryText(Channel).GetData());
		}
		CachesByLevel.Add(Level, Cache);
	}

	UWorld* World = GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
	UPivoraChannelCacheAsset* Current = World && World->PersistentLevel
	                                        ? CachesByLevel.FindRef(World->PersistentLevel->GetOutermost()->GetName())
	                                        : nullptr;
	TArray<FSceneSource> Sources;
	const auto AddSubLevel = [&](const FSoftObjectPath& SubLevel, const UPivoraChannelCacheAsset* Parent)
	{
		if (const UPivoraChannelCacheAsset* Cache = CachesByLevel.FindRef(SubLevel.ToString()))
		{
			Sources.Add({Cache, Parent});
		}
		else
		{
			UE_LOG(LogPivoraEditor, Warning, TEXT("No level cache for the sub-level %s: it is left out of the schema"),
			       *SubLevel.ToString());
		}
	};
	bool bComplete = true;
	switch (Settings->SceneSelector)
	{
	case EPivoraSceneSelector::None:
	case EPivoraSceneSelector::StreamingLevels:
		if (!Current)
		{
			UE_LOG(LogPivoraEditor, Warning,
			       TEXT("The edited map has no level cache (it was never saved): the game default map stands for it"));
		}
		if (const UPivoraChannelCacheAsset* Base = GetDefaultMapCache(Current))
		{
			Sources.Add({Base, nullptr});
			if (Settings->SceneSelector == EPivoraSceneSelector::StreamingLevels)
			{
				for (const FSoftObjectPath& SubLevel : Base->SubLevels)
				{
					AddSubLevel(SubLevel, Base);
				}
			}
		}
		else
		{
			bComplete = false;
		}
		break;
	case EPivoraSceneSelector::Maps:
	{
		TMap<const UPivoraChannelCacheAsset*, const UPivoraChannelCacheAsset*> Parents;
		for (const UPivoraChannelCacheAsset* Cache : Kept)
		{
			for (const FSoftObjectPath& SubLevel : Cache->SubLevels)
			{
				if (const UPivoraChannelCacheAsset* Child = CachesByLevel.FindRef(SubLevel.ToString()))
				{
					Parents.Add(Child, Cache);
				}
			}
		}
		for (const UPivoraChannelCacheAsset* Cache : Kept)
		{
			Sources.Add({Cache, Parents.FindRef(Cache)});
		}
		break;
	}
	default:
		break;
	}

	if (bComplete)
	{
		PvSchema Schema = {};
		FillChannels(Schema, Channels);
		Schema.scenes.nScenes = uint32(Sources.Num());
		Schema.scenes.scenes = AllocateArray<PvScene>(size_t(Sources.Num()));
		for (int32 Index = 0; Index < Sources.Num(); ++Index)
		{
			BuildScene(Schema.scenes.scenes[Index], *Sources[Index].Cache, Sources[Index].Parent);
		}
		const FTCHARToUTF8 ProjectPath(*FPaths::GetProjectFilePath());
		if (PivoraLink::instance().saveSchema(ProjectPath.Get(), &Schema) != PvError::Success)
		{
			UE_LOG(LogPivoraEditor, Error, TEXT("Failed to save schema"));
		}
		FreeSchema(Schema);
	}
	else
	{
		UE_LOG(LogPivoraEditor, Warning,
		       TEXT("Neither the edited map nor the game default map has a level cache: the "
		            "schema was not saved"));
	}
	DeleteStaleCaches(StaleCaches);
}

void FPivoraEditorModule::BuildScene(PvScene& Scene, const UPivoraChannelCacheAsset& Cache,
                                     const UPivoraChannelCacheAsset* Parent)
{
	const FString Name = FPackageName::GetShortName(Cache.Level.ToString());
	Scene.name = CopyUtf8(Name);
	TArray<const FPivoraExposedParameterEntry*> Entries;
	for (const UPivoraChannelCacheAsset* Source : {Parent, &Cache})
	{
		if (Source)
		{
			for (const FPivoraExposedParameterEntry& Entry : Source->ExposedParams)
			{
				Entries.Add(&Entry);
			}
		}
	}
	Scene.nParameters = uint32(Entries.Num());
	Scene.parameters = AllocateArray<PvParameter>(size_t(Entries.Num()));
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		FillParameter(Scene.parameters[Index], *Entries[Index]);
	}
	UE_LOG(LogPivoraEditor, Log, TEXT("Generated schema for scene: %s"), *Name);
}

void FPivoraEditorModule::FreeSchema(PvSchema& Schema)
{
	for (uint32 Channel = 0; Channel < Schema.nChannels; ++Channel)
	{
		FreeText(Schema.channels[Channel]);
	}
	std::free(Schema.channels);
	for (uint32 SceneIndex = 0; SceneIndex < Schema.scenes.nScenes; ++SceneIndex)
	{
		PvScene& Scene = Schema.scenes.scenes[SceneIndex];
		FreeText(Scene.name);
		for (uint32 ParameterIndex = 0; ParameterIndex < Scene.nParameters; ++ParameterIndex)
		{
			PvParameter& Parameter = Scene.parameters[ParameterIndex];
			FreeText(Parameter.group);
			FreeText(Parameter.displayName);
			FreeText(Parameter.key);
			for (uint32 Option = 0; Option < Parameter.nOptions; ++Option)
			{
				FreeText(Parameter.options[Option]);
			}
			std::free(Parameter.options);
		}
		std::free(Scene.parameters);
	}
	std::free(Schema.scenes.scenes);
	Schema = PvSchema{};
}
