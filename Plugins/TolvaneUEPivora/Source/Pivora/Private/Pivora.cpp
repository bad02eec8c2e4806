// Startup, shutdown and the engine event handlers of the runtime module.

#include "Pivora.h"

#include "FrameStream.h"
#include "PivoraLink.h"
#include "PivoraLog.h"
#include "PivoraLogOutputDevice.h"
#include "PivoraMonitor.h"
#include "PivoraProjectionPolicy.h"
#include "PivoraSceneSelector.h"
#include "PivoraSettings.h"
#include "PivoraStatus.h"
#include "PivoraStreamPool.h"
#include "SceneSelector_Maps.h"
#include "SceneSelector_None.h"
#include "SceneSelector_StreamingLevels.h"

#include "Cluster/IDisplayClusterClusterManager.h"
#include "Direct3D.h"
#include "HAL/PlatformTime.h"
#include "HAL/RunnableThread.h"
#include "IDisplayCluster.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/App.h"
#include "Misc/CoreDelegates.h"
#include "Misc/Paths.h"
#include "RHI.h"
#include "Render/IDisplayClusterRenderManager.h"
#include "RenderCore.h"
#include "ShaderCore.h"
#include "Stats/Stats.h"
#include "Stats/StatsData.h"
#include "UObject/UObjectGlobals.h"

// Ties the streaming library and nDisplay to the engine's events while the module is loaded.
// StartupModule loads and initialises the library first and hooks the frame and map events only
// when both succeeded. Frame data takes effect once LoadSchemas has supplied a scene selector and
// a world; ApplyFrameData then switches the scene before it hands out cameras. The stream pool is
// shared by stream discovery, the camera step and shutdown. Shutdown stops the callers first, then
// drops the pool, and unloads the library before the fences are released.
IMPLEMENT_MODULE(FPivoraModule, Pivora)

namespace
{
	// Must equal the second argument of IMPLEMENT_MODULE, because Get() looks the module up under
	// this name.
	const TCHAR* const ModuleName = TEXT("Pivora");
	const TCHAR* const PluginName = TEXT("TolvaneUEPivora");
	// Shader paths that begin with this virtual folder resolve to the plugin's Shaders directory
	// once StartupModule has mapped it.
	const TCHAR* const ShaderVirtualFolder = TEXT("/TolvaneUEPivora");
	const TCHAR* const DisplayClusterModuleName = TEXT("DisplayCluster");
	const TCHAR* const MonitorThreadName = TEXT("PivoraMonitor");
	// The version asked of the library at initialisation; with these values the mismatch message
	// reads "expected version 1.23".
	constexpr int32 LibraryVersionMajor = 1;
	constexpr int32 LibraryVersionMinor = 23;

	// The names of the profiling values, 8-bit as the library takes them.
	const char* const AwaitFrameStatName = "STAT_AwaitFrame";
	const char* const ReceiveFrameStatName = "STAT_ReceiveFrame";

	// Only asks whether the module is there and never loads it. Code that can run without nDisplay
	// tests this before calling IDisplayCluster::Get().
	bool IsDisplayClusterLoaded()
	{
		return FModuleManager::Get().IsModuleLoaded(DisplayClusterModuleName);
	}

	// False without nDisplay or without a cluster manager, so a machine running alone takes the
	// controller's path in OnBeginFrame and SendProfilingData.
	bool IsClusterFollower()
	{
		if (!IsDisplayClusterLoaded())
		{
			return false;
		}
		const IDisplayClusterClusterManager* ClusterManager = IDisplayCluster::Get().GetClusterMgr();
		return ClusterManager != nullptr && ClusterManager->IsSlave();
	}

