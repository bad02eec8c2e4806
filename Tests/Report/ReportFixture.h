// Node output folders written by hand, as the stand-in library writes them after a run: summary.json
// with the stream counts, frames.jsonl with one line per send and, when given, memory.jsonl.

#pragma once

#include "ClusterJoin.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

struct FStreamSpec
{
	std::string Name;
	// Frame numbers sent; the tracked time of frame n is n / 30 s.
	std::vector<int> Frames;
	// Frames served; -1 means as many as were sent.
	int Served = -1;
	std::vector<std::pair<std::string, int>> PairingErrors = {{"record", 0}, {"markerBehind", 0}};
	bool bSheet = true;
};

struct FNodeSpec
{
	std::string Id;
	bool bFollower = false;
	std::vector<FStreamSpec> Streams;
	bool bSummary = true;
	// memory.jsonl as written; no file when empty.
	std::string Memory = "";
};

class ReportTest : public ::testing::Test
{
protected:
	// A controller with two streams and a follower with one, every stream sending frames 0, 1 and 2.
	static std::vector<FNodeSpec> TwoNodeRun();

	// Writes each node's folder under the test's folder and answers the inputs naming them.
	std::vector<VantrixReport::FNodeInput> WriteNodes(const std::vector<FNodeSpec>& Nodes) const;

	PivoraTest::FTempDirectory Temp;
};
