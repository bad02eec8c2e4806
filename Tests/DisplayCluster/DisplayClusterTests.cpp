// The nDisplay stand-in as a plugin module sees it: the module "DisplayCluster" loaded by the module
// manager, its projection policy factories, the node's role and the per-frame sync of registered objects.

#include "DisplayClusterTestCluster.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"

#include "Cluster/IDisplayClusterClusterManager.h"
#include "Cluster/IDisplayClusterClusterSyncObject.h"
#include "Config/IDisplayClusterConfigManager.h"
#include "IDisplayCluster.h"
#include "LaunchEngineLoop.h"
#include "Misc/CommandLine.h"
#include "Modules/ModuleManager.h"
#include "Render/IDisplayClusterRenderManager.h"
#include "Render/Projection/IDisplayClusterProjectionPolicyFactory.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace PivoraTest;

namespace
{
	// The registration tests tell factories apart by pointer alone, so Create has no policy to
	// give and answers null.
	class FTestFactory : public IDisplayClusterProjectionPolicyFactory
	{
	public:
		virtual TSharedPtr<IDisplayClusterProjectionPolicy> Create(const FString& PolicyType, const FString& RHIName,
		                                                           const FString& ViewportId,
		                                                           const TMap<FString, FString>& Parameters) override
		{
			return nullptr;
		}
	};

	/** A sync object that counts what the cluster manager asks of it. */
	class FCountingSyncObject : public IDisplayClusterClusterSyncObject
	{
	public:
		explicit FCountingSyncObject(const TCHAR* InId) : Id(InId) {}

		virtual FString SerializeToString() const override
		{
			// The interface declares this method const, which is why the counter it raises is
			// mutable.
			++Serialized;
			return TEXT("payload");
		}
		virtual bool DeserializeFromString(const FString& Data) override { return true; }
		virtual bool IsActive() const override { return bActive; }
		virtual FString GetSyncId() const override { return Id; }
		// ClearDirty below only counts and leaves bDirty as it is, so an object built dirty asks
		// to be sent again in each frame. Two syncs therefore give two serialisations, not one.
		virtual bool IsDirty() const override { return bDirty; }
		virtual void ClearDirty() override { ++Cleared; }

		FString Id;
		bool bActive = true;
		bool bDirty = true;
		mutable int32 Serialized = 0;
		int32 Cleared = 0;
	};

	// Adds nothing to the fixture but a suite name of its own for these tests; the parameterised
	// role fixture below builds on it too.
	class DisplayClusterModuleTest : public DisplayClusterTest::FModuleTest
	{
	};

	TEST_F(DisplayClusterModuleTest, ModuleIsAvailableWithBothManagersWhileLoaded)
	{
		// Holds only if the previous test's module was unloaded at its end. A module left over
		// from it would fail here, before Load runs.
		EXPECT_FALSE(IDisplayCluster::IsAvailable());
		IDisplayCluster& Cluster = Load();
		EXPECT_TRUE(IDisplayCluster::IsAvailable());
		EXPECT_TRUE(Cluster.IsModuleInitialized());
		EXPECT_NE(Cluster.GetRenderMgr(), nullptr);
		EXPECT_NE(Cluster.GetClusterMgr(), nullptr);
		ASSERT_NE(Cluster.GetConfigMgr(), nullptr);
		EXPECT_EQ(Cluster.GetConfigMgr()->GetConfig(), nullptr) << "no -dc_cfg, no configuration";
		EXPECT_EQ(Cluster.GetRenderMgr()->GetRenderDevice(), nullptr);
		// Without a configuration there is no window to take a size from, so the frame is empty
		// and no render device exists.
		EXPECT_EQ(Cluster.GetRenderMgr()->GetFrameSize(), FIntPoint(0, 0));
		// The built-in policy type.
		EXPECT_TRUE(Cluster.GetRenderMgr()->GetProjectionPolicyFactory(TEXT("Camera")).IsValid());
	}

