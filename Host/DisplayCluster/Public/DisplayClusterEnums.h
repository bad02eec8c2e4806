// Stands in for nDisplay's shared enumerations: the cluster node roles and the synchronisation groups of cluster sync
// objects.
#pragma once

#include "CoreMinimal.h"

/** Role of this node in the cluster. */
enum class EDisplayClusterNodeRole : uint8
{
	None = 0,
	Master,
	Slave,
	Backup
};

/** When in the frame the objects of a group are synchronised across the cluster. */
enum class EDisplayClusterSyncGroup : uint8
{
	PreTick = 0,
	Tick,
	PostTick
};
