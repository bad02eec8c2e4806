// The module "Pivora" started and stopped in this process through the engine's module manager, on a
// project and machine folder of each test's own: the status it shows in each state, the order in
// which it meets nDisplay, that no engine event reaches it once it is gone, and that it starts again
// after a shutdown.

#include "Pivora.h"
#include "PivoraLink.h"
#include "PivoraLog.h"
#include "PivoraMonitor.h"
#include "PivoraSceneSelector.h"
#include "PivoraStatus.h"

#include "TestSupport/LibraryDoubles.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TestEngine.h"

#include "IDisplayCluster.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/CoreDelegates.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Render/IDisplayClusterRenderManager.h"
#include "ShaderCore.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <optional>

using namespace PivoraTest;

namespace
{
	const TCHAR* const PivoraModule = TEXT("Pivora");
	const TCHAR* const DisplayClusterModule = TEXT("DisplayCluster");

	// A project and machine of the test's own; with an initialise result the recording double is the
	// installed library and answers pv_initialise with it, without one no library is installed.
	class ModuleStartupTest : public ::testing::Test
	{
	protected:
		void Prepare(std::optional<int> InitialiseResult)
		{
			if (InitialiseResult.has_value())
			{
				Answer =
				    std::make_unique<FScopedEnvironment>("PIVORA_DOUBLE_INITIALISE", std::to_string(*InitialiseResult));
			}
			else
			{
				std::filesystem::remove(Installation.Machine.Root() / "HKEY_CURRENT_USER.reg");
			}
			Installation.Use();
		}

		static bool HasPolicyFactory()
		{
			IDisplayClusterRenderManager* RenderManager = IDisplayCluster::Get().GetRenderMgr();
			return RenderManager != nullptr && RenderManager->GetProjectionPolicyFactory(TEXT("pivora")).IsValid();
		}

		std::size_t Count(ELogVerbosity::Type Verbosity, const std::string& Text) const
		{
			return Log.Count("LogPivora", Verbosity, Text);
		}

		FTempDirectory Temp;
		FLibraryInstallation Installation{Temp.Path()};
		std::unique_ptr<FScopedEnvironment> Answer;
		FLogCapture Log;
	};

	struct FStateCase
	{
		const char* Name;
		std::optional<int> InitialiseResult;
		std::string OutputText;
		FLinearColor OutputColor;
		std::string InputText;
		FLinearColor InputColor;
	};

