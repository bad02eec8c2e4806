// The cluster manager of the nDisplay stand-in: this node's role and the sync objects by group.
// Every frame the engine loop's cluster sync stage calls SyncObjects: the controller serialises every active, dirty
// object of each group (PreTick, Tick, PostTick, in that order, all before the world tick) for its followers (a node
// without follower connections sends nothing); a follower applies what its controller sends.
#pragma once

#include "CoreMinimal.h"
#include "Cluster/IDisplayClusterClusterManager.h"

class IDisplayClusterConfigManager;

/** Cluster role and sync objects of this node (game thread). */
class FDisplayClusterClusterManager final : public IDisplayClusterClusterManager
{
public:
	/** Takes this node's role from the cluster configuration: the controller when it is the configuration's controller
	 * node or there is no configuration. */
	void Configure(const IDisplayClusterConfigManager& ConfigMgr);

	virtual bool IsMaster() const override;
	virtual bool IsSlave() const override;
	virtual EDisplayClusterNodeRole GetClusterRole() const override;
	virtual FString GetNodeId() const override;
	virtual uint32 GetNodesAmount() const override;
	virtual void RegisterSyncObject(IDisplayClusterClusterSyncObject* SyncObj,
	                                EDisplayClusterSyncGroup SyncGroup) override;
	virtual void UnregisterSyncObject(IDisplayClusterClusterSyncObject* SyncObj) override;
	virtual void SetClusterRole(EDisplayClusterNodeRole InRole) override;

	/** One frame's synchronisation of every group; answers the controller's payload (sync id to text), empty on a
	 * follower. */
	TMap<FString, FString> SyncObjects();

private:
	/** Serialises the active, dirty objects of one group into OutData (sync id to text) and clears their dirty state.
	 */
	void SerializeGroup(EDisplayClusterSyncGroup SyncGroup, TMap<FString, FString>& OutData);

	EDisplayClusterNodeRole Role = EDisplayClusterNodeRole::Master;
	FString NodeId;
	uint32 NodesAmount = 1;
	/** Registered objects with their groups, in registration order. */
	TArray<TPair<IDisplayClusterClusterSyncObject*, EDisplayClusterSyncGroup>> RegisteredSyncObjects;
};