	// Reads the inclusive average of an aggregated statistic. Cycle counters become milliseconds,
	// other integers and doubles keep their own unit, and a statistic of another type yields 0.
	float StatMessageValue(const FComplexStatMessage& Message)
	{
		switch (Message.NameAndInfo.GetField<EStatDataType>())
		{
		case EStatDataType::ST_int64:
			// Cycle statistics are stored as int64 too, so the flag decides the reading.
			// GetValue_Duration also drops the call count that may be packed into the same value.
			if (Message.NameAndInfo.GetFlag(EStatMetaFlags::IsCycle))
			{
				return FPlatformTime::ToMilliseconds(Message.GetValue_Duration(EComplexStatField::IncAve));
			}
			return static_cast<float>(Message.GetValue_int64(EComplexStatField::IncAve));
		case EStatDataType::ST_double:
			return static_cast<float>(Message.GetValue_double(EComplexStatField::IncAve));
		default:
			return 0.0f;
		}
	}

	// The module's two statistics, each at most once, from the first aggregated list of every active group.
	void AddStatEntries(TArray<PvProfilingEntry>& Entries)
	{
		// Null until the stats system has published data for the game thread; the two entries are
		// then simply left out of the frame's list.
		const FGameThreadStatsData* StatsData = FLatestGameThreadStatsData::Get().Latest;
		if (StatsData == nullptr)
		{
			return;
		}
		const FName AwaitFrame(AwaitFrameStatName);
		const FName ReceiveFrame(ReceiveFrameStatName);
		bool bAwaitFound = false;
		bool bReceiveFound = false;
		for (const FActiveStatGroupInfo& Group : StatsData->ActiveStatGroups)
		{
			for (const FComplexStatMessage& Message : Group.HierAggregate)
			{
				const FName ShortName = Message.GetShortName();
				// The flags keep the first match. If two active groups list STAT_AwaitFrame with 4
				// ms and 5 ms, one entry of 4 ms is sent.
				if (!bAwaitFound && ShortName == AwaitFrame)
				{
					Entries.Add({AwaitFrameStatName, StatMessageValue(Message)});
					bAwaitFound = true;
				}
				else if (!bReceiveFound && ShortName == ReceiveFrame)
				{
					Entries.Add({ReceiveFrameStatName, StatMessageValue(Message)});
					bReceiveFound = true;
				}
				if (bAwaitFound && bReceiveFound)
				{
					return;
				}
			}
		}
	}

	// The largest last-frame time over the GPUs that render.
	float GPUFrameMilliseconds()
	{
		check(GNumExplicitGPUsForRendering >= 1);
		float Largest = 0.0f;
		// The GPUs work side by side, so the slowest one and not the sum stands for the frame: 8
		// ms and 11 ms give 11 ms.
		for (int32 GPUIndex = 0; GPUIndex < GNumExplicitGPUsForRendering; ++GPUIndex)
		{
			Largest = FMath::Max(Largest, FPlatformTime::ToMilliseconds(RHIGetGPUFrameCycles(GPUIndex)));
		}
		return Largest;
	}

	// The output line shows only that there is an error; the reason goes to the input line,
	// replacing the waiting text set at startup.
	void SetFailedStatus(const TCHAR* Reason)
	{
		FPivoraStatus& Status = FPivoraStatus::Get();
		Status.SetOutputStatus(TEXT("Error"), FPivoraStatus::Red);
		Status.SetInputStatus(Reason, FPivoraStatus::Red);
	}
} // namespace

FPivoraModule& FPivoraModule::Get()
{
	return FModuleManager::GetModuleChecked<FPivoraModule>(ModuleName);
}

// Zero marks that no frame end has been timed yet; SendProfilingData tests for it.
FPivoraModule::FPivoraModule() : m_lastFrameClock(0.0) {}

// Defined here and not in the header because the smart pointers' targets are only forward declared
// there, and deleting them needs the complete types.
FPivoraModule::~FPivoraModule() = default;

