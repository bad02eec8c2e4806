// Writes the report folder of a cluster run: cluster-summary.json, a folder per node with the contact
// sheets of its streams (copied from the node's output) and its timing plot, and index.html, a page
// that shows them all through relative paths and needs nothing beyond the folder to open.

#pragma once

#include "ClusterJoin.h"

#include <string>

namespace VantrixReport
{
	// Makes the folder when missing and replaces the report's own files in it. False, with the reason,
	// when a file cannot be written.
	bool WriteReportFolder(const std::string& ReportDir, const FClusterResult& Result, std::string& OutError);
} // namespace VantrixReport