	void PrintTo(const FStateCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	class ModuleStateTest : public ModuleStartupTest, public ::testing::WithParamInterface<FStateCase>
	{
	};

	TEST_P(ModuleStateTest, StatusShowsTheState)
	{
		Prepare(GetParam().InitialiseResult);
		ASSERT_NE(FModuleManager::Get().LoadModule(PivoraModule), nullptr);

		const FPivoraStatus& Status = FPivoraStatus::Get();
		EXPECT_EQ(ToUtf8(Status.OutputText), GetParam().OutputText);
		EXPECT_EQ(Status.OutputColor.GetSpecifiedColor(), GetParam().OutputColor);
		EXPECT_EQ(ToUtf8(Status.InputText), GetParam().InputText);
		EXPECT_EQ(Status.InputColor.GetSpecifiedColor(), GetParam().InputColor);
		EXPECT_TRUE(Status.bDirty);
		EXPECT_TRUE(AllShaderSourceDirectoryMappings().Contains(TEXT("/TolvaneUEPivora")));

		EXPECT_TRUE(FModuleManager::Get().UnloadModule(PivoraModule));
	}

	const FLinearColor Orange(1.0f, 0.5f, 0.0f, 1.0f);
	const FLinearColor Red(1.0f, 0.0f, 0.0f, 1.0f);

	INSTANTIATE_TEST_SUITE_P(
	    States, ModuleStateTest,
	    ::testing::Values(FStateCase{"LibraryMissing", std::nullopt, "Error", Red,
	                                 "Failed to load Pivora DLL - Vantrix not installed?", Red},
	                      FStateCase{"IncompatibleVersion", 12, "Error", Red, "Unsupported Pivora library", Red},
	                      FStateCase{"InitialiseFailed", 3, "Error", Red, "Unable to initialise Pivora library", Red},
	                      FStateCase{"Running", 0, "Initialising stream", Orange, "Waiting for data from Vantrix",
	                                 Orange}),
	    [](const auto& Info) { return std::string(Info.param.Name); });

	// Whether the policy factory is registered, for each state, with nDisplay loaded before or after
	// the module.
	struct FOrderCase
	{
		const char* Name;
		std::optional<int> InitialiseResult;
		bool bDisplayClusterFirst;
		bool bFactoryRegistered;
	};

	void PrintTo(const FOrderCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	class ModuleOrderTest : public ModuleStartupTest, public ::testing::WithParamInterface<FOrderCase>
	{
	};

	TEST_P(ModuleOrderTest, PolicyFactoryMeetsDisplayCluster)
	{
		Prepare(GetParam().InitialiseResult);
		if (GetParam().bDisplayClusterFirst)
		{
			ASSERT_NE(FModuleManager::Get().LoadModule(DisplayClusterModule), nullptr);
		}
		ASSERT_NE(FModuleManager::Get().LoadModule(PivoraModule), nullptr);
		if (!GetParam().bDisplayClusterFirst)
		{
			ASSERT_NE(FModuleManager::Get().LoadModule(DisplayClusterModule), nullptr);
		}

		EXPECT_EQ(HasPolicyFactory(), GetParam().bFactoryRegistered);
		EXPECT_EQ(Count(ELogVerbosity::Log, "Registering <pivora> projection policy factory..."),
		          GetParam().bFactoryRegistered ? 1u : 0u);
		EXPECT_EQ(Count(ELogVerbosity::Warning, "Unexpected module startup order"),
		          GetParam().bDisplayClusterFirst && GetParam().bFactoryRegistered ? 1u : 0u);

		EXPECT_TRUE(FModuleManager::Get().UnloadModule(PivoraModule));
		EXPECT_FALSE(HasPolicyFactory());
	}

	INSTANTIATE_TEST_SUITE_P(Orders, ModuleOrderTest,
	                         ::testing::Values(FOrderCase{"RunningDisplayClusterAfter", 0, false, true},
	                                           FOrderCase{"RunningDisplayClusterFirst", 0, true, true},
	                                           FOrderCase{"MissingDisplayClusterAfter", std::nullopt, false, true},
	                                           FOrderCase{"MissingDisplayClusterFirst", std::nullopt, true, true},
	                                           FOrderCase{"RejectedDisplayClusterAfter", 12, false, false},
	                                           FOrderCase{"RejectedDisplayClusterFirst", 12, true, false}),
	                         [](const auto& Info) { return std::string(Info.param.Name); });

	TEST_F(ModuleStartupTest, ShutdownUnregistersFromDisplayCluster)
	{
		Prepare(0);
		ASSERT_NE(FModuleManager::Get().LoadModule(PivoraModule), nullptr);
		ASSERT_NE(FModuleManager::Get().LoadModule(DisplayClusterModule), nullptr);
		ASSERT_TRUE(HasPolicyFactory());
		// A shutdown that finds no factory to remove says so.
		IDisplayCluster::Get().GetRenderMgr()->UnregisterProjectionPolicyFactory(TEXT("pivora"));

		EXPECT_TRUE(FModuleManager::Get().UnloadModule(PivoraModule));
		EXPECT_EQ(Count(ELogVerbosity::Log, "Shutting down Pivora"), 1u);
		EXPECT_EQ(
		    Count(ELogVerbosity::Warning, "An error occurred during un-registering the <pivora> projection factory"),
		    1u);
		EXPECT_FALSE(PivoraLink::isAvailable());
		EXPECT_EQ(CountCalls(Installation.Record(), "pv_shutdown"), 1u);
	}

	// The module supports dynamic reloading: once shut down, it starts again in the same process and
	// does everything the first startup did, exactly once. Its shader folder stays mapped in between.
	TEST_F(ModuleStartupTest, StartsAgainAfterShutdown)
	{
		Prepare(0);
		const int32 EngineHandlers = FCoreDelegates::OnBeginFrame.GetNumBound();
		const int32 MapHandlers = FCoreUObjectDelegates::PostLoadMapWithWorld.GetNumBound();
		const int32 ModuleHandlers = FModuleManager::Get().OnModulesChanged().GetNumBound();
		ASSERT_NE(FModuleManager::Get().LoadModule(PivoraModule), nullptr);
		ASSERT_TRUE(FModuleManager::Get().UnloadModule(PivoraModule));
		FPivoraStatus::Get().SetOutputStatus(TEXT("stale"), FLinearColor::Black);
		FPivoraStatus::Get().SetInputStatus(TEXT("stale"), FLinearColor::Black);
		Log.Clear();

		const IModuleInterface* Module = FModuleManager::Get().LoadModule(PivoraModule);
		ASSERT_NE(Module, nullptr);
		EXPECT_EQ(Log.Texts("LogPivora", ELogVerbosity::Error), std::vector<std::string>{});
		const FPivoraStatus& Status = FPivoraStatus::Get();
		EXPECT_EQ(ToUtf8(Status.OutputText), "Initialising stream");
		EXPECT_EQ(Status.OutputColor.GetSpecifiedColor(), FLinearColor(1.0f, 0.5f, 0.0f, 1.0f));
		EXPECT_EQ(ToUtf8(Status.InputText), "Waiting for data from Vantrix");
		EXPECT_EQ(Status.InputColor.GetSpecifiedColor(), FLinearColor(1.0f, 0.5f, 0.0f, 1.0f));
		EXPECT_EQ(
		    AllShaderSourceDirectoryMappings().FindRef(TEXT("/TolvaneUEPivora")),
		    FPaths::Combine(IPluginManager::Get().FindPlugin(TEXT("TolvaneUEPivora"))->GetBaseDir(), TEXT("Shaders")));

		EXPECT_TRUE(PivoraLink::isAvailable());
		const std::vector<std::string> Calls = Installation.Record();
		EXPECT_EQ(CountCalls(Calls, "load"), 2u);
		EXPECT_EQ(CountCalls(Calls, "pv_initialise 1 23"), 2u);
		EXPECT_EQ(CountCalls(Calls, "pv_shutdown"), 1u);
		EXPECT_NE(FPivoraMonitorRunnable::Get().Thread, nullptr);

		// Bound once, to the new module object: nothing of the first one is left behind.
		EXPECT_TRUE(FCoreDelegates::OnBeginFrame.IsBoundToObject(Module));
		EXPECT_EQ(FCoreDelegates::OnBeginFrame.GetNumBound(), EngineHandlers + 1);
		EXPECT_EQ(FCoreUObjectDelegates::PostLoadMapWithWorld.GetNumBound(), MapHandlers + 1);
		EXPECT_EQ(FModuleManager::Get().OnModulesChanged().GetNumBound(), ModuleHandlers + 1);
		UE_LOG(LogPivora, Log, TEXT("after the second startup"));
		EXPECT_EQ(CountCalls(Installation.Record(), "pv_logToVantrix after the second startup"), 1u);

		ASSERT_NE(FModuleManager::Get().LoadModule(DisplayClusterModule), nullptr);
		EXPECT_TRUE(HasPolicyFactory());
		EXPECT_EQ(Count(ELogVerbosity::Log, "Registering <pivora> projection policy factory..."), 1u);
		EXPECT_EQ(Count(ELogVerbosity::Warning, "Couldn't register <pivora> projection policy factory"), 0u);
		EXPECT_TRUE(FModuleManager::Get().UnloadModule(PivoraModule));
	}

	// A scene that starts before the engine finished initialising makes the stream pool and the scene
	// selector itself; the end of initialisation then no longer reaches the module, so neither is
	// replaced under the scene that uses them.
	TEST_F(ModuleStartupTest, SchemaLoadedBeforeTheEngineFinishedInitialisingTakesOverItsSteps)
	{
		Prepare(0);
		ASSERT_NE(FModuleManager::Get().LoadModule(PivoraModule), nullptr);
		FPivoraModule& Module = FPivoraModule::Get();
		ASSERT_EQ(Module.m_sceneSelector.Get(), nullptr);
		ASSERT_EQ(Module.m_streamPool.Get(), nullptr);

		Module.LoadSchemas(nullptr);
		EXPECT_NE(Module.m_streamPool.Get(), nullptr);
		const FPivoraSceneSelector* Selector = Module.m_sceneSelector.Get();
		EXPECT_NE(Selector, nullptr);
		EXPECT_EQ(Module.m_World.Get(), nullptr);
		EXPECT_EQ(Count(ELogVerbosity::Log, "Using the 'none' scene selector"), 1u);
		EXPECT_FALSE(FCoreDelegates::OnPostEngineInit.IsBoundToObject(&Module));
		EXPECT_TRUE(FCoreDelegates::OnBeginFrame.IsBoundToObject(&Module));

		FCoreDelegates::OnPostEngineInit.Broadcast();
		EXPECT_EQ(Module.m_sceneSelector.Get(), Selector);
		EXPECT_EQ(Count(ELogVerbosity::Log, "Using the 'none' scene selector"), 1u);
		EXPECT_TRUE(FModuleManager::Get().UnloadModule(PivoraModule));
	}

	// Which engine events the module listens to in each state, and that none reaches it once it is
	// gone: an event that still did would run on a deleted module or register a factory again.
	struct FEventCase
	{
		const char* Name;
		std::optional<int> InitialiseResult;
		bool bFrameHandlersBound;
		bool bWaitsForDisplayCluster;
	};

	void PrintTo(const FEventCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	class ModuleEventTest : public ModuleStartupTest, public ::testing::WithParamInterface<FEventCase>
	{
	protected:
		static void ExpectBindings(const void* Module, bool bFrameHandlers, bool bModulesChanged)
		{
			EXPECT_EQ(FCoreUObjectDelegates::PostLoadMapWithWorld.IsBoundToObject(Module), bFrameHandlers);
			EXPECT_EQ(FCoreDelegates::OnBeginFrame.IsBoundToObject(Module), bFrameHandlers);
			EXPECT_EQ(FCoreDelegates::OnEndFrame.IsBoundToObject(Module), bFrameHandlers);
			EXPECT_EQ(FCoreDelegates::OnPostEngineInit.IsBoundToObject(Module), bFrameHandlers);
			EXPECT_EQ(FModuleManager::Get().OnModulesChanged().IsBoundToObject(Module), bModulesChanged);
		}
	};

	TEST_P(ModuleEventTest, NoEngineEventReachesTheModuleAfterShutdown)
	{
		Prepare(GetParam().InitialiseResult);
		const IModuleInterface* Module = FModuleManager::Get().LoadModule(PivoraModule);
		ASSERT_NE(Module, nullptr);
		ExpectBindings(Module, GetParam().bFrameHandlersBound, GetParam().bWaitsForDisplayCluster);

		ASSERT_TRUE(FModuleManager::Get().UnloadModule(PivoraModule));
		ExpectBindings(Module, false, false);
		const std::size_t RecordedBefore = Installation.Record().size();
		Log.Clear();

		FCoreDelegates::OnPostEngineInit.Broadcast();
		FCoreDelegates::OnBeginFrame.Broadcast();
		FCoreDelegates::OnEndFrame.Broadcast();
		FCoreUObjectDelegates::PostLoadMapWithWorld.Broadcast(nullptr);
		ASSERT_NE(FModuleManager::Get().LoadModule(DisplayClusterModule), nullptr);

		EXPECT_FALSE(HasPolicyFactory());
		EXPECT_EQ(Log.Lines("LogPivora"), std::vector<FCapturedLine>{});
		EXPECT_EQ(Installation.Record().size(), RecordedBefore);
	}

	INSTANTIATE_TEST_SUITE_P(States, ModuleEventTest,
	                         ::testing::Values(FEventCase{"Running", 0, true, true},
	                                           FEventCase{"LibraryMissing", std::nullopt, false, true},
	                                           FEventCase{"Rejected", 12, false, false}),
	                         [](const auto& Info) { return std::string(Info.param.Name); });
} // namespace
