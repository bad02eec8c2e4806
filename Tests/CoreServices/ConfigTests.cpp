// Ini files: the line syntax, the layering of engine defaults, project defaults and the saved layer, and the global
// configuration made for a project.

#include "CoreMinimal.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "TestSupport/EngineText.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

using namespace PivoraTest;

namespace
{
	// Loads layered ini files and checks what each layer contributes. The first test merges an
	// engine file and a project file from a temporary folder into one FConfigFile. The second
	// points FPaths at a project, builds GConfig, edits and flushes it, then builds it again to
	// see the edits come back from disk. The project path and GConfig are process-wide, so that
	// test clears the path and rebuilds before it ends. The helper here turns a multi-value key
	// into plain strings, so that a whole list, with its order, fits one expectation.
	std::vector<std::string> Array(const FConfigFile& File, const TCHAR* Section, const TCHAR* Key)
	{
		TArray<FString> Values;
		File.GetArray(Section, Key, Values);
		std::vector<std::string> Result;
		for (const FString& Value : Values)
		{
			Result.push_back(ToUtf8(Value));
		}
		return Result;
	}

	TEST(ConfigTest, ProjectDefaultsLayerOnEngineDefaults)
	{
		FTempDirectory Temp;
		Temp.WriteFile("Engine/BaseGame.ini", "; engine defaults\n"
		                                      "[/Script/Pivora.PivoraSettings]\n"
		                                      "SceneSelector=0\n"
		                                      "+Paths=/Game/A\n"
		                                      "+Paths=/Game/B\n"
		                                      "Removed=yes\n"
		                                      "Kept=base\n"
		                                      "[Other]\n"
		                                      "Key=other\n");
		// CRLF line ends, a lower-case section name and padding around one key and value are part
		// of the test: none of them may hinder a lookup or end up in a value.
		Temp.WriteFile("Project/DefaultGame.ini", "[/script/pivora.pivorasettings]\r\n"
		                                          "  sceneselector = 2  \r\n"
		                                          "+Paths=/Game/C\r\n"
		                                          "+Paths=/Game/A\r\n"
		                                          "-Paths=/Game/B\r\n"
		                                          "!Removed\r\n"
		                                          "Quoted=\"  spaced \\\"out\\\"  \"\r\n"
		                                          "Empty=\r\n"
		                                          "; Kept=commented\r\n"
		                                          ".Dup=x\r\n"
		                                          ".Dup=x\r\n");
		FConfigFile File;
		ASSERT_TRUE(FConfigCacheIni::LoadExternalIniFile(File, TEXT("Game"),
		                                                 *(EnginePath(Temp.Path()) / TEXT("Engine")),
		                                                 *(EnginePath(Temp.Path()) / TEXT("Project")), true));

		const TCHAR* const Section = TEXT("/Script/Pivora.PivoraSettings");
		FString Value;
		ASSERT_TRUE(File.GetString(Section, TEXT("SceneSelector"), Value));
		EXPECT_EQ(ToUtf8(Value), "2");
		// The engine layer gives A, B. The project appends C, its second A is skipped because +
		// ignores a value already in the list, and - takes B out, which leaves A, C.
		EXPECT_EQ(Array(File, Section, TEXT("Paths")), (std::vector<std::string>{"/Game/A", "/Game/C"}));
		// The ! line clears the key, so the engine's "yes" does not show through. Kept is named by
		// the project only in a comment line, so its engine value stands.
		EXPECT_FALSE(File.GetString(Section, TEXT("Removed"), Value));
		ASSERT_TRUE(File.GetString(Section, TEXT("Kept"), Value));
		EXPECT_EQ(ToUtf8(Value), "base");
		ASSERT_TRUE(File.GetString(Section, TEXT("Quoted"), Value));
		// The outer quotes are dropped but protect the two spaces at each end, and an escaped
		// quote inside becomes a plain one.
		EXPECT_EQ(ToUtf8(Value), "  spaced \"out\"  ");
		// A key with nothing after the equals sign is present with an empty value, unlike Removed,
		// which is not found at all.
		ASSERT_TRUE(File.GetString(Section, TEXT("Empty"), Value));
		EXPECT_EQ(ToUtf8(Value), "");
		// The . prefix appends without the duplicate check of +, so the same value is kept twice.
		EXPECT_EQ(Array(File, Section, TEXT("Dup")), (std::vector<std::string>{"x", "x"}));
		ASSERT_TRUE(File.GetString(TEXT("Other"), TEXT("Key"), Value));
		EXPECT_EQ(ToUtf8(Value), "other");
		EXPECT_EQ(File.SourceFiles.Num(), 2);

		FConfigFile Missing;
		// With no file of that name in either folder the load reports false.
		EXPECT_FALSE(FConfigCacheIni::LoadExternalIniFile(Missing, TEXT("Nothing"),
		                                                  *(EnginePath(Temp.Path()) / TEXT("Engine")),
		                                                  *(EnginePath(Temp.Path()) / TEXT("Project")), true));
	}

