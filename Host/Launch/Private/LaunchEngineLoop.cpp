#include "LaunchEngineLoop.h"

#include "LaunchCommandLine.h"
#include "TimecodeLog.h"
#include "Blueprint/GameViewportWidgets.h"
#include "Blueprint/ViewportTextLog.h"
#include "Engine/GameEngine.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/CoreDelegates.h"
#include "Misc/OutputDeviceConsole.h"
#include "Misc/OutputDeviceFile.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Projects/ProjectDescriptor.h"
#include "RHI.h"
#include "RenderCore.h"
#include "RenderingThread.h"
#include "SceneInterface.h"
#include "ShaderCompiler.h"
#include "Stats/Stats.h"
#include "Stats/StatsData.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectBase.h"
#include "Windows/WindowsMachine.h"

FEngineLoop GEngineLoop;

namespace
{
	/** The loading phases of start-up, in order; PostEngineInit follows in Init. */
	const ELoadingPhase::Type StartupPhases[] = {
	    ELoadingPhase::EarliestPossible, ELoadingPhase::PostConfigInit,
	    ELoadingPhase::PostSplashScreen, ELoadingPhase::PreEarlyLoadingScreen,
	    ELoadingPhase::PreLoadingScreen, ELoadingPhase::PreDefault,
	    ELoadingPhase::Default,          ELoadingPhase::PostDefault,
	};

	/** Where the Windows stand-in looks for drives and the registry, so that a plugin's "not found" can be read
	 * against it. */
	void LogMachineFolder()
	{
		UE_LOG(LogWindows, Log, TEXT("Machine folder: %s, %s"), *FWindowsMachine::GetRootDirectory(),
		       FWindowsMachine::GetRootDirectoryOrigin());
		const FString RegistryFile = FWindowsMachine::GetCurrentUserRegistryFile();
		if (FPaths::FileExists(RegistryFile))
		{
			UE_LOG(LogWindows, Log, TEXT("Registry file: %s"), *RegistryFile);
		}
		else
		{
			UE_LOG(LogWindows, Log, TEXT("No registry file: %s does not exist"), *RegistryFile);
		}
	}

	/** Enables the statistics groups of -stat=Group,Group (as "stat Group" does). */
	void EnableStatGroups(const TCHAR* CmdLine)
	{
		FString Groups;
		if (!FParse::Value(CmdLine, TEXT("stat="), Groups, false))
		{
			return;
		}
		TArray<FString> Names;
		Groups.ParseIntoArray(Names, TEXT(","), true);
		for (const FString& Name : Names)
		{
			DirectStatsCommand(*(FString(TEXT("stat ")) + Name));
			UE_LOG(LogInit, Log, TEXT("Statistics of group %s enabled"), *Name);
		}
	}

	/** The editor's library, beside the engine's: its classes (the editor engine) register once it is loaded. */
	bool LoadEditorLibrary()
	{
		const FString Library = FString(FPlatformProcess::BaseDir()) / TEXT("libHostEditor.so");
		if (!FPlatformProcess::GetDllHandle(*Library))
		{
			UE_LOG(LogInit, Error, TEXT("The editor cannot start: %s cannot be loaded"), *Library);
			return false;
		}
		ProcessNewlyLoadedUObjects();
		UE_LOG(LogInit, Log, TEXT("Editor mode"));
		return true;
	}

	/** The project file: the first argument of the command line when it is not a switch. */
	FString ProjectFileFromCommandLine(const TCHAR* CmdLine)
	{
		const TCHAR* Stream = CmdLine;
		const FString First = FParse::Token(Stream, false);
		return First.StartsWith(TEXT("-")) ? FString() : First;
	}
} // namespace

FEngineLoop::FEngineLoop() = default;

FEngineLoop::~FEngineLoop()
{
	// The log outlives the loop: a loop that never ran Exit must not leave its devices behind in it.
	if (ConsoleDevice)
	{
		GLog->RemoveOutputDevice(ConsoleDevice.Get());
	}
	if (FileDevice)
	{
		GLog->RemoveOutputDevice(FileDevice.Get());
	}
}

FOnEngineLoopClusterSync& FEngineLoop::OnClusterSync()
{
	static FOnEngineLoopClusterSync Delegate;
	return Delegate;
}

