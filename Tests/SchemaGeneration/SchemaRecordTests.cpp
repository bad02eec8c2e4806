// The scene records the editor builds from level caches: the level's short name, the parent's parameters before the
// cache's own, every text in UTF-8, and everything freed again.

#include "PivoraEditorModule.h"

#include "TestSupport/LogCapture.h"

#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace PivoraTest;

namespace
{
	// The cache lives in the transient package and is not written to disk. The level is given as a
	// path only, so the tests can name maps that do not exist.
	UPivoraChannelCacheAsset* MakeCache(const TCHAR* Level, const std::vector<FPivoraExposedParameterEntry>& Entries)
	{
		UPivoraChannelCacheAsset* Cache = NewObject<UPivoraChannelCacheAsset>(GetTransientPackage());
		Cache->Level = FSoftObjectPath(Level);
		for (const FPivoraExposedParameterEntry& Entry : Entries)
		{
			Cache->ExposedParams.Add(Entry);
		}
		return Cache;
	}

	std::vector<std::string> Keys(const PvScene& Scene)
	{
		std::vector<std::string> Result;
		for (uint32 Index = 0; Index < Scene.nParameters; ++Index)
		{
			Result.push_back(Scene.parameters[Index].key);
		}
		return Result;
	}

	TEST(SchemaRecord, ASceneIsItsLevelsShortNameWithTheParentsParametersFirst)
	{
		FPivoraExposedParameterEntry Mood = FPivoraEditorModule::MakeExposedParameterEntry(
		    TEXT("Bühne"), TEXT("Mood"), TEXT(""), 0, 0, 0, 1, {TEXT("Calm"), TEXT("Stürmisch")});
		// What the library must not read: the parameter's DMX fields are always -1 and 2.
		Mood.DmxOffset = 7;
		Mood.DmxType = 9;
		const UPivoraChannelCacheAsset* Parent =
		    MakeCache(TEXT("/Game/Maps/Arena"), {FPivoraEditorModule::MakeExposedParameterEntry(
		                                            TEXT("Motion"), TEXT("Speed"), TEXT(""), -1, 1, 0.001f, 0.5f, {})});
		const UPivoraChannelCacheAsset* Cache = MakeCache(TEXT("/Game/Maps/Sub/Pfx_Canyon"), {Mood});
		FLogCapture Log;

		PvSchema Schema = {};
		Schema.scenes.nScenes = 2;
		// FreeSchema releases this array at the end, so it comes from the C allocator and not from
		// new. Zeroed memory gives BuildScene records with null pointers and zero counts.
		Schema.scenes.scenes = static_cast<PvScene*>(std::calloc(2, sizeof(PvScene)));
		FPivoraEditorModule::BuildScene(Schema.scenes.scenes[0], *Parent, nullptr);
		// The parent's entries are copied into this scene as well, so Speed appears in both
		// records; the null parent above leaves Arena with its own alone.
		FPivoraEditorModule::BuildScene(Schema.scenes.scenes[1], *Cache, Parent);

		const PvScene& Arena = Schema.scenes.scenes[0];
		const PvScene& Canyon = Schema.scenes.scenes[1];
		EXPECT_STREQ(Arena.name, "Arena");
		EXPECT_EQ(Keys(Arena), std::vector<std::string>{"Speed"});
		EXPECT_STREQ(Canyon.name, "Pfx_Canyon");
		// Fatal, because both parameters are read by index below.
		ASSERT_EQ(Keys(Canyon), (std::vector<std::string>{"Speed", "Mood"}));
		const PvParameter& Speed = Canyon.parameters[0];
		EXPECT_STREQ(Speed.group, "Motion");
		EXPECT_EQ(Speed.min, -1.0f);
		EXPECT_EQ(Speed.step, 0.001f);
		EXPECT_EQ(Speed.defaultValue, 0.5f);
		EXPECT_EQ(Speed.nOptions, 0u);
		const PvParameter& Parameter = Canyon.parameters[1];
		// The letter ü is the two bytes C3 BC in UTF-8. The escape ends at the h only because h is
		// not a hex digit; a letter from a to f there would be read as part of it.
		EXPECT_STREQ(Parameter.group, "B\xC3\xBChne");
		EXPECT_STREQ(Parameter.displayName, "Mood");
		// Mood was made with a maximum of 0, but the record has 1, the index of the last of its
		// two options.
		EXPECT_EQ(Parameter.max, 1.0f);
		ASSERT_EQ(Parameter.nOptions, 2u);
		EXPECT_STREQ(Parameter.options[0], "Calm");
		EXPECT_STREQ(Parameter.options[1], "St\xC3\xBCrmisch");
		EXPECT_EQ(Parameter.dmxOffset, -1);
		EXPECT_EQ(Parameter.dmxType, 2);
		EXPECT_EQ(
		    Log.Texts("LogPivoraEditor", ELogVerbosity::Log),
		    (std::vector<std::string>{"Generated schema for scene: Arena", "Generated schema for scene: Pfx_Canyon"}));

		// Has to come after all reads: Arena, Canyon, Speed and Parameter refer to memory that is
		// released here. The count and the pointer are reset too, so the schema no longer points
		// at the freed array.
		FPivoraEditorModule::FreeSchema(Schema);
		EXPECT_EQ(Schema.scenes.nScenes, 0u);
		EXPECT_EQ(Schema.scenes.scenes, nullptr);
	}
} // namespace
