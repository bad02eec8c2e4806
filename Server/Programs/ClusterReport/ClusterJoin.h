// Joins the output folders of the nodes of one cluster run (each node's summary.json, frames.jsonl and
// memory.jsonl) into one result: per node and stream the frame counts and pairing errors, whether every
// stream of every node sent the same frames (by tracked time), the verdict, and each node's memory use.

#pragma once

#include "MemoryPlot.h"
#include "ServerJson.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace VantrixReport
{
	// One node as named on the command line: its cluster id and the library output folder it wrote.
	struct FNodeInput
	{
		std::string Id;
		std::string OutputDir;
	};

	struct FStreamResult
	{
		std::string Name;
		uint64_t Served = 0;
		uint64_t Received = 0;
		uint64_t Read = 0;
		uint64_t Dropped = 0;
		uint64_t ReadErrors = 0;
		uint64_t FenceOrderErrors = 0;
		uint64_t PairingErrors = 0;
		// Cause name to count, in the order the summary lists them.
		std::vector<std::pair<std::string, uint64_t>> PairingErrorsByCause;
		// Tracked times of the frames sent for the stream (frames.jsonl), with the show's frame number of each.
		std::map<double, int64_t> SentFrames;
		// Frames some stream of the cluster sent that this one did not: tracked time to frame number.
		std::map<double, int64_t> MissingFrames;
		// What keeps the stream from holding; empty when it holds.
		std::vector<std::string> Problems;
	};

	struct FNodeResult
	{
		std::string Id;
		std::string OutputDir;
		bool bSummaryRead = false;
		bool bFollower = false;
		std::string Show;
		uint64_t FramesServed = 0;
		std::vector<FStreamResult> Streams;
		// Its resident memory over the run (memory.jsonl); it has no part in the verdict.
		FMemoryUse Memory;
		// What keeps the node from holding beyond its streams (no summary, a refused start, no streams).
		std::vector<std::string> Problems;
	};

	// "controller" or "follower" as the node's summary says, "no summary" without one.
	const char* RoleOf(const FNodeResult& Node);

	struct FClusterResult
	{
		std::vector<FNodeResult> Nodes;
		// Every tracked time any stream of any node sent.
		std::map<double, int64_t> AllFrames;
		bool bSameFrames = false;
		bool bHeld = false;
	};

	// Reads every node's folder and decides the verdict: the run held when every node has a summary and at
	// least one stream, every stream got back every frame it was served (received, read, none dropped, no
	// read or fence-order error) with 0 pairing errors, and every stream of every node sent the same frames.
	FClusterResult JoinCluster(const std::vector<FNodeInput>& Nodes);

	// cluster-summary.json: the result as JSON (a node's "memory" is null without memory.jsonl), with the
	// report files of each node given by the caller
	// (relative paths) under "report".
	VantrixServer::FJson ClusterSummaryJson(const FClusterResult& Result,
	                                        const std::map<std::string, VantrixServer::FJson>& ReportFiles);

	// The short text summary: a line per node and stream, the frame comparison and the verdict line.
	std::string ClusterSummaryText(const FClusterResult& Result);
} // namespace VantrixReport