FOnEngineLoopClusterBarrier& FEngineLoop::OnClusterBarrier()
{
	static FOnEngineLoopClusterBarrier Delegate;
	return Delegate;
}

FOnEngineLoopViewportDraw& FEngineLoop::OnViewportDraw()
{
	static FOnEngineLoopViewportDraw Delegate;
	return Delegate;
}

int32 FEngineLoop::PreInit(const TCHAR* CmdLine)
{
	checkf(!bPreInitDone, TEXT("FEngineLoop::PreInit runs once per process"));
	bPreInitDone = true;

	FCommandLine::Set(CmdLine);
	SetCurrentThreadAsGameThread();

	ConsoleDevice = MakeUnique<FOutputDeviceConsole>();
	GLog->AddOutputDevice(ConsoleDevice.Get());
	FString AbsLog;
	if (FParse::Value(CmdLine, TEXT("abslog="), AbsLog))
	{
		FileDevice = MakeUnique<FOutputDeviceFile>(*AbsLog);
		GLog->AddOutputDevice(FileDevice.Get());
	}

	// Every mistake of the command line is logged, to the -abslog file too, before PreInit answers 2.
	bool bCommandLineGood = LaunchCommandLine::CheckNumericSwitches(CmdLine);
	const FString ProjectArgument = ProjectFileFromCommandLine(CmdLine);
	if (ProjectArgument.IsEmpty())
	{
		UE_LOG(LogInit, Error, TEXT("No project file given"));
		bCommandLineGood = false;
	}
	FString EditorScript;
	if (FParse::Value(CmdLine, TEXT("EditorScript="), EditorScript) && !FParse::Param(CmdLine, TEXT("editor")))
	{
		// A game would run without the script and end as if it had done what was asked.
		UE_LOG(LogInit, Error, TEXT("-EditorScript=%s needs -editor"), *EditorScript);
		bCommandLineGood = false;
	}
	if (!bCommandLineGood)
	{
		return 2;
	}

	FApp::SetBenchmarking(FParse::Param(CmdLine, TEXT("benchmark")));
	if (FParse::Param(CmdLine, TEXT("UseFixedTimeStep")))
	{
		FApp::SetUseFixedTimeStep(true);
	}
	EnableStatGroups(CmdLine);

	FString ViewportTextFile;
	if (FParse::Value(CmdLine, TEXT("ViewportText="), ViewportTextFile))
	{
		ViewportText = MakeUnique<FViewportTextLog>();
		ViewportText->Open(ViewportTextFile);
	}
	const FString ProjectFile = FPaths::ConvertRelativePathToFull(ProjectArgument);
	Project = MakeUnique<FProjectDescriptor>();
	FText FailReason;
	if (!Project->Load(ProjectFile, FailReason))
	{
		UE_LOG(LogInit, Error, TEXT("Couldn't read project file '%s': %s"), *ProjectFile, *FailReason.ToString());
		return 1;
	}
	FPaths::SetProjectFilePath(ProjectFile);
	FApp::SetProjectName(*FPaths::GetBaseFilename(ProjectFile));
	const bool bEditor = FParse::Param(CmdLine, TEXT("editor"));
	FApp::SetIsGame(!bEditor);
	GIsEditor = bEditor;
	UE_LOG(LogInit, Log, TEXT("Project: %s"), *ProjectFile);
	if (bEditor && !LoadEditorLibrary())
	{
		return 1;
	}
	LogMachineFolder();

	IPluginManager::Get().RefreshPluginsList();
	if (!LoadModulesForPhase(ELoadingPhase::EarliestPossible))
	{
		return 1;
	}
	FConfigCacheIni::InitializeConfigSystem();
	for (const ELoadingPhase::Type Phase : StartupPhases)
	{
		if (Phase == ELoadingPhase::EarliestPossible)
		{
			continue;
		}
		if (Phase == ELoadingPhase::PreDefault)
		{
			RHIInit(false);
			UE_LOG(LogInit, Log, TEXT("RHI: %s"), *GRHIName);
		}
		if (!LoadModulesForPhase(Phase))
		{
			return 1;
		}
		if (Phase == ELoadingPhase::PostConfigInit)
		{
			// The global shaders compile in the background from here on, with the shader folders mapped so far.
			InitializeShaderTypes();
			CompileGlobalShaderMap();
		}
	}
	StartRenderingThread();
	FrameEndSync = MakeUnique<FFrameEndSync>();
	return 0;
}