// A library that does not load still lets nDisplay registration go ahead at the end of this
// method, whereas a failed initialisation unloads the library and returns before it.
void FPivoraModule::StartupModule()
{
	m_World.Reset();

	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(PluginName);
	// The base directory below is read from this plugin object, so a plugin name the manager does
	// not know stops startup here.
	check(Plugin.IsValid());
	AddShaderSourceDirectoryMapping(ShaderVirtualFolder, FPaths::Combine(Plugin->GetBaseDir(), TEXT("Shaders")));

	FPivoraStatus& Status = FPivoraStatus::Get();
	Status.SetOutputStatus(TEXT("Initialising stream"), FPivoraStatus::Orange);
	Status.SetInputStatus(TEXT("Waiting for data from Vantrix"), FPivoraStatus::Orange);

	PivoraLink& Link = PivoraLink::instance();
	if (!Link.load())
	{
		UE_LOG(LogPivora, Error, TEXT("Failed to load Pivora DLL - Vantrix not installed?"));
		SetFailedStatus(TEXT("Failed to load Pivora DLL - Vantrix not installed?"));
	}
	else
	{
		m_logDevice = MakeShared<FPivoraLogOutputDevice, ESPMode::ThreadSafe>();

		// Any result but Success ends startup. A version mismatch gets its own message, and other
		// codes are logged as numbers.
		const PvError Result = Link.initialise(LibraryVersionMajor, LibraryVersionMinor);
		if (Result != PvError::Success)
		{
			if (Result == PvError::IncompatibleVersion)
			{
				UE_LOG(LogPivora, Error, TEXT("Unsupported Pivora library, expected version %i.%i"),
				       LibraryVersionMajor, LibraryVersionMinor);
				SetFailedStatus(TEXT("Unsupported Pivora library"));
			}
			else
			{
				UE_LOG(LogPivora, Error, TEXT("Unable to initialise Pivora library error code %d"),
				       static_cast<int32>(Result));
				SetFailedStatus(TEXT("Unable to initialise Pivora library"));
			}
			// No event is hooked and no thread runs at this point, so nothing else has to be
			// undone before the library goes.
			Link.unload();
			return;
		}

		// AddRaw stores a bare pointer to this module and does not keep it alive, so each handler
		// added here has a matching RemoveAll in ShutdownModule. A new hook needs one as well.
		FCoreUObjectDelegates::PostLoadMapWithWorld.AddRaw(this, &FPivoraModule::OnPostLoadMapWithWorld);
		FCoreDelegates::OnBeginFrame.AddRaw(this, &FPivoraModule::OnBeginFrame);
		FCoreDelegates::OnEndFrame.AddRaw(this, &FPivoraModule::OnEndFrame);
		FCoreDelegates::OnPostEngineInit.AddRaw(this, &FPivoraModule::OnPostEngineInit);

		FPivoraMonitorRunnable& Monitor = FPivoraMonitorRunnable::Get();
		// Cleared before the thread exists, so that a stop request left from an earlier run cannot
		// end the new thread at once.
		Monitor.bStopRequested = false;
		Monitor.Thread = FRunnableThread::Create(&Monitor, MonitorThreadName, 0, TPri_Normal);
	}

	// nDisplay may already be loaded, in which case its load event will not come again. The
	// handler is then called directly with the same arguments the event would carry.
	if (IsDisplayClusterLoaded())
	{
		UE_LOG(LogPivora, Warning, TEXT("Unexpected module startup order"));
		OnModulesChanged(DisplayClusterModuleName, EModuleChangeReason::ModuleLoaded);
	}
	else
	{
		FModuleManager::Get().OnModulesChanged().AddRaw(this, &FPivoraModule::OnModulesChanged);
	}
}

void FPivoraModule::PreUnloadCallback() {}

void FPivoraModule::PostLoadCallback() {}

