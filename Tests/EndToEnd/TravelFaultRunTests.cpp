// The demo node when the server asks for a scene whose level cannot be loaded. With the maps scene selector: a map file
// with a mistake in it, and a map that does not exist; each frame of such a scene asks the engine to travel, the
// travel fails and says why, and the running map stays as it was. With the demo's streaming levels: a sub-level file
// with a mistake, which fails once when the map starts and is asked for again on every frame of its scene. Either
// way nothing of the bad level is loaded, the scene's values are not written, and every frame is still rendered and
// sent, carrying the last values that were written.

#include "DemoRun.h"

#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

using namespace PivoraTest;

namespace
{
	// Its first actor is a good channel camera; the second names a class that does not exist.
	const char* const BrokenMap = R"({
	"actors": [
		{ "class": "CameraActor", "name": "MainCam", "location": [0, 0, 5000],
		  "components": [ { "class": "/Script/Pivora.PivoraChannelDefinition", "name": "Channel" } ] },
		{ "class": "Actor", "name": "Crate", "components": [ { "class": "/Script/Foo.Bar", "name": "Box" } ] }
	]
})";

	/** The demo's published schema with two more scenes, whose maps are Broken and Nowhere. */
	std::string SchemaWithBadScenes()
	{
		VantrixServer::FJson Schema;
		std::string Error;
		EXPECT_TRUE(VantrixServer::ParseJson(ReadTextFile(DemoDir() / "Shows" / "demo-schema.json"), Schema, Error))
		    << Error;
		const VantrixServer::FJson& Main = Schema.Find("scenes")->Items().front();
		return R"({ "channels": )" + VantrixServer::WriteJson(*Schema.Find("channels")) + R"(, "scenes": [)" +
		       VantrixServer::WriteJson(Main) +
		       R"(, { "name": "Broken", "parameters": [] }, { "name": "Nowhere", "parameters": [] } ] })";
	}

	/** A copy of the demo and a run of 16 frames of the streams show on it, with the show's scene spans replaced by
	 * Scenes, and the show's schema by Schema when it is not empty. */
	class TravelFaultRunTest : public ::testing::Test
	{
	protected:
		FProcessResult RunScenes(const std::string& Scenes, const std::string& Schema = "")
		{
			const FTempMachine Machine(Temp.Path() / "machine");
			InstallStandInLibrary(Machine);
			std::string Show = ShowText(PIVORA_STREAMS_SHOW, {{"\"length\": 30", "\"length\": 16"}});
			// The schema is stored for the copy, which is the project that plays it.
			Show = std::regex_replace(Show, std::regex(R"("project": "[^"]*")"),
			                          "\"project\": \"" + Project.string() + "\"");
			if (!Schema.empty())
			{
				Temp.WriteFile("schema.json", Schema);
				Show = std::regex_replace(Show, std::regex(R"("schema": "[^"]*")"), R"("schema": "schema.json")");
			}
			Show = std::regex_replace(Show, std::regex(R"("scenes": \[[^\]]*\])"), "\"scenes\": " + Scenes);
			const std::filesystem::path ShowFile = Temp.WriteFile("show.json", Show);
			return RunProcess(PivoraHostProgram(),
			                  {Project.string(), "-game", "-frames=16", "-machine=" + Machine.Root().string(),
			                   "-dc_cfg=" + (ProjectDir / "Config" / "nDisplay" / "pivora.json").string()},
			                  {{"PIVORA_SHOW", ShowFile.string()},
			                   {"PIVORA_NODE", "clean"},
			                   {"PIVORA_OUTPUT", (Temp.Path() / "output").string()},
			                   {"PIVORA_STORE", (Temp.Path() / "store").string()}});
		}

		/** Every one of the 16 frames reached the library on every stream with the camera it was given; the images
		 * of MarkerBehind frames carry an older marker. */
		void ExpectEveryFrameSent(double MarkerBehind) const
		{
			const FNodeSummary Summary(Temp.Path() / "output");
			ASSERT_EQ(Summary.Error(), "");
			EXPECT_EQ(Summary.Number("framesServed"), 16);
			for (const char* Stream : {"main", "wide_left", "wide_right"})
			{
				SCOPED_TRACE(Stream);
				EXPECT_EQ(Summary.StreamNumber(Stream, "received"), 16);
				EXPECT_EQ(Summary.StreamNumber(Stream, "dropped"), 0);
				EXPECT_EQ(Summary.PairingErrors(Stream, "record"), 0);
				EXPECT_EQ(Summary.PairingErrors(Stream, "markerBehind"), MarkerBehind);
				EXPECT_EQ(Summary.PairingErrors(Stream, "markerAhead"), 0);
				EXPECT_EQ(Summary.PairingErrors(Stream, "markerUnreadable"), 0);
			}
		}

		FTempDirectory Temp;
		const std::filesystem::path Project = CopyDemo(Temp.Path() / "source");
		const std::filesystem::path ProjectDir = Project.parent_path();
	};

	TEST_F(TravelFaultRunTest, AMapThatCannotBeOpenedLeavesTheRunningMapAsItWasAndEveryFrameSent)
	{
		const std::filesystem::path Ini = ProjectDir / "Config" / "DefaultEngine.ini";
		WriteTextFile(Ini, std::regex_replace(ReadTextFile(Ini), std::regex("SceneSelector=StreamingLevels"),
		                                      "SceneSelector=Maps"));
		WriteTextFile(ProjectDir / "Content" / "Maps" / "Broken.umap", BrokenMap);
		// Frames 4 to 6 ask for Broken and 10 to 12 for Nowhere; the others for Main, the running map.
		const FProcessResult Run =
		    RunScenes(R"([ { "from": 0, "scene": 0 }, { "from": 4, "scene": 1 }, { "from": 7, "scene": 0 },
		                   { "from": 10, "scene": 2 }, { "from": 13, "scene": 0 } ])",
		              SchemaWithBadScenes());

		// A failed travel is the engine's to report; the run goes on.
		ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
		EXPECT_NE(Run.Output.find("LogPivora: Using the 'maps' scene selector"), std::string::npos) << Run.Output;
		EXPECT_EQ(CountOf(Run.Output, "LogEngine: Error: Travel to 'Broken' failed: Maps/Broken.umap: "
		                              "actors[1].components[0].class: unknown class /Script/Foo.Bar\n"),
		          3u)
		    << Run.Output;
		EXPECT_EQ(CountOf(Run.Output, "LogEngine: Error: Travel to 'Nowhere' failed: The map 'Nowhere' does not "
		                              "exist.\n"),
		          3u)
		    << Run.Output;
		// Nothing else failed: the library's report of the frames that carry an older marker aside.
		EXPECT_EQ(CountOf(Run.Output, ": Error: "), 6u + CountOf(Run.Output, " carries the marker of code "))
		    << Run.Output;
		// Main is validated once and its camera copies are made once: the running map never made way.
		EXPECT_EQ(CountOf(Run.Output, "LogPivora: Validating schema for Main with "), 1u) << Run.Output;
		EXPECT_EQ(CountOf(Run.Output, "currently mapped to camera"), 3u) << Run.Output;

		// The camera of every frame is the server's; the image of a frame whose scene did not open carries the marker
		// of the last frame whose values were written.
		ExpectEveryFrameSent(6);
	}

	TEST_F(TravelFaultRunTest, ASubLevelThatCannotBeLoadedIsAskedForOnEveryFrameOfItsSceneAndNothingElseChanges)
	{
		// Main streams Desert in at start; frames 4 to 6 ask for Desert, 10 on for Forest.
		const std::filesystem::path Desert = ProjectDir / "Content" / "Maps" / "Desert.umap";
		WriteTextFile(Desert, std::regex_replace(ReadTextFile(Desert), std::regex("\"actors\""), "\"actorz\""));
		const FProcessResult Run = RunScenes(
		    R"([ { "from": 0, "scene": 0 }, { "from": 4, "scene": 2 }, { "from": 7, "scene": 0 }, { "from": 10, "scene": 1 } ])");

		ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
		// The engine tries a level that failed to load once; the plugin asks for it on every frame of its scene.
		const std::string Failed = "LogStreaming: Error: Couldn't load streaming level /Game/Maps/Desert: "
		                           "Maps/Desert.umap: actorz: unknown field (expected one of: actors, blueprint, "
		                           "subLevels)\n";
		EXPECT_EQ(CountOf(Run.Output, Failed), 1u) << Run.Output;
		EXPECT_EQ(CountOf(Run.Output, "LogPivora: Skipping validation of unloaded streaming level Desert\n"), 3u)
		    << Run.Output;
		EXPECT_EQ(CountOf(Run.Output, "LogPivora: Loading level /Game/Maps/Desert\n"), 3u) << Run.Output;
		EXPECT_EQ(CountOf(Run.Output, ": Error: "), 1u + CountOf(Run.Output, " carries the marker of code "))
		    << Run.Output;
		ExpectEveryFrameSent(3);
	}
} // namespace