bool FEngineLoop::LoadModulesForPhase(ELoadingPhase::Type Phase)
{
	for (const FModuleDescriptor& Module : Project->Modules)
	{
		if (Module.LoadingPhase == Phase && Module.IsLoadedInCurrentConfiguration() &&
		    !FModuleManager::Get().LoadModule(Module.Name))
		{
			UE_LOG(LogInit, Error, TEXT("The game module '%s' could not be loaded"), *Module.Name.ToString());
			return false;
		}
	}
	if (!IPluginManager::Get().LoadModulesForEnabledPlugins(Phase))
	{
		UE_LOG(LogInit, Error, TEXT("A plugin module of loading phase %s could not be loaded"),
		       ELoadingPhase::ToString(Phase));
		return false;
	}
	ProcessNewlyLoadedUObjects();
	return true;
}

int32 FEngineLoop::Init()
{
	checkf(bPreInitDone && !bInitDone, TEXT("FEngineLoop::Init runs once, after PreInit"));
	bInitDone = true;

	UClass* EngineClass = UGameEngine::StaticClass();
	if (GIsEditor)
	{
		EngineClass = FindObject<UClass>(nullptr, TEXT("/Script/UnrealEd.EditorEngine"));
		if (!EngineClass)
		{
			UE_LOG(LogInit, Error, TEXT("The editor cannot start: the editor engine class is not loaded"));
			return 1;
		}
	}
	UEngine* Engine = NewObject<UEngine>(GetTransientPackage(), EngineClass);
	Engine->Init(nullptr);
	Engine->Start();
	bool bWorldLoaded = false;
	for (int32 Index = 0; Index < Engine->GetWorldContexts().Num(); ++Index)
	{
		bWorldLoaded |= Engine->GetWorldContexts()[Index].World() != nullptr;
	}
	if (!bWorldLoaded && !UGameEngine::GetStartupMap(FCommandLine::Get()).IsEmpty())
	{
		// The map's failure has been logged; with no world there is nothing to play or edit.
		return 1;
	}

	if (!LoadModulesForPhase(ELoadingPhase::PostEngineInit))
	{
		return 1;
	}
	FCoreDelegates::OnPostEngineInit.Broadcast();
	FCoreDelegates::OnFEngineLoopInitComplete.Broadcast();

	TimecodeLog::Configure();
	GIsRunning = true;
	UE_LOG(LogInit, Display, TEXT("Engine is initialized. Leaving FEngineLoop::Init()"));
	LastRealTime = FPlatformTime::Seconds();
	FApp::SetCurrentTime(LastRealTime);
	FApp::UpdateLastTime();
	return 0;
}

void FEngineLoop::UpdateTime()
{
	FApp::UpdateLastTime();
	if (FApp::UseFixedTimeStep() || FApp::IsBenchmarking())
	{
		FApp::SetDeltaTime(FApp::GetFixedDeltaTime());
		FApp::SetCurrentTime(FApp::GetLastTime() + FApp::GetDeltaTime());
		FApp::SetIdleTime(0.0);
		LastRealTime = FPlatformTime::Seconds();
		return;
	}

	double CurrentRealTime = FPlatformTime::Seconds();
	double IdleTime = 0.0;
	if (MaxTickRate > 0.0f)
	{
		const double WaitTime = LastRealTime + 1.0 / MaxTickRate - CurrentRealTime;
		if (WaitTime > 0.0)
		{
			FThreadIdleStats::FScopeIdle Idle;
			FPlatformProcess::Sleep(static_cast<float>(WaitTime));
			const double AfterSleep = FPlatformTime::Seconds();
			IdleTime = AfterSleep - CurrentRealTime;
			CurrentRealTime = AfterSleep;
		}
	}
	// The current time advances by the real delta, so it never runs backwards after fixed steps.
	FApp::SetIdleTime(IdleTime);
	FApp::SetDeltaTime(CurrentRealTime - LastRealTime);
	FApp::SetCurrentTime(FApp::GetLastTime() + FApp::GetDeltaTime());
	LastRealTime = CurrentRealTime;
}