void FPivoraModule::ShutdownModule()
{
	if (!PivoraLink::isAvailable())
	{
		// Without the library the module only waited for nDisplay; the module object goes after this,
		// so neither the engine nor nDisplay may keep reaching it.
		FModuleManager::Get().OnModulesChanged().RemoveAll(this);
		// A factory exists only if OnModulesChanged ran for nDisplay. The second test keeps the
		// code from reaching for a render manager whose module has already gone.
		if (m_policyFactory.IsValid() && IsDisplayClusterLoaded())
		{
			if (IDisplayClusterRenderManager* RenderManager = IDisplayCluster::Get().GetRenderMgr())
			{
				RenderManager->UnregisterProjectionPolicyFactory(FPivoraProjectionPolicyFactory::PolicyType);
			}
		}
		return;
	}

	UE_LOG(LogPivora, Log, TEXT("Shutting down Pivora"));

	FPivoraMonitorRunnable& Monitor = FPivoraMonitorRunnable::Get();
	if (Monitor.Thread != nullptr)
	{
		// Deleting the thread object stops the runnable and waits for it to finish, so this has to
		// come before the pool is dropped and the library unloaded.
		delete Monitor.Thread;
		Monitor.Thread = nullptr;
	}

	FModuleManager::Get().OnModulesChanged().RemoveAll(this);

	// A stream does not release its shared fence: the library may still use it until it has shut
	// down. The module releases them once the library is gone.
	TArray<ID3D12Fence*> StreamFences;
	if (m_streamPool.IsValid())
	{
		// The fence pointers are copied out while the pool still holds its streams; after the
		// reset below there is no pool to reach them through.
		for (const TSharedPtr<FFrameStream>& Stream : m_streamPool->GetStreams())
		{
			if (Stream->Fence != nullptr)
			{
				StreamFences.Add(Stream->Fence);
			}
		}
	}
	m_streamPool.Reset();

	if (IsDisplayClusterLoaded())
	{
		IDisplayCluster& DisplayCluster = IDisplayCluster::Get();
		if (IDisplayClusterClusterManager* ClusterManager = DisplayCluster.GetClusterMgr())
		{
			// The sync object is a member of this module, so nDisplay must let go of its address
			// before the module is destroyed.
			ClusterManager->UnregisterSyncObject(&m_syncFrameData);
		}
		if (IDisplayClusterRenderManager* RenderManager = DisplayCluster.GetRenderMgr())
		{
			if (!RenderManager->UnregisterProjectionPolicyFactory(FPivoraProjectionPolicyFactory::PolicyType))
			{
				UE_LOG(LogPivora, Warning, TEXT("An error occurred during un-registering the <%s> projection factory"),
				       FPivoraProjectionPolicyFactory::PolicyType);
			}
		}
	}

	FCoreUObjectDelegates::PostLoadMapWithWorld.RemoveAll(this);
	FCoreDelegates::OnBeginFrame.RemoveAll(this);
	FCoreDelegates::OnEndFrame.RemoveAll(this);
	FCoreDelegates::OnPostEngineInit.RemoveAll(this);

	PivoraLink::instance().unload();
	for (ID3D12Fence* Fence : StreamFences)
	{
		Fence->Release();
	}
}

bool FPivoraModule::SupportsDynamicReloading()
{
	return true;
}

bool FPivoraModule::SupportsAutomaticShutdown()
{
	return true;
}

bool FPivoraModule::IsGameModule() const
{
	return false;
}

// Leaves the selector valid and m_World set, which are the two conditions ApplyFrameData checks.
void FPivoraModule::LoadSchemas(UWorld* World)
{
	if (!m_sceneSelector.IsValid())
	{
		OnPostEngineInit();
		// The handler has just been run by hand. Left hooked, it would run again at the engine's
		// event and replace the pool and the selector that now holds the loaded schema.
		FCoreDelegates::OnPostEngineInit.RemoveAll(this);
	}
	m_sceneSelector->LoadSchema(World);
	m_World = World;
}

void FPivoraModule::ApplyFrameData(const PvFrameInfo& FrameInfo)
{
	// The weak pointer gives null once the world has been destroyed, so a record arriving between
	// two maps is skipped and not applied to a dead world.
	UWorld* World = m_World.Get();
	if (!m_sceneSelector.IsValid() || World == nullptr)
	{
		UE_LOG(LogPivora, Verbose, TEXT("Frame data arrived before any scene started - skipped"));
		return;
	}
	// The scene is switched first, so the policies receive their cameras with the new scene
	// already selected.
	m_sceneSelector->ApplyScene(World, FrameInfo.sceneIndex);
	ApplyPolicyCameras(FrameInfo);
}

