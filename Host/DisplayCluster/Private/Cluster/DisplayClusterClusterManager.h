// The cluster manager of the nDisplay stand-in: this node's role and the sync objects by group.
// Once the engine has started, a node of a cluster of several nodes connects to the others (StartSession, see
// DisplayClusterSession.h). Every frame the engine loop's cluster sync stage calls SyncObjects: the controller
// serialises every active, dirty object of each group (PreTick, Tick, PostTick, in that order, all before the world
// tick) and sends them to its followers with its engine timecode; a follower takes that timecode as its own and hands
// what its controller sent to its own objects by sync id (an id it has no object for is logged once and skipped). At
// the frame's end FinishFrame keeps the nodes in step, and EndSession ends the followers' runs with the controller's.
#pragma once

#include "CoreMinimal.h"
#include "Cluster/IDisplayClusterClusterManager.h"

class FDisplayClusterSession;
class IDisplayClusterConfigManager;

/** Cluster role and sync objects of this node (game thread). */
class FDisplayClusterClusterManager final : public IDisplayClusterClusterManager
{
public:
	/** Takes this node's role from the cluster configuration: the controller when it is the configuration's controller
	 * node or there is no configuration. */
	void Configure(const IDisplayClusterConfigManager& ConfigMgr);
	FDisplayClusterClusterManager();
	virtual ~FDisplayClusterClusterManager();

	virtual bool IsMaster() const override;
	virtual bool IsSlave() const override;
	virtual EDisplayClusterNodeRole GetClusterRole() const override;
	virtual FString GetNodeId() const override;
	virtual uint32 GetNodesAmount() const override;
	virtual void RegisterSyncObject(IDisplayClusterClusterSyncObject* SyncObj,
	                                EDisplayClusterSyncGroup SyncGroup) override;
	virtual void UnregisterSyncObject(IDisplayClusterClusterSyncObject* SyncObj) override;
	virtual void SetClusterRole(EDisplayClusterNodeRole InRole) override;

	/** Connects this node to the rest of its cluster when the configuration has more than one node; false when that
	 * failed (the run then ends with exit code 1). */
	bool StartSession(const IDisplayClusterConfigManager& ConfigMgr);
	/** One frame's synchronisation of every group. The controller answers what it serialised (sync id and text, in
	 * order) and sends it to its followers; a follower applies what its controller sent and answers nothing. */
	TArray<TPair<FString, FString>> SyncObjects();
	/** The frame-end barrier of frame FrameNumber. */
	void FinishFrame(uint64 FrameNumber);
	/** The run ends after FramesRun frames: the controller ends its followers' runs. */
	void EndSession(uint64 FramesRun);

private:
	/** Serialises the active, dirty objects of one group into OutData and clears their dirty state. */
	void SerializeGroup(EDisplayClusterSyncGroup SyncGroup, TArray<TPair<FString, FString>>& OutData);
	/** Follower: hands each received object's text to the registered object of its sync id. */
	void ApplyObjects(const TArray<TPair<FString, FString>>& Objects);

	EDisplayClusterNodeRole Role = EDisplayClusterNodeRole::Master;
	FString NodeId;
	uint32 NodesAmount = 1;
	/** Registered objects with their groups, in registration order. */
	TArray<TPair<IDisplayClusterClusterSyncObject*, EDisplayClusterSyncGroup>> RegisteredSyncObjects;
	/** The connections to the other nodes while this node runs in a cluster of several. */
	TUniquePtr<FDisplayClusterSession> Session;
	/** Sync ids received that no object here has, each logged once. */
	TSet<FString> UnknownSyncIds;
};