void FEngineLoop::Tick()
{
	checkf(bInitDone, TEXT("FEngineLoop::Tick needs Init"));
	const uint32 FrameStartCycles = FPlatformTime::Cycles();
	FThreadIdleStats::Get().Reset();

	// 1. Begin frame.
	FCoreDelegates::OnBeginFrame.Broadcast();
	ENQUEUE_RENDER_COMMAND(BeginFrame)
	(
	    [FrameNumber = GFrameNumber](FRHICommandListImmediate& RHICmdList)
	    {
		    GFrameNumberRenderThread = FrameNumber;
		    FCoreDelegates::OnBeginFrameRT.Broadcast();
	    });

	// 2. The frame's time, then the engine timecode from the timecode provider.
	UpdateTime();
	const float DeltaSeconds = static_cast<float>(FApp::GetDeltaTime());
	if (GEngine)
	{
		GEngine->UpdateTimecode();
	}

	// 3. Cluster sync: a follower also takes its controller's timecode here, so the frame's timecode is logged after
	// it.
	OnClusterSync().Broadcast();
	TimecodeLog::LogFrame(GFrameCounter);

	// 4. World tick, then each world's scene is copied for the rendering thread: everything drawn this frame, from
	// the viewport draw on, draws from that copy.
	if (GEngine)
	{
		GEngine->Tick(DeltaSeconds, false);
	}
	FSceneInterface::SendWorldSnapshots(GFrameCounter);

	// 5. Viewport draw.
	FGameViewportWidgets::TickWidgets(DeltaSeconds);
	OnViewportDraw().Broadcast(DeltaSeconds);
	if (GEngine)
	{
		GEngine->RedrawViewports();
	}
	if (ViewportText)
	{
		ViewportText->CaptureFrame(GFrameCounter);
	}

	// 6. The frame's render commands.
	ENQUEUE_RENDER_COMMAND(EndFrame)
	(
	    [](FRHICommandListImmediate& RHICmdList)
	    {
		    FCoreDelegates::OnEndFrameRT.Broadcast();
		    RHICmdList.EndFrame();
	    });
	{
		FThreadIdleStats::FScopeIdle Idle;
		FrameEndSync->Sync(true);
	}

	// 7. Lines logged on other threads.
	GLog->FlushThreadedLogs();

	// 8. End frame, after the game thread's time and the statistics of the frame are known.
	const uint32 FrameCycles = FPlatformTime::Cycles() - FrameStartCycles;
	const uint32 IdleCycles = FThreadIdleStats::Get().Waits;
	GGameThreadTime = FrameCycles > IdleCycles ? FrameCycles - IdleCycles : 0;
	FStats::AdvanceFrame(false);
	FCoreDelegates::OnEndFrame.Broadcast();

	// 9. The cluster's frame-end barrier.
	OnClusterBarrier().Broadcast();

	// 10. Frame counters.
	++GFrameCounter;
	++GFrameNumber;
}

int32 FEngineLoop::TickFrames(int32 NumFrames)
{
	int32 FramesRun = 0;
	while (FramesRun < NumFrames && !IsEngineExitRequested())
	{
		Tick();
		++FramesRun;
	}
	return FramesRun;
}

void FEngineLoop::Exit()
{
	UE_LOG(LogExit, Log, TEXT("Shutting down after %llu frames"), GFrameCounter);
	if (ViewportText)
	{
		ViewportText->CaptureExit(GFrameCounter);
		ViewportText.Reset();
	}
	GIsRunning = false;
	FCoreDelegates::OnPreExit.Broadcast();
	if (GEngine)
	{
		GEngine->PreExit();
	}

	FlushRenderingCommands();
	StopRenderingThread();
	FrameEndSync.Reset();
	RHIExit();

	FCoreDelegates::OnExit.Broadcast();
	FModuleManager::Get().UnloadModulesAtShutdown();

	GLog->FlushThreadedLogs();
	GLog->TearDown();
	FileDevice.Reset();
	ConsoleDevice.Reset();
}

void FEngineLoop::ExitAfterFailedPreInit()
{
	RHIExit();
	FModuleManager::Get().UnloadModulesAtShutdown();
	GLog->FlushThreadedLogs();
	GLog->TearDown();
	FileDevice.Reset();
	ConsoleDevice.Reset();
}
