// Project and plugin descriptors, plugin discovery (project plugins, AdditionalPluginDirectories, engine
// plugins), and the modules of enabled plugins loading phase by phase through the module manager.

#include "CoreMinimal.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Projects/ProjectDescriptor.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

using namespace PivoraTest;

namespace
{
	// A project with plugins in its Plugins folder and in two additional folders (one missing), whose
	// modules are the probe modules of bin/modules.
	class PluginTest : public ::testing::Test
	{
	protected:
		// Builds projects and plugins on disk, then checks discovery, enabling and module loading
		// through the plugin and module managers. SetUp writes a project and hands it to
		// UseProject, which sets the process-wide project path and has the plugin manager scan
		// again. Tests that rewrite descriptors repeat the refresh to have them read. The probe
		// modules log their startup and shutdown, and Log collects those lines as proof of order.
		// TearDown unloads the modules and resets the global state. The last tests use the module
		// manager without this fixture.
		void SetUp() override
		{
			Temp.WriteFile("Project/Project.uproject", R"({
				"FileVersion": 3,
				"EngineAssociation": "4.26",
				"Plugins": [ { "Name": "Switched", "Enabled": false } ],
				"AdditionalPluginDirectories": [ "../Extra", "../Missing" ]
			})");
			// The early module is listed last but must start first, so a loader that simply
			// followed the list would be caught.
			Temp.WriteFile("Project/Plugins/Alpha/Alpha.uplugin", R"({
				"FileVersion": 3,
				"VersionName": "1.0",
				"FriendlyName": "Alpha Plugin",
				"CanContainContent": true,
				"Modules": [
					{ "Name": "CoreServicesProbeDefaultA", "Type": "Runtime", "LoadingPhase": "Default" },
					{ "Name": "CoreServicesProbeEditor", "Type": "Editor", "LoadingPhase": "Default" },
					{ "Name": "CoreServicesProbeEarly", "Type": "Runtime", "LoadingPhase": "EarliestPossible" }
				]
			})");
			Temp.WriteFile("Project/Plugins/Alpha/Inner/Hidden.uplugin",
			               "not even JSON: a plugin's own folders are not searched");
			// Group has no descriptor of its own, so the search goes on into it and finds
			// Switched. Alpha has one, so the search stops there and never meets Hidden.
			Temp.WriteFile("Project/Plugins/Group/Switched/Switched.uplugin", R"({ "FileVersion": 3 })");
			// The second module names no loading phase and so falls into Default. The plugin has
			// no CanContainContent either, which reads as false.
			Temp.WriteFile("Extra/Beta/Beta.uplugin", R"({
				"FileVersion": 3,
				"Modules": [
					{ "Name": "CoreServicesProbeConfig", "Type": "Runtime", "LoadingPhase": "PostConfigInit" },
					{ "Name": "CoreServicesProbeDefaultB", "Type": "RuntimeNoCommandlet" }
				]
			})");
			UseProject("Project/Project.uproject");
		}

		// Runs while Temp still exists. The modules go first, then the refresh with no project set
		// makes the manager let go of plugins whose folder is about to be deleted.
		void TearDown() override
		{
			FModuleManager::Get().UnloadModulesAtShutdown();
			GIsEditor = bWasEditor;
			FPaths::SetProjectFilePath(FString());
			IPluginManager::Get().RefreshPluginsList();
		}

		// The two steps belong together: the refresh finds the project through the path just set.
		void UseProject(const std::string& Relative)
		{
			FPaths::SetProjectFilePath(EnginePath(Temp.Path()) / FromUtf8(Relative));
			IPluginManager::Get().RefreshPluginsList();
		}

		std::string Under(const std::string& Relative) const { return (Temp.Path() / Relative).string(); }

		FTempDirectory Temp;
		// A member, so it listens before SetUp runs and also records errors from the first scan.
		FLogCapture Log;
		// Taken when the fixture is built, before a test body can change the flag.
		bool bWasEditor = GIsEditor;
	};

	// Leaving engine plugins out keeps an expected list independent of which of them the host has.
	std::vector<std::string> Names(const TArray<TSharedRef<IPlugin>>& Plugins, bool bWithEngine)
	{
		std::vector<std::string> Result;
		for (const TSharedRef<IPlugin>& Plugin : Plugins)
		{
			if (bWithEngine || Plugin->GetType() != EPluginType::Engine)
			{
				Result.push_back(ToUtf8(Plugin->GetName()));
			}
		}
		return Result;
	}

	// Loads the descriptor directly, without the plugin manager. Additional directories are
	// resolved against the folder of the project file, so ../Extra from Project becomes Extra
	// beside it. Missing stays in the list although no such folder exists.
	TEST_F(PluginTest, ProjectDescriptorResolvesAdditionalPluginDirectories)
	{
		FProjectDescriptor Project;
		FText Reason;
		ASSERT_TRUE(Project.Load(EnginePath(Temp.Path()) / TEXT("Project/Project.uproject"), Reason))
		    << ToUtf8(Reason.ToString());
		EXPECT_EQ(Project.FileVersion, 3);
		EXPECT_EQ(ToUtf8(Project.EngineAssociation), "4.26");
		ASSERT_EQ(Project.Plugins.Num(), 1);
		EXPECT_EQ(ToUtf8(Project.Plugins[0].Name), "Switched");
		EXPECT_FALSE(Project.Plugins[0].bEnabled);
		ASSERT_EQ(Project.GetAdditionalPluginDirectories().Num(), 2);
		EXPECT_EQ(ToUtf8(Project.GetAdditionalPluginDirectories()[0]), Under("Extra"));
		EXPECT_EQ(ToUtf8(Project.GetAdditionalPluginDirectories()[1]), Under("Missing"));
	}

	TEST_F(PluginTest, DiscoveryAndEnabling)
	{
		IPluginManager& Plugins = IPluginManager::Get();
		// The project's Plugins folder comes first, then the additional directories. The module
		// test further down relies on this order as well.
		EXPECT_EQ(Names(Plugins.GetDiscoveredPlugins(), false),
		          (std::vector<std::string>{"Alpha", "Switched", "Beta"}));
		// Alpha and Beta are on without being named by the project; Switched is off because the
		// project says so.
		EXPECT_EQ(Names(Plugins.GetEnabledPlugins(), true), (std::vector<std::string>{"Alpha", "Beta"}))
		    << "engine plugins wait for the project to enable them";

		// The lookup ignores case, but the plugin keeps its name as spelled by its descriptor
		// file.
		const TSharedPtr<IPlugin> Alpha = Plugins.FindPlugin(TEXT("alpha"));
		ASSERT_TRUE(Alpha.IsValid());
		EXPECT_EQ(ToUtf8(Alpha->GetName()), "Alpha");
		EXPECT_EQ(ToUtf8(Alpha->GetFriendlyName()), "Alpha Plugin");
		EXPECT_EQ(ToUtf8(Alpha->GetBaseDir()), Under("Project/Plugins/Alpha"));
		EXPECT_EQ(ToUtf8(Alpha->GetContentDir()), Under("Project/Plugins/Alpha/Content"));
		EXPECT_EQ(ToUtf8(Alpha->GetDescriptorFileName()), Under("Project/Plugins/Alpha/Alpha.uplugin"));
		EXPECT_EQ(ToUtf8(Alpha->GetMountedAssetPath()), "/Alpha/");
		EXPECT_EQ(ToUtf8(Alpha->GetDescriptor().VersionName), "1.0");
		EXPECT_EQ(Alpha->GetDescriptor().Modules.Num(), 3);
		EXPECT_TRUE(Alpha->CanContainContent());
		EXPECT_TRUE(Alpha->IsEnabled());
		EXPECT_EQ(Alpha->GetType(), EPluginType::Project);

		const TSharedPtr<IPlugin> Beta = Plugins.FindPlugin(TEXT("Beta"));
		ASSERT_TRUE(Beta.IsValid());
		EXPECT_TRUE(Beta->IsEnabled());
		// Beta lies outside the project folder but was reached through the project's own list, so
		// it counts as loaded from the project.
		EXPECT_EQ(Beta->GetLoadedFrom(), EPluginLoadedFrom::Project);
		EXPECT_EQ(ToUtf8(Beta->GetBaseDir()), Under("Extra/Beta"));
		EXPECT_FALSE(Beta->CanContainContent());
		EXPECT_FALSE(Plugins.FindPlugin(TEXT("Switched"))->IsEnabled());
		EXPECT_FALSE(Plugins.FindPlugin(TEXT("Hidden")).IsValid());

		// Only Alpha is mounted: Beta is enabled but holds no content. The mount path ends with a
		// slash, while GetContentDir above gives none.
		const TArray<FPluginContentMount> Mounts = Plugins.GetContentMountList();
		ASSERT_EQ(Mounts.Num(), 1);
		EXPECT_EQ(ToUtf8(Mounts[0].RootPath), "/Alpha/");
		EXPECT_EQ(ToUtf8(Mounts[0].ContentPath), Under("Project/Plugins/Alpha/Content/"));
		// The capture covers the scan in SetUp, so this also shows that an additional directory
		// that does not exist is no error.
		EXPECT_TRUE(Log.Texts("LogPluginManager", ELogVerbosity::Error).empty());
	}

	TEST_F(PluginTest, EnginePluginsAreEnabledByNameAndRequiredPluginsMustExist)
	{
		// The two entries differ in Optional: an absent optional plugin is passed over, while an
		// absent required one is logged as an error.
		Temp.WriteFile("Other/Other.uproject", R"({ "FileVersion": 3, "Plugins": [
			{ "Name": "nDisplay", "Enabled": true, "Optional": true },
			{ "Name": "NoSuchPlugin", "Enabled": true } ] })");
		UseProject("Other/Other.uproject");
		const std::vector<std::string> Errors = Log.Texts("LogPluginManager", ELogVerbosity::Error);
		ASSERT_EQ(Errors.size(), 1u);
		EXPECT_NE(Errors[0].find("'NoSuchPlugin'"), std::string::npos) << Errors[0];
		// No module here belongs to phase None, so the failure comes from the required plugin
		// alone.
		EXPECT_FALSE(IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::None));

		const TSharedPtr<IPlugin> Display = IPluginManager::Get().FindPlugin(TEXT("nDisplay"));
		// Stands after the checks above so that they run whether or not the host has the plugin.
		if (!Display.IsValid())
		{
			GTEST_SKIP() << "the host has no nDisplay plugin descriptor yet";
		}
		EXPECT_TRUE(Display->IsEnabled());
		EXPECT_EQ(Display->GetType(), EPluginType::Engine);
		EXPECT_EQ(ToUtf8(Display->GetBaseDir()), HOST_SOURCE_DIR "/Host/DisplayCluster");
	}

	TEST_F(PluginTest, ModulesStartByPhaseThenDiscoveryOrderAndStopInReverse)
	{
		// Off, so that the module of type Editor is left out; TearDown restores the flag.
		GIsEditor = false;
		std::vector<std::string> Events;
		// The lambda holds references to Events and the fixture, so it must be removed before the
		// test body ends. Otherwise the unloading in TearDown would call it after Events is gone.
		const FDelegateHandle Handle = FModuleManager::Get().OnModulesChanged().AddLambda(
		    [&](FName Name, EModuleChangeReason Reason)
		    {
			    // True when the newest probe line is this module's own startup, which means the
			    // notice came after StartupModule. During unloading the newest line is a shutdown,
			    // so the suffix is absent. The test for empty protects the call to back.
			    const bool bStarted =
			        !Log.Texts("LogProbe", ELogVerbosity::Log).empty() &&
			        Log.Texts("LogProbe", ELogVerbosity::Log).back() == "Startup " + ToUtf8(Name.ToString());
			    const bool bLoaded = FModuleManager::Get().IsModuleLoaded(Name);
			    Events.push_back(std::string(Reason == EModuleChangeReason::ModuleLoaded ? "loaded " : "unloaded ") +
			                     ToUtf8(Name.ToString()) + (bStarted ? " after startup" : "") +
			                     (bLoaded ? "" : " (gone)"));
		    });
		// Walks the phases in the order of the enum, stopping before Max. A phase without modules
		// must succeed too.
		for (int32 Phase = ELoadingPhase::EarliestPossible; Phase < ELoadingPhase::Max; ++Phase)
		{
			EXPECT_TRUE(IPluginManager::Get().LoadModulesForEnabledPlugins(static_cast<ELoadingPhase::Type>(Phase)));
		}
		// Phase decides first: Beta's Config module precedes Alpha's DefaultA. Within Default the
		// discovery order decides, so Alpha's module comes before Beta's.
		EXPECT_EQ(Log.Texts("LogProbe", ELogVerbosity::Log),
		          (std::vector<std::string>{"Startup CoreServicesProbeEarly", "Startup CoreServicesProbeConfig",
		                                    "Startup CoreServicesProbeDefaultA", "Startup CoreServicesProbeDefaultB"}));
		EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("CoreServicesProbeEditor")))
		    << "Editor modules load only in the editor";

		// Drops the startup lines so that the next comparison sees shutdowns alone.
		Log.Clear();
		FModuleManager::Get().UnloadModulesAtShutdown();
		EXPECT_EQ(Log.Texts("LogProbe", ELogVerbosity::Log),
		          (std::vector<std::string>{"Shutdown CoreServicesProbeDefaultB", "Shutdown CoreServicesProbeDefaultA",
		                                    "Shutdown CoreServicesProbeConfig", "Shutdown CoreServicesProbeEarly"}));
		FModuleManager::Get().OnModulesChanged().Remove(Handle);
		// Four loads and four unloads. Entries 3 and 4 are the last load and the first unload,
		// both of DefaultB because stopping runs in reverse.
		ASSERT_EQ(Events.size(), 8u);
		EXPECT_EQ(Events[0], "loaded CoreServicesProbeEarly after startup");
		EXPECT_EQ(Events[3], "loaded CoreServicesProbeDefaultB after startup");
		EXPECT_EQ(Events[4], "unloaded CoreServicesProbeDefaultB (gone)");

		GIsEditor = true;
		Log.Clear();
		// Only the Default phase is run, so Early and Config stay out. The Editor module now
		// starts between the two others, since it belongs to Alpha and follows DefaultA there.
		EXPECT_TRUE(IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::Default));
		EXPECT_EQ(Log.Texts("LogProbe", ELogVerbosity::Log),
		          (std::vector<std::string>{"Startup CoreServicesProbeDefaultA", "Startup CoreServicesProbeEditor",
		                                    "Startup CoreServicesProbeDefaultB"}));
	}

	TEST_F(PluginTest, ModuleThatCannotLoadFailsItsPhase)
	{
		// Replaces Alpha's descriptor from SetUp. The two modules that cannot load come before the
		// good one, so the phase has to carry on after a failure to reach it.
		Temp.WriteFile("Project/Plugins/Alpha/Alpha.uplugin", R"({ "FileVersion": 3, "Modules": [
			{ "Name": "CoreServicesNoInitialize", "Type": "Runtime" },
			{ "Name": "CoreServicesNoSuchModule", "Type": "Runtime" },
			{ "Name": "CoreServicesProbeDefaultA", "Type": "Runtime" } ] })");
		UseProject("Project/Project.uproject");
		EXPECT_FALSE(IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::Default));
		EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("CoreServicesProbeDefaultA")))
		    << "the other modules still load";
		// The errors come in the order of the descriptor: first the library without its entry
		// function, then the library that does not exist.
		const std::vector<std::string> ModuleErrors = Log.Texts("LogModuleManager", ELogVerbosity::Error);
		ASSERT_EQ(ModuleErrors.size(), 2u);
		EXPECT_NE(ModuleErrors[0].find("no InitializeModule"), std::string::npos) << ModuleErrors[0];
		EXPECT_NE(ModuleErrors[1].find("libCoreServicesNoSuchModule.so' was not found"), std::string::npos)
		    << ModuleErrors[1];
		// The plugin manager adds an error of its own for each of the two failures.
		EXPECT_EQ(Log.Texts("LogPluginManager", ELogVerbosity::Error).size(), 2u);
		// A direct load of the same module reports the failure as null.
		EXPECT_EQ(FModuleManager::Get().LoadModule(TEXT("CoreServicesNoInitialize")), nullptr);
	}

	TEST_F(PluginTest, MalformedDescriptorIsFatalWithFileAndReason)
	{
		Temp.WriteFile("Project/Plugins/Broken/Broken.uplugin",
		               R"({ "FileVersion": 3, "Modules": [ { "Name": "X" } ] })");
		// EXPECT_DEATH runs the statement in a child process, so this process goes on and can
		// rewrite the file for the next case. The pattern wants the file name first and the reason
		// after it.
		EXPECT_DEATH(IPluginManager::Get().RefreshPluginsList(), "Broken\\.uplugin.*missing 'Type' field");
		// The text breaks off after the comma, so here the reason is the JSON reader's own message
		// with its line number.
		Temp.WriteFile("Project/Plugins/Broken/Broken.uplugin", R"({ "FileVersion": 3, )");
		EXPECT_DEATH(IPluginManager::Get().RefreshPluginsList(), "Broken\\.uplugin.*Line: 1");
		// Valid JSON alone is not enough: the descriptor must state its FileVersion.
		Temp.WriteFile("Project/Plugins/Broken/Broken.uplugin", R"({ "Modules": [] })");
		EXPECT_DEATH(IPluginManager::Get().RefreshPluginsList(), "Broken\\.uplugin.*FileVersion");
	}

	// A module that lives in the test program. It counts its starts per instance, and notes in a
	// static whether the manager still lists it as loaded during shutdown; being static, the note
	// can be read after unloading without touching the instance.
	class FInProcessModule : public IModuleInterface
	{
	public:
		virtual void StartupModule() override { ++Startups; }
		virtual void ShutdownModule() override
		{
			bLoadedWhileShuttingDown = FModuleManager::Get().IsModuleLoaded(TEXT("CoreServicesInProcess"));
		}

		int32 Startups = 0;
		static inline bool bLoadedWhileShuttingDown = false;
	};

	TEST(ModuleManagerTest, ModulesRegisteredInTheProcess)
	{
		FModuleManager& Modules = FModuleManager::Get();
		// Registering only stores the function that makes the module. Nothing is created until the
		// first load, as the next two checks show.
		Modules.RegisterStaticallyLinkedModule(TEXT("CoreServicesInProcess"),
		                                       FInitializeStaticallyLinkedModule::CreateLambda(
		                                           []() -> IModuleInterface* { return new FInProcessModule(); }));
		EXPECT_FALSE(Modules.IsModuleLoaded(TEXT("CoreServicesInProcess")));
		// GetModulePtr merely looks the module up and gives null when it is not loaded, whereas
		// LoadModuleChecked below loads it.
		EXPECT_EQ(FModuleManager::GetModulePtr<FInProcessModule>(TEXT("CoreServicesInProcess")), nullptr);

		FInProcessModule& Module = FModuleManager::LoadModuleChecked<FInProcessModule>(TEXT("CoreServicesInProcess"));
		EXPECT_EQ(Module.Startups, 1);
		// The name is spelled in lower case on purpose: it must lead to the same instance.
		EXPECT_EQ(Modules.LoadModule(TEXT("coreservicesinprocess")), &Module) << "a loaded module is not started again";
		EXPECT_EQ(Module.Startups, 1);
		EXPECT_EQ(&FModuleManager::GetModuleChecked<FInProcessModule>(TEXT("CoreServicesInProcess")), &Module);

		EXPECT_TRUE(Modules.UnloadModule(TEXT("CoreServicesInProcess")));
		// The module counts as loaded throughout ShutdownModule and is dropped afterwards, so a
		// second unload has nothing to do and returns false.
		EXPECT_TRUE(FInProcessModule::bLoadedWhileShuttingDown);
		EXPECT_FALSE(Modules.IsModuleLoaded(TEXT("CoreServicesInProcess")));
		EXPECT_FALSE(Modules.UnloadModule(TEXT("CoreServicesInProcess")));
	}

	TEST(ModuleManagerTest, ModuleLibrariesComeFromTheExecutablesModulesFolder)
	{
		// The name gains the prefix lib and the ending .so. BaseDir already ends with a slash, so
		// "modules/" is appended directly.
		EXPECT_EQ(ToUtf8(FModuleManager::GetModuleFilename(TEXT("Pivora"))),
		          ToUtf8(FString(FPlatformProcess::BaseDir())) + "modules/libPivora.so");
		// There is no fixture here, so the test attaches its own capture before the module starts.
		FLogCapture Log;
		EXPECT_EQ(FModuleManager::Get().LoadModule(TEXT("CoreServicesProbeEarly"))->SupportsDynamicReloading(), true);
		EXPECT_EQ(Log.Texts("LogProbe", ELogVerbosity::Log),
		          (std::vector<std::string>{"Startup CoreServicesProbeEarly"}));
		// Unloaded by hand, since no TearDown does it for this test.
		EXPECT_TRUE(FModuleManager::Get().UnloadModule(TEXT("CoreServicesProbeEarly")));
		EXPECT_EQ(Log.Texts("LogProbe", ELogVerbosity::Log).back(), "Shutdown CoreServicesProbeEarly");
	}
} // namespace