// Without nDisplay there is no factory, and before engine initialisation ends there is no pool; in
// both cases there is nothing to update.
void FPivoraModule::ApplyPolicyCameras(const PvFrameInfo& FrameInfo)
{
	if (!m_policyFactory.IsValid() || !m_streamPool.IsValid())
	{
		return;
	}
	// The list belongs to the factory, which nDisplay may ask for more policies; it only grows and
	// keeps every policy alive. It is walked by index up to the length it had when the walk began: a
	// policy made meanwhile (which may move the list's storage) waits for the next frame, as it would
	// with a copy of the list.
	const TArray<TSharedPtr<FPivoraProjectionPolicy>>& Policies = m_policyFactory->CreatedPolicies;
	const int32 NumPolicies = Policies.Num();
	for (int32 Index = 0; Index < NumPolicies; ++Index)
	{
		FPivoraProjectionPolicy& Policy = *Policies[Index];
		// A policy whose stream is not in the pool has no camera to take.
		const FFrameStream* Stream = Policy.FindFrameStream(*m_streamPool);
		if (Stream == nullptr)
		{
			continue;
		}
		PvCameraInfo CameraInfo;
		// A stream the library has no camera for is passed over for this frame, and the remaining
		// policies are still served.
		if (PivoraLink::instance().getFrameCamera(Stream->Handle, &CameraInfo) == PvError::Success)
		{
			Policy.ApplyCameraData(FrameInfo, CameraInfo);
		}
	}
}

bool FPivoraModule::DiscoverStreams()
{
	if (!m_streamPool.IsValid() || !PivoraLink::isAvailable())
	{
		return false;
	}
	return m_streamPool->DiscoverStreams();
}

// The PreTick group is synchronised before the world ticks, so frame data is shared across the
// cluster ahead of the game logic that depends on it.
void FPivoraModule::OnPostLoadMapWithWorld(UWorld* World)
{
	if (!IsDisplayClusterLoaded())
	{
		return;
	}
	IDisplayClusterClusterManager* ClusterManager = IDisplayCluster::Get().GetClusterMgr();
	check(ClusterManager != nullptr);
	ClusterManager->RegisterSyncObject(&m_syncFrameData, EDisplayClusterSyncGroup::PreTick);
}

// Only the controller, or a machine without a cluster, waits for the library here. A follower
// returns at once.
void FPivoraModule::OnBeginFrame()
{
	if (IsClusterFollower())
	{
		return;
	}
	m_syncFrameData.ControllerAwaitFrame();
}

void FPivoraModule::OnEndFrame()
{
	SendProfilingData();
}

// Reached from the engine's event or earlier from LoadSchemas, whichever comes first.
void FPivoraModule::OnPostEngineInit()
{
	CreateStreamPool();
	CreateSceneSelector();
}

void FPivoraModule::CreateStreamPool()
{
	m_streamPool = MakeUnique<FPivoraStreamPool>();
}

// Every branch makes a selector, including the one for an unknown setting, and LoadSchemas relies
// on that when it uses the pointer without another test.
void FPivoraModule::CreateSceneSelector()
{
	m_sceneSelector.Reset();
	const EPivoraSceneSelector Selector = GetDefault<UPivoraSettings>()->SceneSelector;
	switch (Selector)
	{
	case EPivoraSceneSelector::None:
		UE_LOG(LogPivora, Log, TEXT("Using the 'none' scene selector"));
		m_sceneSelector = MakeUnique<SceneSelector_None>();
		break;
	case EPivoraSceneSelector::StreamingLevels:
		UE_LOG(LogPivora, Log, TEXT("Using the 'streaming levels' scene selector"));
		m_sceneSelector = MakeUnique<SceneSelector_StreamingLevels>();
		break;
	case EPivoraSceneSelector::Maps:
		UE_LOG(LogPivora, Log, TEXT("Using the 'maps' scene selector"));
		m_sceneSelector = MakeUnique<SceneSelector_Maps>();
		break;
	default:
		UE_LOG(LogPivora, Error, TEXT("Unknown scene selector option %d - defaulting to none"),
		       static_cast<int32>(Selector));
		m_sceneSelector = MakeUnique<SceneSelector_None>();
		break;
	}
}

