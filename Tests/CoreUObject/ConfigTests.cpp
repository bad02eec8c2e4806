// Config classes read their config properties from the config file of their class, in the section
// [/Script/<Module>.<Class>], when their class default object is made (and on LoadConfig).
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"
#include "ReflectionFixture.h"

#include "Misc/ConfigCacheIni.h"

#include <gtest/gtest.h>

namespace
{
	// Loads the ini text as a config file of GConfig and returns its name.
	FString LoadIni(const PivoraTest::FTempDirectory& Folder, const std::string& Name, const std::string& Text)
	{
		if (!GConfig)
		{
			GConfig = new FConfigCacheIni();
		}
		const FString File = PivoraTest::FromUtf8(Folder.WriteFile(Name, Text).string());
		GConfig->LoadFile(File);
		return File;
	}
} // namespace

TEST(Config, DefaultObjectReadsItsSectionWhenMade)
{
	PivoraTest::FTempDirectory Folder;
	GEngineIni =
	    LoadIni(Folder, "Engine.ini", "[/Script/CoreUObjectTests.FixtureConfigOnCreate]\nSceneSelector=Maps\n");
	EXPECT_EQ(GetDefault<UFixtureConfigOnCreate>()->SceneSelector, EFixtureMode::Maps);
	// Instances take the config values of the class default object.
	EXPECT_EQ(NewObject<UFixtureConfigOnCreate>()->SceneSelector, EFixtureMode::Maps);
}

TEST(Config, ValuesAsTheEngineReadsThem)
{
	struct FCase
	{
		const char* Ini;
		uint8 Expected;
	};
	const FCase Cases[] = {
	    {"SceneSelector=StreamingLevels", 1},
	    {"SceneSelector=EFixtureMode::Maps", 2},
	    {"SceneSelector=maps", 2},
	    {"SceneSelector=2", 2},
	    {"SceneSelector=3", 3},
	    {"Other=1", 0},
	};
	PivoraTest::FTempDirectory Folder;
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		const FString File = LoadIni(Folder, "Case" + std::to_string(Index++) + ".ini",
		                             std::string("[/Script/CoreUObjectTests.FixtureSettings]\n") + Case.Ini + "\n");
		UFixtureSettings* Settings = GetMutableDefault<UFixtureSettings>();
		Settings->SceneSelector = EFixtureMode::None;
		Settings->LoadConfig(nullptr, *File);
		EXPECT_EQ((uint8)Settings->SceneSelector, Case.Expected) << Case.Ini;
	}
}

TEST(Config, ArraysStructsAndBadValues)
{
	PivoraTest::FTempDirectory Folder;
	PivoraTest::FLogCapture Log;
	const FString File = LoadIni(Folder, "Engine.ini",
	                             "[/Script/CoreUObjectTests.FixtureSettings]\n+Paths=/Game/A\n+Paths=/Game/"
	                             "B\nScale=2.5\nOrigin=(X=1,Y=2.5,Z=-3)\nSceneSelector=Nowhere\n");
	UFixtureSettings* Settings = GetMutableDefault<UFixtureSettings>();
	Settings->SceneSelector = EFixtureMode::StreamingLevels;
	Settings->LoadConfig(nullptr, *File);
	ASSERT_EQ(Settings->Paths.Num(), 2);
	EXPECT_TRUE(Settings->Paths[1] == FString(TEXT("/Game/B")));
	EXPECT_EQ(Settings->Scale, 2.5f);
	EXPECT_EQ(Settings->Origin.Y, 2.5f);
	EXPECT_EQ(Settings->Origin.Z, -3.0f);
	// An unknown enumerator keeps the value and is reported.
	EXPECT_EQ(Settings->SceneSelector, EFixtureMode::StreamingLevels);
	EXPECT_TRUE(Log.Contains("SceneSelector=Nowhere")) << Log.Dump();
}
