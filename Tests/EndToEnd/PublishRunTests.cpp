// The demo published by its editor and played from what it published: pivora-host -editor saves the demo's main map
// on a copy of the project, which regenerates its level caches and the schema through the stand-in library's store;
// the schema must be the demo's Shows/demo-schema.json (which the other shows carry), and a node of the copy then
// plays the streams show from the published schema alone, every frame paired.

#include "DemoRun.h"
#include "ServerJson.h"

#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace PivoraTest;
using VantrixServer::FJson;

namespace
{
	const FJson* Member(const FJson& Object, const char* Name)
	{
		const FJson* Found = Object.Find(Name);
		EXPECT_NE(Found, nullptr) << Name;
		return Found;
	}

	/** Every scene, parameter and channel of the two schemas alike; numbers as the schema's single-precision floats. */
	void ExpectSameSchema(const FJson& Published, const FJson& Expected)
	{
		EXPECT_EQ(WriteJson(*Member(Published, "channels")), WriteJson(*Member(Expected, "channels")));
		const FJson& Scenes = *Member(Published, "scenes");
		const FJson& ExpectedScenes = *Member(Expected, "scenes");
		ASSERT_EQ(Scenes.Items().size(), ExpectedScenes.Items().size());
		for (size_t Scene = 0; Scene < Scenes.Items().size(); ++Scene)
		{
			const FJson& A = Scenes.Items()[Scene];
			const FJson& B = ExpectedScenes.Items()[Scene];
			SCOPED_TRACE(Member(B, "name")->AsString());
			EXPECT_EQ(Member(A, "name")->AsString(), Member(B, "name")->AsString());
			const FJson& Parameters = *Member(A, "parameters");
			const FJson& ExpectedParameters = *Member(B, "parameters");
			ASSERT_EQ(Parameters.Items().size(), ExpectedParameters.Items().size());
			for (size_t Index = 0; Index < Parameters.Items().size(); ++Index)
			{
				const FJson& P = Parameters.Items()[Index];
				const FJson& Q = ExpectedParameters.Items()[Index];
				SCOPED_TRACE(Member(Q, "key")->AsString());
				for (const char* Text : {"group", "displayName", "key"})
				{
					EXPECT_EQ(Member(P, Text)->AsString(), Member(Q, Text)->AsString()) << Text;
				}
				for (const char* Number : {"min", "max", "step", "default"})
				{
					EXPECT_EQ(float(Member(P, Number)->AsNumber()), float(Member(Q, Number)->AsNumber())) << Number;
				}
				EXPECT_EQ(WriteJson(*Member(P, "options")), WriteJson(*Member(Q, "options")));
			}
		}
	}