// Runs at each frame end. The list is built anew from the two statistics, the engine's timers and
// one cluster figure, then sent in a single call.
void FPivoraModule::SendProfilingData()
{
	TArray<PvProfilingEntry> Entries;
	AddStatEntries(Entries);

	double FrameSeconds;
	if (FApp::IsBenchmarking() || FApp::UseFixedTimeStep())
	{
		// The engine's times advance by the fixed step then; the frame's real length is on the platform clock.
		const double Now = FPlatformTime::Seconds();
		// The first call has no earlier reading and reports 0. After that, clock readings of
		// 100.000 and 100.016 seconds give 0.016, sent below as 16 ms.
		FrameSeconds = m_lastFrameClock == 0.0 ? 0.0 : Now - m_lastFrameClock;
		m_lastFrameClock = Now;
	}
	else
	{
		FrameSeconds = FApp::GetCurrentTime() - FApp::GetLastTime();
	}
	Entries.Add({"Frame Time", static_cast<float>(FrameSeconds) * 1000.0f});
	Entries.Add({"Game Time", FPlatformTime::ToMilliseconds(GGameThreadTime)});
	Entries.Add({"Render Time", FPlatformTime::ToMilliseconds(GRenderThreadTime)});
	Entries.Add({"RHI Time", FPlatformTime::ToMilliseconds(GRHIThreadTime)});
	Entries.Add({"GPU Time", GPUFrameMilliseconds()});
	Entries.Add({"Unreal Idle Time", FPlatformTime::ToMilliseconds(FThreadIdleStats::Get().Waits)});
	// The two durations belong to different roles: a follower reports how long receiving took, the
	// controller how long it waited for the frame.
	if (IsClusterFollower())
	{
		Entries.Add({"Receive Time", static_cast<float>(m_syncFrameData.ReceiveDuration)});
	}
	else
	{
		Entries.Add({"Await Time", static_cast<float>(m_syncFrameData.AwaitDuration)});
	}

	PivoraLink::instance().sendProfilingData(Entries.GetData(), Entries.Num());
}

void FPivoraModule::OnModulesChanged(FName ChangedModule, EModuleChangeReason Reason)
{
	// The event fires for every module and for unloading too, so anything but the loading of
	// nDisplay is ignored.
	if (Reason != EModuleChangeReason::ModuleLoaded || ChangedModule != FName(DisplayClusterModuleName))
	{
		return;
	}
	IDisplayClusterRenderManager* RenderManager = IDisplayCluster::Get().GetRenderMgr();
	check(RenderManager != nullptr);

	// The module keeps its own reference because ApplyPolicyCameras walks the policies this
	// factory has created.
	m_policyFactory = MakeShared<FPivoraProjectionPolicyFactory, ESPMode::NotThreadSafe>();
	UE_LOG(LogPivora, Log, TEXT("Registering <%s> projection policy factory..."),
	       FPivoraProjectionPolicyFactory::PolicyType);
	// The render manager takes the factory by its interface type; this pointer shares ownership
	// with m_policyFactory and makes no second factory.
	const TSharedPtr<IDisplayClusterProjectionPolicyFactory> Factory = m_policyFactory;
	if (!RenderManager->RegisterProjectionPolicyFactory(FPivoraProjectionPolicyFactory::PolicyType, Factory))
	{
		UE_LOG(LogPivora, Warning, TEXT("Couldn't register <%s> projection policy factory"),
		       FPivoraProjectionPolicyFactory::PolicyType);
	}
}