	TEST_F(DisplayClusterModuleTest, ASecondFactoryForATypeIsRefusedAndUnregisteringTwiceFails)
	{
		IDisplayClusterRenderManager* RenderMgr = Load().GetRenderMgr();
		const TSharedPtr<IDisplayClusterProjectionPolicyFactory> First = MakeShared<FTestFactory>();
		const TSharedPtr<IDisplayClusterProjectionPolicyFactory> Second = MakeShared<FTestFactory>();

		EXPECT_TRUE(RenderMgr->RegisterProjectionPolicyFactory(TEXT("pivora"), First));
		EXPECT_FALSE(RenderMgr->RegisterProjectionPolicyFactory(TEXT("pivora"), Second));
		// Type names are compared without regard to case, so "PIVORA" collides with "pivora". The
		// lookup of "Pivora" below must still give First, which shows that a refused registration
		// does not replace the factory in place.
		EXPECT_FALSE(RenderMgr->RegisterProjectionPolicyFactory(TEXT("PIVORA"), Second));
		// A null factory is refused even for a free type name, and the name stays free: the lookup
		// of "other" below finds nothing.
		EXPECT_FALSE(RenderMgr->RegisterProjectionPolicyFactory(TEXT("other"), nullptr));
		EXPECT_EQ(RenderMgr->GetProjectionPolicyFactory(TEXT("Pivora")), First);
		EXPECT_FALSE(RenderMgr->GetProjectionPolicyFactory(TEXT("other")).IsValid());

		EXPECT_TRUE(RenderMgr->UnregisterProjectionPolicyFactory(TEXT("pivora")));
		EXPECT_FALSE(RenderMgr->UnregisterProjectionPolicyFactory(TEXT("pivora")));
		EXPECT_FALSE(RenderMgr->GetProjectionPolicyFactory(TEXT("pivora")).IsValid());
		// Removing the factory frees its type, so Second, refused twice above, is now accepted.
		EXPECT_TRUE(RenderMgr->RegisterProjectionPolicyFactory(TEXT("pivora"), Second));
	}

	// One command line and the role it must give. A null Config means that no file is written and
	// that NodeSwitch is not read; an empty NodeSwitch with a Config leaves the choice of node to
	// the module.
	struct FRoleCase
	{
		const char* Name;
		const char* Config;
		const char* NodeSwitch;
		bool bMaster;
	};

	// GoogleTest finds this overload through the namespace of FRoleCase, so it must stay in the
	// same one. Without it a failing case would be printed as raw bytes instead of its name and
	// expected role.
	void PrintTo(const FRoleCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name << (Case.bMaster ? " (controller)" : " (follower)");
	}

