// Stands in for nDisplay's cluster manager: this node's role and the per-frame synchronisation of registered sync
// objects. A node is the controller (master) unless the cluster configuration names another node as the controller; a
// test may set the role.
#pragma once

#include "CoreMinimal.h"
#include "DisplayClusterEnums.h"

class IDisplayClusterClusterSyncObject;

/** The cluster side of nDisplay on this node. */
class IDisplayClusterClusterManager
{
public:
	virtual ~IDisplayClusterClusterManager() = default;

	/** True on the controller node. */
	virtual bool IsMaster() const = 0;
	/** True on a follower node. */
	virtual bool IsSlave() const = 0;
	virtual EDisplayClusterNodeRole GetClusterRole() const = 0;
	/** This node's id from the cluster configuration; empty without one. */
	virtual FString GetNodeId() const = 0;
	/** Number of nodes in the cluster configuration; 1 without one. */
	virtual uint32 GetNodesAmount() const = 0;

	/** Adds an object to a sync group; an object registered again moves to the new group. */
	virtual void RegisterSyncObject(IDisplayClusterClusterSyncObject* SyncObj, EDisplayClusterSyncGroup SyncGroup) = 0;
	/** Removes an object from whichever group holds it; unknown objects are ignored. */
	virtual void UnregisterSyncObject(IDisplayClusterClusterSyncObject* SyncObj) = 0;

	/** Host addition: sets this node's role (tests, and the start-up from the cluster configuration). */
	virtual void SetClusterRole(EDisplayClusterNodeRole InRole) = 0;
};
