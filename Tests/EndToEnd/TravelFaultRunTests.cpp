// The demo node with the maps scene selector when the server asks for a scene whose map cannot be opened: a map file
// with a mistake in it, and a map that does not exist. Each frame of such a scene asks the engine to travel, the
// travel fails and says why, and the running map stays as it was: nothing of the bad map is loaded, the scene's
// values are not written, and every frame is still rendered and sent, carrying the last values that were written.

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

	TEST(TravelFaultRun, AMapThatCannotBeOpenedLeavesTheRunningMapAsItWasAndEveryFrameSent)
	{
		FTempDirectory Temp;
		const FTempMachine Machine(Temp.Path() / "machine");
		InstallStandInLibrary(Machine);
		const std::filesystem::path Project = CopyDemo(Temp.Path() / "source");
		const std::filesystem::path ProjectDir = Project.parent_path();
		const std::filesystem::path Ini = ProjectDir / "Config" / "DefaultEngine.ini";
		WriteTextFile(Ini, std::regex_replace(ReadTextFile(Ini), std::regex("SceneSelector=StreamingLevels"),
		                                      "SceneSelector=Maps"));
		WriteTextFile(ProjectDir / "Content" / "Maps" / "Broken.umap", BrokenMap);
		Temp.WriteFile("schema.json", SchemaWithBadScenes());
		// Frames 4 to 6 ask for Broken and 10 to 12 for Nowhere; the others for Main, the running map.
		std::string Show = ShowText(PIVORA_STREAMS_SHOW, {{"\"length\": 30", "\"length\": 16"}});
		Show =
		    std::regex_replace(Show, std::regex(R"("project": "[^"]*")"), "\"project\": \"" + Project.string() + "\"");
		Show = std::regex_replace(Show, std::regex(R"("schema": "[^"]*")"), R"("schema": "schema.json")");
		Show = std::regex_replace(Show, std::regex(R"("scenes": \[[^\]]*\])"),
		                          R"("scenes": [ { "from": 0, "scene": 0 }, { "from": 4, "scene": 1 },
		                              { "from": 7, "scene": 0 }, { "from": 10, "scene": 2 }, { "from": 13, "scene": 0 } ])");
		const std::filesystem::path ShowFile = Temp.WriteFile("show.json", Show);
		const std::filesystem::path Output = Temp.Path() / "output";

		const FProcessResult Run =
		    RunProcess(PivoraHostProgram(),
		               {Project.string(), "-game", "-frames=16", "-machine=" + Machine.Root().string(),
		                "-dc_cfg=" + (ProjectDir / "Config" / "nDisplay" / "pivora.json").string()},
		               {{"PIVORA_SHOW", ShowFile.string()},
		                {"PIVORA_NODE", "clean"},
		                {"PIVORA_OUTPUT", Output.string()},
		                {"PIVORA_STORE", (Temp.Path() / "store").string()}});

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

		const FNodeSummary Summary(Output);
		ASSERT_EQ(Summary.Error(), "");
		EXPECT_EQ(Summary.Number("framesServed"), 16);
		for (const char* Stream : {"main", "wide_left", "wide_right"})
		{
			SCOPED_TRACE(Stream);
			EXPECT_EQ(Summary.StreamNumber(Stream, "received"), 16);
			EXPECT_EQ(Summary.StreamNumber(Stream, "dropped"), 0);
			// The camera of every frame is the server's; the marker of a frame whose scene did not open is that of
			// the last frame whose values were written.
			EXPECT_EQ(Summary.PairingErrors(Stream, "record"), 0);
			EXPECT_EQ(Summary.PairingErrors(Stream, "markerBehind"), 6);
			EXPECT_EQ(Summary.PairingErrors(Stream, "markerAhead"), 0);
			EXPECT_EQ(Summary.PairingErrors(Stream, "markerUnreadable"), 0);
		}
	}
} // namespace
