// Stands in for the engine's FEngineLoop: start-up (PreInit, Init), one frame per Tick and shutdown (Exit) on the game
// thread. Without a fixed time step a frame takes at least 1/MaxTickRate seconds (60 frames a second by default), so a
// headless run does not spin a core; with one, time advances by the fixed step and the loop never sleeps.
#pragma once

#include "CoreMinimal.h"
#include "Projects/ModuleDescriptor.h"

class FFrameEndSync;
class FOutputDevice;
class FViewportTextLog;
struct FProjectDescriptor;

DECLARE_MULTICAST_DELEGATE(FOnEngineLoopClusterSync);
DECLARE_MULTICAST_DELEGATE(FOnEngineLoopClusterBarrier);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnEngineLoopViewportDraw, float /* DeltaSeconds */);

/**
 * The engine loop.
 *
 * PreInit(CmdLine): the command line (the first argument is the .uproject; a /Game/... map may
 * follow), the log devices (console; file with -abslog=FILE), the viewport text file
 * (-ViewportText=FILE, see Blueprint/ViewportTextLog.h), benchmarking (-benchmark) and a fixed time step
 * (-UseFixedTimeStep), the statistics groups to record (-stat=Pivora,Game: as "stat Pivora", see
 * Stats/StatsData.h), the game thread, the project
 * descriptor and its plugins, the configuration, the RHI and the rendering thread, and the modules
 * of the project and its enabled plugins by loading phase: EarliestPossible, PostConfigInit,
 * PreDefault, Default, PostDefault.
 * With -editor, PreInit sets GIsEditor (so the Editor modules load with the others) and loads the editor library
 * (libHostEditor.so beside the engine's), and Init makes the editor engine (/Script/UnrealEd.EditorEngine) instead of
 * the game engine: the map is edited, not played.
 * Init(): the game (or editor) engine and its map (the map given on the command line, else the configured
 * GameDefaultMap), then the PostEngineInit modules and FCoreDelegates::OnPostEngineInit.
 *
 * One frame (Tick), always in this order:
 *  1. FCoreDelegates::OnBeginFrame
 *  2. the frame's time in FApp: with a fixed time step (FApp::UseFixedTimeStep, or while benchmarking) the delta time
 * is FApp::GetFixedDeltaTime() and the current time advances by it; otherwise the delta time is the real time since the
 * last frame (see SetMaxTickRate) and the current time advances by that; then the engine timecode:
 * GEngine->UpdateTimecode() takes it from the timecode provider (Engine/Engine.h)
 *  3. cluster sync of nDisplay's sync objects (OnClusterSync, bound by the DisplayCluster module), where a follower
 *     node also takes its controller's engine timecode
 *  4. world tick: GEngine->Tick (pending travel, level streaming, actors); then each world's scene is copied
 *     (FSceneInterface::SendWorldSnapshots) and sent to the rendering thread, where everything drawn this frame draws
 *     from that copy
 *  5. viewport draw: the widgets in the viewport tick (NativeTick), then OnViewportDraw (nDisplay calculates its views
 *     there), then GEngine->RedrawViewports() (the game viewport client draws the frame), then, with
 *     -ViewportText=FILE, a block is appended to that file when the text the viewport shows changed
 *  6. the frame's render commands: the frame is fenced on the rendering thread, which runs at most one frame behind;
 *     its last command ends the rendering thread's frame (GRenderThreadTime, GRHIThreadTime, the GPU frame cycles)
 *  7. GLog->FlushThreadedLogs(): lines logged on other threads reach the game-thread devices
 *  8. GGameThreadTime (the frame so far, less the game thread's idle waits in FThreadIdleStats: the sleep for the
 *     frame rate and the wait for the rendering thread), the frame's statistics data (FStats::AdvanceFrame), then
 *     FCoreDelegates::OnEndFrame
 *  9. the cluster's frame-end barrier (OnClusterBarrier, bound by the DisplayCluster module): no node of a cluster
 *     starts the next frame before every node finished this one
 * 10. GFrameCounter++
 *
 * Exit(): the viewport text file's exit block, FCoreDelegates::OnPreExit, the engine's PreExit, the rendering thread
 * drained and stopped, FCoreDelegates::OnExit, modules shut down in reverse load order, GLog flushed and torn down
 * last.
 */
class FEngineLoop
{
public:
	FEngineLoop();
	~FEngineLoop();

	/** 0 on success; 2 for a bad command line (no project file, a malformed number), 1 when the project file cannot
	 * be read, the editor library cannot be loaded or a module failed to load. The reason is logged. */
	int32 PreInit(const TCHAR* CmdLine);
	/** 0 on success; 1 when the map to start could not be loaded (the reason is logged): the PostEngineInit modules
	 * are not loaded then. */
	int32 Init();
	/** One frame. */
	void Tick();
	/** Shuts the engine down. */
	void Exit();
	/** After a PreInit that failed: the modules that started shut down while the log still takes their lines, the
	 * RHI goes, and GLog is torn down last. */
	void ExitAfterFailedPreInit();

	/** Runs up to NumFrames frames, stopping early when exit is requested; answers the frames run. */
	int32 TickFrames(int32 NumFrames);

	/** Upper bound of the frame rate without a fixed time step; 0 for none. */
	void SetMaxTickRate(float InMaxTickRate) { MaxTickRate = InMaxTickRate; }

	/** The cluster sync stage of every frame. */
	static FOnEngineLoopClusterSync& OnClusterSync();
	/** The cluster's frame-end barrier of every frame, after OnEndFrame. */
	static FOnEngineLoopClusterBarrier& OnClusterBarrier();
	/** The viewport draw stage of every frame, after the viewport's widgets ticked. */
	static FOnEngineLoopViewportDraw& OnViewportDraw();

private:
	/** Step 2 of the frame. */
	void UpdateTime();
	/** Loads the project's and the enabled plugins' modules of one phase; false when one failed. */
	bool LoadModulesForPhase(ELoadingPhase::Type Phase);

	TUniquePtr<FOutputDevice> ConsoleDevice;
	TUniquePtr<FOutputDevice> FileDevice;
	TUniquePtr<FProjectDescriptor> Project;
	TUniquePtr<FFrameEndSync> FrameEndSync;
	TUniquePtr<FViewportTextLog> ViewportText;
	bool bPreInitDone = false;
	bool bInitDone = false;
	float MaxTickRate = 60.0f;
	double LastRealTime = 0.0;
};

/** The process's engine loop. */
extern FEngineLoop GEngineLoop;

/** Runs the engine for pivora-host: PreInit, Init, frames until exit is requested (-frames=N requests it after N
 * frames; SIGINT or SIGTERM at any time; with -ExitOnError, the end of a frame in which an Error line was logged),
 * Exit. Answers the process exit code: 0 for a run that did what was asked, 1 for an error the run cannot recover from
 * (including a failed check, which ends the process at once), 2 for a bad command line; an exit requested with
 * FPlatformMisc::RequestExitWithStatus answers at least that code. With -help, --help or -?
 * it prints the usage and answers 0 without starting the engine. */
int32 GuardedMain(const TCHAR* CmdLine);

/** pivora-host's usage: every switch with what it does, the exit codes and the errors that are only logged. */
const TCHAR* GetLaunchUsage();