	// The controller is the node that "masterNode" names, here node_main, and not a property of
	// the node entries. Both nodes have empty viewports because the role tests draw nothing.
	const char* const TwoNodeConfig = R"({
	"nDisplay": {
		"cluster": {
			"masterNode": { "id": "node_main" },
			"nodes": {
				"node_main": { "host": "127.0.0.1", "window": { "x": 0, "y": 0, "w": 640, "h": 360 }, "viewports": {} },
				"node_side": { "host": "127.0.0.1", "window": { "x": 0, "y": 0, "w": 640, "h": 360 }, "viewports": {} }
			}
		}
	}
})";

	class DisplayClusterRoleTest : public DisplayClusterModuleTest, public ::testing::WithParamInterface<FRoleCase>
	{
	};

	TEST_P(DisplayClusterRoleTest, RoleFollowsTheClusterConfiguration)
	{
		const FRoleCase& Case = GetParam();
		FString CommandLine;
		// With a Config the command line becomes, for the follower case,
		// "-dc_cfg=<path>/cluster.ndisplay -dc_node=node_side". Without one it stays empty, and
		// the module loads as it does on a machine outside a cluster.
		if (Case.Config)
		{
			const std::filesystem::path Config = Temp.WriteFile("cluster.ndisplay", Case.Config);
			CommandLine = FromUtf8("-dc_cfg=" + Config.string() + " " + Case.NodeSwitch);
		}
		IDisplayClusterClusterManager* ClusterMgr = Load(CommandLine).GetClusterMgr();
		EXPECT_EQ(ClusterMgr->IsMaster(), Case.bMaster);
		EXPECT_EQ(ClusterMgr->IsSlave(), !Case.bMaster);
		// A process without a configuration counts itself as a cluster of one and is its own
		// controller, so the expected amount is 1 and not 0.
		EXPECT_EQ(ClusterMgr->GetNodesAmount(), Case.Config ? 2u : 1u);
	}

	// The name function turns each case's Name into the last part of the test name, so names must
	// be unique and hold no spaces or punctuation.
	INSTANTIATE_TEST_SUITE_P(Cases, DisplayClusterRoleTest,
	                         ::testing::Values(FRoleCase{"NoConfiguration", nullptr, "", true},
	                                           FRoleCase{"ControllerNode", TwoNodeConfig, "-dc_node=node_main", true},
	                                           FRoleCase{"FollowerNode", TwoNodeConfig, "-dc_node=node_side", false},
	                                           FRoleCase{"NoNodeGivenIsTheController", TwoNodeConfig, "", true}),
	                         [](const ::testing::TestParamInfo<FRoleCase>& Info)
	                         { return std::string(Info.param.Name); });

	TEST_F(DisplayClusterModuleTest, ATestMaySetTheRole)
	{
		// Without a configuration the node starts as controller, so the change to Slave is a real
		// one and the change back proves that the role can be set in both directions.
		IDisplayClusterClusterManager* ClusterMgr = Load().GetClusterMgr();
		ClusterMgr->SetClusterRole(EDisplayClusterNodeRole::Slave);
		EXPECT_TRUE(ClusterMgr->IsSlave());
		EXPECT_FALSE(ClusterMgr->IsMaster());
		ClusterMgr->SetClusterRole(EDisplayClusterNodeRole::Master);
		EXPECT_TRUE(ClusterMgr->IsMaster());
	}

	TEST_F(DisplayClusterModuleTest, TheControllerSerialisesActiveDirtyObjectsEveryFrame)
	{
		IDisplayClusterClusterManager* ClusterMgr = Load().GetClusterMgr();
		FCountingSyncObject Dirty(TEXT("Dirty"));
		FCountingSyncObject Clean(TEXT("Clean"));
		Clean.bDirty = false;
		FCountingSyncObject Inactive(TEXT("Inactive"));
		Inactive.bActive = false;
		FCountingSyncObject Removed(TEXT("Removed"));
		ClusterMgr->RegisterSyncObject(&Dirty, EDisplayClusterSyncGroup::PreTick);
		// Registering the same object twice must have no further effect. If it were kept twice,
		// the two syncs below would serialise it four times instead of twice.
		ClusterMgr->RegisterSyncObject(&Dirty, EDisplayClusterSyncGroup::PreTick);
		ClusterMgr->RegisterSyncObject(&Clean, EDisplayClusterSyncGroup::Tick);
		ClusterMgr->RegisterSyncObject(&Inactive, EDisplayClusterSyncGroup::PostTick);
		ClusterMgr->RegisterSyncObject(&Removed, EDisplayClusterSyncGroup::PreTick);
		// Removed is active and dirty like Dirty, so its count of 0 can only come from this call.
		ClusterMgr->UnregisterSyncObject(&Removed);

		// The engine loop's cluster sync stage.
		FEngineLoop::OnClusterSync().Broadcast();
		FEngineLoop::OnClusterSync().Broadcast();

		EXPECT_EQ(Dirty.Serialized, 2);
		EXPECT_EQ(Dirty.Cleared, 2);
		EXPECT_EQ(Clean.Serialized, 0);
		EXPECT_EQ(Inactive.Serialized, 0);
		EXPECT_EQ(Removed.Serialized, 0);

		// A follower receives; with no controller connected, nothing is asked of its objects.
		ClusterMgr->SetClusterRole(EDisplayClusterNodeRole::Slave);
		FEngineLoop::OnClusterSync().Broadcast();
		EXPECT_EQ(Dirty.Serialized, 2);
		// The module holds the addresses of these local objects and is unloaded in TearDown, after
		// the test body has destroyed them. They must be taken out first, or the module would keep
		// dangling pointers.
		ClusterMgr->UnregisterSyncObject(&Dirty);
		ClusterMgr->UnregisterSyncObject(&Clean);
		ClusterMgr->UnregisterSyncObject(&Inactive);
	}

	TEST_F(DisplayClusterModuleTest, AfterShutdownTheFrameNoLongerReachesTheModule)
	{
		FCountingSyncObject Object(TEXT("Object"));
		// The object is active, dirty and registered on the controller, so a sync that still
		// reached the module would serialise it. It is left registered on purpose, and as a local
		// of the whole body it outlives the module.
		Load().GetClusterMgr()->RegisterSyncObject(&Object, EDisplayClusterSyncGroup::PreTick);
		FModuleManager::Get().UnloadModule(IDisplayCluster::ModuleName);
		EXPECT_FALSE(IDisplayCluster::IsAvailable());
		// The delegate belongs to the engine loop and outlives the module. A handler that stayed
		// bound after the unload would be called here.
		FEngineLoop::OnClusterSync().Broadcast();
		EXPECT_EQ(Object.Serialized, 0);
	}
} // namespace