	TEST(ConfigTest, GlobalConfigurationOfAProjectAndItsSavedLayer)
	{
		FTempDirectory Temp;
		Temp.WriteFile("Demo/Demo.uproject", "{\"FileVersion\": 3}");
		Temp.WriteFile("Demo/Config/DefaultEngine.ini", "[/Script/Pivora.PivoraSettings]\n"
		                                                "SceneSelector=1\n"
		                                                "Enabled=True\n"
		                                                "Scale=2.5\n"
		                                                "+Streams=a\n"
		                                                "+Streams=b\n");
		// The path has to be set before the configuration is built, because the project's Config
		// and Saved folders are found from it.
		FPaths::SetProjectFilePath(EnginePath(Temp.Path()) / TEXT("Demo/Demo.uproject"));
		FConfigCacheIni::InitializeConfigSystem();
		const TCHAR* const Section = TEXT("/Script/Pivora.PivoraSettings");

		int32 Selector = -1;
		EXPECT_TRUE(GConfig->GetInt(Section, TEXT("SceneSelector"), Selector, GEngineIni));
		EXPECT_EQ(Selector, 1);
		bool bEnabled = false;
		EXPECT_TRUE(GConfig->GetBool(Section, TEXT("Enabled"), bEnabled, GEngineIni));
		EXPECT_TRUE(bEnabled);
		float Scale = 0;
		EXPECT_TRUE(GConfig->GetFloat(Section, TEXT("Scale"), Scale, GEngineIni));
		EXPECT_FLOAT_EQ(Scale, 2.5f);
		TArray<FString> Streams;
		EXPECT_EQ(GConfig->GetArray(Section, TEXT("Streams"), Streams, GEngineIni), 2);
		EXPECT_FALSE(GConfig->GetInt(Section, TEXT("Missing"), Selector, GEngineIni));
		// The section and key exist only in the Engine configuration; the same lookup in the Game
		// configuration finds nothing.
		EXPECT_FALSE(GConfig->GetInt(Section, TEXT("SceneSelector"), Selector, GGameIni));
		FString Text;
		EXPECT_FALSE(GConfig->GetString(Section, TEXT("SceneSelector"), Text, TEXT("NotAConfiguration")));

		// This has to run before the first setter, while the values still equal the defaults.
		GConfig->Flush(false);
		EXPECT_FALSE(std::filesystem::exists(Temp.Path() / "Demo/Saved")) << "nothing changed, nothing written";

		GConfig->SetInt(Section, TEXT("SceneSelector"), 2, GEngineIni);
		TArray<FString> OneStream;
		OneStream.Add(TEXT("c"));
		GConfig->SetArray(Section, TEXT("Streams"), OneStream, GEngineIni);
		GConfig->Flush(false, GEngineIni);
		const std::string Saved = ReadTextFile(Temp.Path() / "Demo/Saved/Config/Linux/Engine.ini");
		EXPECT_NE(Saved.find("SceneSelector=2"), std::string::npos) << Saved;
		EXPECT_EQ(Saved.find("Scale"), std::string::npos) << "only changed values are saved\n" << Saved;

		FConfigCacheIni::InitializeConfigSystem();
		EXPECT_TRUE(GConfig->GetInt(Section, TEXT("SceneSelector"), Selector, GEngineIni));
		EXPECT_EQ(Selector, 2) << "the saved layer is read back on top";
		// The project default lists a and b, yet only c comes back: a saved array replaces the one
		// below it instead of adding to it.
		EXPECT_EQ(GConfig->GetArray(Section, TEXT("Streams"), Streams, GEngineIni), 1);
		EXPECT_EQ(ToUtf8(Streams[0]), "c");
		// Scale is not in the saved file, so this read shows that the project default still lies
		// beneath the saved layer.
		EXPECT_TRUE(GConfig->GetFloat(Section, TEXT("Scale"), Scale, GEngineIni));

		// The temporary project is about to be deleted, so the global state must stop pointing at
		// it before later tests run.
		FPaths::SetProjectFilePath(FString());
		FConfigCacheIni::InitializeConfigSystem();
	}
} // namespace
