// A game module for the cluster run tests, loaded by pivora-host from a test project. It registers the sync object
// "ClusterSyncProbe" (its text is the controller's frame number) and, on the controller only,
// "ClusterSyncProbeControllerOnly", and logs in LogClusterProbe what a test needs to see the order of a node's frame:
//   begin frame F at U us          (OnBeginFrame, wall clock)
//   frame F received 'TEXT' at world time T   (DeserializeFromString on a follower)
//   frame F drawn at world time T  (viewport draw, after the world tick)
//   end frame F at U us            (OnEndFrame, after -ClusterProbeDelayMs=N of sleep)

#include "CoreMinimal.h"
#include "Cluster/IDisplayClusterClusterManager.h"
#include "Cluster/IDisplayClusterClusterSyncObject.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "HAL/PlatformProcess.h"
#include "IDisplayCluster.h"
#include "LaunchEngineLoop.h"
#include "Misc/CommandLine.h"
#include "Misc/CoreDelegates.h"
#include "Misc/Parse.h"
#include "Modules/ModuleManager.h"

#include <chrono>

DEFINE_LOG_CATEGORY_STATIC(LogClusterProbe, Log, All);

namespace
{
	double GameWorldTime()
	{
		UGameEngine* GameEngine = Cast<UGameEngine>(GEngine);
		UWorld* World = GameEngine ? GameEngine->GetGameWorld() : nullptr;
		return World ? World->GetTimeSeconds() : -1.0;
	}

	long long WallMicroseconds()
	{
		return std::chrono::duration_cast<std::chrono::microseconds>(
		           std::chrono::system_clock::now().time_since_epoch())
		    .count();
	}

	class FProbeSyncObject final : public IDisplayClusterClusterSyncObject
	{
	public:
		explicit FProbeSyncObject(const TCHAR* InId) : Id(InId) {}

		virtual FString SerializeToString() const override
		{
			return FString::Printf(TEXT("frame=%llu"), GFrameCounter);
		}
		virtual bool DeserializeFromString(const FString& Data) override
		{
			UE_LOG(LogClusterProbe, Log, TEXT("frame %llu received '%s' at world time %.6f"), GFrameCounter, *Data,
			       GameWorldTime());
			return true;
		}
		virtual bool IsActive() const override { return true; }
		virtual FString GetSyncId() const override { return Id; }
		virtual bool IsDirty() const override { return true; }
		virtual void ClearDirty() override {}

	private:
		FString Id;
	};

	class FClusterSyncProbeModule : public IModuleInterface
	{
	public:
		virtual void StartupModule() override
		{
			FParse::Value(FCommandLine::Get(), TEXT("ClusterProbeDelayMs="), DelayMs);
			Cluster = IDisplayCluster::IsAvailable() ? IDisplayCluster::Get().GetClusterMgr() : nullptr;
			if (Cluster)
			{
				Cluster->RegisterSyncObject(&Probe, EDisplayClusterSyncGroup::PreTick);
				if (Cluster->IsMaster())
				{
					Cluster->RegisterSyncObject(&ControllerOnly, EDisplayClusterSyncGroup::PreTick);
				}
			}
			FCoreDelegates::OnBeginFrame.AddRaw(this, &FClusterSyncProbeModule::BeginFrame);
			FCoreDelegates::OnEndFrame.AddRaw(this, &FClusterSyncProbeModule::EndFrame);
			FEngineLoop::OnViewportDraw().AddRaw(this, &FClusterSyncProbeModule::Draw);
		}

		virtual void ShutdownModule() override
		{
			FCoreDelegates::OnBeginFrame.RemoveAll(this);
			FCoreDelegates::OnEndFrame.RemoveAll(this);
			FEngineLoop::OnViewportDraw().RemoveAll(this);
			if (Cluster && IDisplayCluster::IsAvailable())
			{
				Cluster->UnregisterSyncObject(&Probe);
				Cluster->UnregisterSyncObject(&ControllerOnly);
			}
		}

	private:
		void BeginFrame()
		{
			UE_LOG(LogClusterProbe, Log, TEXT("begin frame %llu at %lld us"), GFrameCounter, WallMicroseconds());
		}

		void EndFrame()
		{
			if (DelayMs > 0)
			{
				FPlatformProcess::Sleep(DelayMs / 1000.0f);
			}
			UE_LOG(LogClusterProbe, Log, TEXT("end frame %llu at %lld us"), GFrameCounter, WallMicroseconds());
		}

		void Draw(float)
		{
			UE_LOG(LogClusterProbe, Log, TEXT("frame %llu drawn at world time %.6f"), GFrameCounter, GameWorldTime());
		}

		FProbeSyncObject Probe{TEXT("ClusterSyncProbe")};
		FProbeSyncObject ControllerOnly{TEXT("ClusterSyncProbeControllerOnly")};
		IDisplayClusterClusterManager* Cluster = nullptr;
		int32 DelayMs = 0;
	};
} // namespace

IMPLEMENT_MODULE(FClusterSyncProbeModule, ClusterSyncProbe)