	TEST(PublishRun, TheEditorPublishesTheDemosSchemaAndANodePlaysFromIt)
	{
		FTempDirectory Temp;
		const FTempMachine Machine(Temp.Path() / "machine");
		Machine.InstallLibrary("C:\\Server\\bin\\vantrixpivora.dll", VANTRIX_LIBRARY_PATH);
		Machine.WriteInstallation("C:\\Server\\bin\\server.exe");
		const std::filesystem::path Project = CopyDemo(Temp.Path() / "source");
		const std::filesystem::path Store = Temp.Path() / "store";
		const std::filesystem::path Script = Temp.WriteFile("publish.txt", "SaveMap\n");

		// The copy's own demo show carries no schema: all the store holds is what the editor saves.
		const FProcessResult Editor = RunProcess(
		    PivoraHostProgram(),
		    {Project.string(), "-editor", "-EditorScript=" + Script.string(), "-machine=" + Machine.Root().string()},
		    {{"PIVORA_SHOW", (Project.parent_path() / "Shows" / "demo.json").string()},
		     {"PIVORA_NODE", "node_main"},
		     {"PIVORA_OUTPUT", (Temp.Path() / "editor").string()},
		     {"PIVORA_STORE", Store.string()}});
		ASSERT_EQ(Editor.ExitCode, 0) << Editor.Output;
		for (const char* Scene : {"Main", "Forest", "Desert"})
		{
			EXPECT_NE(Editor.Output.find(std::string("LogPivoraEditor: Generated schema for scene: ") + Scene),
			          std::string::npos)
			    << Editor.Output;
		}
		const std::filesystem::path Caches =
		    Temp.Path() / "source" / "Plugins" / "TolvaneUEPivora" / "Content" / "Cache";
		for (const char* Level : {"Main", "Forest", "Desert", "Stage"})
		{
			EXPECT_TRUE(std::filesystem::exists(Caches / "Game" / "Maps" / (std::string(Level) + ".uasset"))) << Level;
		}

		ASSERT_TRUE(std::filesystem::is_directory(Store));
		std::vector<std::filesystem::path> Saved;
		for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Store))
		{
			Saved.push_back(Entry.path());
		}
		ASSERT_EQ(Saved.size(), 1u);
		FJson Published;
		FJson Expected;
		std::string Error;
		ASSERT_TRUE(VantrixServer::ParseJson(ReadTextFile(Saved.front()), Published, Error)) << Error;
		ASSERT_TRUE(VantrixServer::ParseJson(ReadTextFile(DemoDir() / "Shows" / "demo-schema.json"), Expected, Error))
		    << Error;
		EXPECT_EQ(Member(Published, "project")->AsString(), Project.string());
		ExpectSameSchema(Published, Expected);

		// The copy's node finds the published schema for its project and validates it against its levels (the streams
		// show's own schema is stored for the source tree's project, not for the copy).
		const std::filesystem::path Output = Temp.Path() / "game";
		const FProcessResult Node =
		    RunProcess(PivoraHostProgram(),
		               {Project.string(), "-game", "-frames=12", "-machine=" + Machine.Root().string(),
		                "-dc_cfg=" + (Project.parent_path() / "Config" / "nDisplay" / "pivora.json").string()},
		               {{"PIVORA_SHOW", PIVORA_STREAMS_SHOW},
		                {"PIVORA_NODE", "clean"},
		                {"PIVORA_OUTPUT", Output.string()},
		                {"PIVORA_STORE", Store.string()}});
		ASSERT_EQ(Node.ExitCode, 0) << Node.Output;
		EXPECT_EQ(Node.Output.find("Unable to load schema"), std::string::npos) << Node.Output;
		FJson Summary;
		ASSERT_TRUE(VantrixServer::ParseJson(ReadTextFile(Output / "summary.json"), Summary, Error)) << Error;
		const FJson& Main = *Member(*Member(Summary, "streams"), "main");
		EXPECT_EQ(Member(Main, "markersChecked")->AsNumber(), 12);
		EXPECT_EQ(Member(Main, "pairingErrors")->AsNumber(), 0);
	}

	TEST(PublishRun, WithoutTheLibraryTheEditorTouchesNoCache)
	{
		FTempDirectory Temp;
		const FTempMachine Machine(Temp.Path() / "machine");
		const std::filesystem::path Project = CopyDemo(Temp.Path() / "source");
		const std::filesystem::path Script = Temp.WriteFile("publish.txt", "SaveMap\n");

		const FProcessResult Editor =
		    RunProcess(PivoraHostProgram(), {Project.string(), "-editor", "-EditorScript=" + Script.string(),
		                                     "-machine=" + Machine.Root().string()});
		ASSERT_EQ(Editor.ExitCode, 0) << Editor.Output;
		EXPECT_NE(Editor.Output.find("LogPivoraEditor: Warning: PivoraLink unavailable, skipped GenerateAssetMetadata"),
		          std::string::npos)
		    << Editor.Output;
		EXPECT_FALSE(
		    std::filesystem::exists(Temp.Path() / "source" / "Plugins" / "TolvaneUEPivora" / "Content" / "Cache"));
	}
} // namespace
