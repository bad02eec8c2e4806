// What pivora-host -dc_launch=DIR starts: one node process per node of the cluster configuration, each
// with its own command line, environment and folder under DIR.
#pragma once

#include <string>
#include <utility>
#include <vector>

/** One node process the launcher starts. */
struct FNodeLaunch
{
	std::string NodeId;
	// DIR/<id>: the node's log, console output, frames and library output go here.
	std::string Folder;
	// The node's arguments after the program name.
	std::vector<std::string> Arguments;
	// Variables set in the node's environment on top of the launcher's own.
	std::vector<std::pair<std::string, std::string>> Environment;
};

/** Every node to start, the controller first; or why nothing can start, with the exit code to return. */
struct FClusterLaunchPlan
{
	std::vector<FNodeLaunch> Nodes;
	std::string Error;
	int ErrorExitCode = 0;
};

namespace ClusterLaunch
{
	/** True when the command line asks for a launch (-dc_launch=DIR or -dc_launch, any letter case), not the usage. */
	bool IsRequested(const std::vector<std::string>& Arguments);

	/**
	 * Builds the plan from the launcher's arguments: reads the nodes, the controller and each node's
	 * launch.switches from the configuration of -dc_cfg=. A bad command line gives exit code 2, a
	 * configuration that cannot be read or used gives 1. bNodeVariableSet tells whether PIVORA_NODE is
	 * already set in the launcher's environment (the nodes then keep it).
	 */
	FClusterLaunchPlan Make(const std::vector<std::string>& Arguments, bool bNodeVariableSet);
} // namespace ClusterLaunch
