/*
 * Builds one small project on disk for the whole test program and gives the fixtures that load the
 * nDisplay module and run a game on that project's maps. The project is written before the first
 * test and shared by all of them, while the cluster configuration is written per test and reaches
 * the module through the command line. A game test loads the module first, then starts the engine
 * on a map, draws with DrawViewports and may travel to another map. Tearing down goes the other
 * way: the game ends before the module is unloaded.
 */
#include "DisplayClusterTestCluster.h"

#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "IDisplayCluster.h"
#include "LaunchEngineLoop.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "RenderingThread.h"
#include "SceneInterface.h"
#include "TestSupport/ProjectFolder.h"
#include "UObject/Package.h"

#include <memory>

namespace DisplayClusterTest
{
	namespace
	{
		/** Studio: two cameras and a box; Hall: a camera of the same name elsewhere. */
		const char* const StudioMap = R"({
	"actors": [
		{ "class": "CameraActor", "name": "CamLeft", "location": [0, -500, 100], "rotation": [0, 90, 0],
		  "camera": { "fieldOfView": 60 } },
		{ "class": "CineCameraActor", "name": "CamRight", "location": [500, 0, 100], "rotation": [0, 180, 0],
		  "camera": { "sensorWidth": 36, "sensorHeight": 20.25, "focalLength": 35 } },
		{ "class": "Actor", "name": "Crate", "box": { "extent": [50, 50, 50], "color": [255, 0, 0] } }
	]
})";
		// Its CamLeft stands at (0, 0, 900) looking straight down, while Studio's stands at (0,
		// -500, 100), so a camera kept from the old world after a travel shows up by its position.
		const char* const HallMap = R"({
	"actors": [
		{ "class": "CameraActor", "name": "CamLeft", "location": [0, 0, 900], "rotation": [-90, 0, 0],
		  "camera": { "fieldOfView": 90 } }
	]
})";

		/** Shapes, all unlit: a small red box at the origin in front of a large green one along +X, a blue box to its
		 * right (+Y) and a yellow one above it (+Z). */
		const char* const ShapesMap = R"({
	"actors": [
		{ "class": "Actor", "name": "Near", "box": { "extent": [100, 100, 100], "color": [255, 0, 0], "unlit": true } },
		{ "class": "Actor", "name": "Far", "location": [600, 0, 0],
		  "box": { "extent": [300, 300, 300], "color": [0, 255, 0], "unlit": true } },
		{ "class": "Actor", "name": "Right", "location": [0, 250, 0],
		  "box": { "extent": [50, 50, 50], "color": [0, 0, 255], "unlit": true } },
		{ "class": "Actor", "name": "Above", "location": [0, 0, 250],
		  "box": { "extent": [50, 50, 50], "color": [255, 255, 0], "unlit": true } }
	]
})";
		/** Haze: a lit white box in thick blue fog. */
		const char* const HazeMap = R"({
	"actors": [
		{ "class": "Actor", "name": "Lamp", "box": { "extent": [100, 100, 100], "color": [255, 255, 255] } },
		{ "class": "ExponentialHeightFog", "name": "Haze", "location": [0, 0, 0],
		  "components": [ { "name": "HeightFogComponent",
		                    "properties": { "FogDensity": 5, "FogInscatteringColor": [0, 0, 1, 1] } } ] }
	]
})";

		/** Marked: camera Cam at (-500, 0, 0) looking along +X carries the unlit plane Marker 20 units ahead, drawn
		 * after tonemapping, across the view from 0.1 to 0.5 of the distance above the axis, coloured by the collection
		 * parameter FrameMarker that the level blueprint drives from its FColor variable FrameMarker; behind it a grey
		 * wall, in the light haze of the demo's main level. */
		const char* const MarkedMap = R"({
	"blueprint": {
		"variables": [ { "name": "FrameMarker", "type": "FColor", "instanceEditable": true } ],
		"drive": [ { "variable": "FrameMarker", "target": "/Game/Materials/MPC_Show", "property": "parameter", "parameter": "FrameMarker" } ]
	},
	"actors": [
		{
			"class": "CameraActor", "name": "Cam", "location": [-500, 0, 0],
			"components": [
				{ "class": "PlaneComponent", "name": "Marker", "attachTo": "CameraComponent", "location": [20, 0, 6], "rotation": [90, 0, 0],
				  "properties": { "PlaneExtent": [4, 200], "bUnlit": true, "bAfterTonemapping": true,
				                  "ColorCollection": "/Game/Materials/MPC_Show", "ColorParameter": "FrameMarker" } }
			]
		},
		{ "class": "Actor", "name": "Wall", "location": [300, 0, 0], "box": { "extent": [10, 2000, 2000], "color": [128, 128, 128] } },
		{ "class": "ExponentialHeightFog", "name": "Haze", "location": [0, 0, 0],
		  "components": [ { "name": "HeightFogComponent",
		                    "properties": { "FogDensity": 0.01, "FogInscatteringColor": [0.55, 0.6, 0.7, 1] } } ] }
	]
})";
		// The material parameter collection that MarkedMap names as /Game/Materials/MPC_Show. The
		// file's place under Content and the parameter name FrameMarker must match the map. The
		// default is opaque black, so any other marker colour must have been driven in.
		const char* const ShowCollection = R"({ "Objects": [ {
	"Class": "/Script/Engine.MaterialParameterCollection", "Name": "MPC_Show", "Outer": "", "Flags": ["Public", "Standalone"],
	"Properties": { "VectorParameters": [ { "ParameterName": "FrameMarker", "DefaultValue": { "R": 0, "G": 0, "B": 0, "A": 1 } } ] }
} ] })";

		// Empty until the environment's SetUp has run, so it must not be read while static objects
		// are being initialised.
		std::filesystem::path GProjectDir;

		// Registered below during static initialisation; GoogleTest then owns it, calls SetUp once
		// before the first test and TearDown after the last.
		class FProjectEnvironment : public ::testing::Environment
		{
		public:
			virtual void SetUp() override
			{
				Project = std::make_unique<PivoraTest::FTempDirectory>();
				GProjectDir = Project->Path();
				Project->WriteFile(
				    "Cluster.uproject",
				    "{\n\t\"FileVersion\": 3,\n\t\"EngineAssociation\": \"4.26\",\n\t\"Modules\": []\n}\n");
				Project->WriteFile("Config/DefaultEngine.ini",
				                   "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Studio\n");
				Project->WriteFile("Content/Maps/Studio.umap", StudioMap);
				Project->WriteFile("Content/Maps/Hall.umap", HallMap);
				Project->WriteFile("Content/Maps/Shapes.umap", ShapesMap);
				Project->WriteFile("Content/Maps/Haze.umap", HazeMap);
				Project->WriteFile("Content/Maps/Marked.umap", MarkedMap);
				Project->WriteFile("Content/Materials/MPC_Show.uasset", ShowCollection);
				// Comes last, so the settings and maps are on disk by the time the folder becomes
				// the current project.
				PivoraTest::UseProjectFolder(GProjectDir / "Cluster.uproject");
			}

			virtual void TearDown() override { Project.reset(); }

		private:
			std::unique_ptr<PivoraTest::FTempDirectory> Project;
		};

		::testing::Environment* const GEnvironment = ::testing::AddGlobalTestEnvironment(new FProjectEnvironment());
	} // namespace

	// Viewports is the inside of the "viewports" object: results of Viewport joined with commas,
	// or nothing. Ports and time-outs are left out, so the defaults apply. The single node is also
	// the masterNode, so no follower is needed.
	std::string OneNodeConfig(const std::string& Viewports, FIntPoint WindowSize)
	{
		return R"({ "nDisplay": { "version": "4.27", "cluster": {
	"masterNode": { "id": "node_main" },
	"nodes": { "node_main": { "host": "127.0.0.1", "window": { "x": 0, "y": 0, "w": )" +
		       std::to_string(WindowSize.X) + R"(, "h": )" + std::to_string(WindowSize.Y) + R"( },
		"viewports": { )" +
		       Viewports + R"( } } } } } })";
	}

	// Gives one member for OneNodeConfig, without a trailing comma. ParametersJson holds bare
	// members such as "camera": "CamLeft", and an empty string gives an empty object. Nothing is
	// escaped, so quotes in Id or Type would break the JSON.
	std::string Viewport(const std::string& Id, int32 X, int32 Y, int32 W, int32 H, const std::string& Type,
	                     const std::string& ParametersJson)
	{
		return "\"" + Id + "\": { \"region\": { \"x\": " + std::to_string(X) + ", \"y\": " + std::to_string(Y) +
		       ", \"w\": " + std::to_string(W) + ", \"h\": " + std::to_string(H) +
		       " }, \"projectionPolicy\": { \"type\": \"" + Type + "\", \"parameters\": { " + ParametersJson + " } } }";
	}

	const std::filesystem::path& ProjectDir()
	{
		return GProjectDir;
	}

	// The test's own thread takes the role of the game thread, and it must do so before a module
	// or an engine is started on it.
	void FModuleTest::SetUp()
	{
		SetCurrentThreadAsGameThread();
	}

	// The command line has to be set before the load, because the module reads -dc_cfg and
	// -dc_node as it starts. Gives null when the module refuses to load, which the tests of bad
	// configurations rely on.
	IDisplayCluster* FModuleTest::TryLoad(const FString& CommandLine)
	{
		FCommandLine::Set(*CommandLine);
		return static_cast<IDisplayCluster*>(FModuleManager::Get().LoadModule(IDisplayCluster::ModuleName));
	}

	// For tests that need the module: a failed load counts as a test failure here. A test that
	// expects a refusal calls TryLoad instead.
	IDisplayCluster& FModuleTest::Load(const FString& CommandLine)
	{
		IDisplayCluster* Module = TryLoad(CommandLine);
		EXPECT_NE(Module, nullptr);
		return IDisplayCluster::Get();
	}

	// Overwrites the configuration of an earlier call in the same test. The file name must be the
	// one ConfigPath() gives.
	IDisplayCluster& FModuleTest::LoadWithConfig(const std::string& Json, const std::string& NodeId)
	{
		Temp.WriteFile("cluster.ndisplay", Json);
		return Load(PivoraTest::FromUtf8("-dc_cfg=" + ConfigPath().string() + " -dc_node=" + NodeId));
	}

	// Clears the command line as well, so the next test does not start with this one's
	// configuration and node.
	void FModuleTest::TearDown()
	{
		FModuleManager::Get().UnloadModule(IDisplayCluster::ModuleName);
		FCommandLine::Set(TEXT(""));
	}

	// The module must be loaded before this if the game is to use it. Init comes before Travel,
	// which needs the engine's world context. Gives null when the map does not load.
	UWorld* FGameTest::StartGame(const FString& Map)
	{
		Engine = NewObject<UGameEngine>(GetTransientPackage());
		Engine->Init(nullptr);
		return Travel(Map);
	}

	UWorld* FGameTest::Travel(const FString& Map)
	{
		FWorldContext* Context = Engine->GetWorldContextFromWorld(Engine->GetGameWorld());
		for (const FWorldContext& Candidate : Engine->GetWorldContexts())
		{
			// A context of type Game takes precedence over the one found through the game world,
			// so a context whose world is not loaded yet is found too. The list is handed out as
			// const but LoadMap changes the context, hence the cast.
			Context = Candidate.WorldType == EWorldType::Game ? const_cast<FWorldContext*>(&Candidate) : Context;
		}
		FString Error;
		// Without a context LoadMap is not called, and the failure is reported with an empty
		// Error.
		const bool bLoaded = Context && Engine->LoadMap(*Context, Map, Error);
		EXPECT_TRUE(bLoaded) << PivoraTest::ToUtf8(Error);
		// LoadMap replaces the context's world, so the new one is read afterwards; pointers to the
		// old world must not be used any more.
		return bLoaded ? Context->World() : nullptr;
	}

	void FGameTest::EndGame()
	{
		// Makes a second call harmless: a test may end its game early, and TearDown still calls
		// this.
		if (Engine)
		{
			Engine->PreExit();
			Engine = nullptr;
		}
	}

	void FGameTest::DrawViewports()
	{
		// As the engine loop does after the world tick: the scene's copy first, then the viewport draw, where
		// nDisplay calculates its views and the game viewport client draws them.
		FSceneInterface::SendWorldSnapshots(GFrameCounter);
		// Uses a fixed step of 1/30 second, so results do not depend on how fast the test runs. It
		// must come before the redraw, which draws the views calculated here.
		FEngineLoop::OnViewportDraw().Broadcast(1.0f / 30.0f);
		// Without a running engine only the snapshot and the broadcast happen.
		if (Engine)
		{
			Engine->RedrawViewports();
		}
		// Waits for the rendering thread, so a test may look at what was drawn as soon as this
		// returns.
		FlushRenderingCommands();
	}

	void FGameTest::TearDown()
	{
		// The game must end while the module is still loaded, since the base class unloads it
		// next.
		EndGame();
		FModuleTest::TearDown();
	}
} // namespace DisplayClusterTest
