// Starts the node processes of a launch plan and watches them until every one has ended.
#pragma once

#include "ClusterLaunchPlan.h"

namespace ClusterLaunch
{
	/** Seconds a node has to end after SIGTERM before it gets SIGKILL. */
	constexpr int StopGraceSeconds = 10;

	/**
	 * Starts every node of the plan (this program again, stdin from /dev/null, stdout and stderr to
	 * <folder>/console.txt), prints one line per node as it starts and as it ends, and waits for all of
	 * them. The first node to end with a non-zero code or by a signal, or SIGINT or SIGTERM on the
	 * launcher, ends the others: SIGTERM, then SIGKILL after StopGraceSeconds (at once on a second
	 * signal). A node also gets SIGTERM if the launcher itself goes away. Returns the worst exit code of
	 * the nodes, a node ended by signal S counting as 128 + S; a node the launcher ended with SIGTERM or
	 * SIGKILL because another node failed does not count, the failure being the other node's.
	 */
	int Run(const FClusterLaunchPlan& Plan);
} // namespace ClusterLaunch
