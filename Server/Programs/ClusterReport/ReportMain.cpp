// vantrix-report REPORT_FOLDER NODE_ID=NODE_OUTPUT_FOLDER ...
//
// Joins the library output folders of the nodes of one cluster run, prints the cluster summary and
// writes the report folder. Exit code 0 when the run held, 1 when it did not, 2 when the arguments are
// wrong or the report cannot be written.

#include "ClusterJoin.h"
#include "ReportFolder.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
	int Usage(const std::string& Problem)
	{
		std::fprintf(
		    stderr,
		    "vantrix-report: %s\n"
		    "usage: vantrix-report REPORT_FOLDER NODE_ID=NODE_OUTPUT_FOLDER [NODE_ID=NODE_OUTPUT_FOLDER ...]\n",
		    Problem.c_str());
		return 2;
	}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
	if (ArgumentCount < 3)
	{
		return Usage("expected a report folder and at least one node");
	}
	const std::string ReportDir = Arguments[1];
	std::vector<VantrixReport::FNodeInput> Nodes;
	std::set<std::string> Ids;
	for (int i = 2; i < ArgumentCount; ++i)
	{
		const std::string Argument = Arguments[i];
		const size_t Equals = Argument.find('=');
		if (Equals == std::string::npos || Equals == 0 || Equals + 1 == Argument.size())
		{
			return Usage("\"" + Argument + "\" is not NODE_ID=NODE_OUTPUT_FOLDER");
		}
		const std::string Id = Argument.substr(0, Equals);
		if (!Ids.insert(Id).second)
		{
			return Usage("node " + Id + " is named twice");
		}
		Nodes.push_back({Id, Argument.substr(Equals + 1)});
	}

	const VantrixReport::FClusterResult Result = VantrixReport::JoinCluster(Nodes);
	std::fputs(VantrixReport::ClusterSummaryText(Result).c_str(), stdout);
	std::string Error;
	if (!VantrixReport::WriteReportFolder(ReportDir, Result, Error))
	{
		std::fprintf(stderr, "vantrix-report: %s\n", Error.c_str());
		return 2;
	}
	std::printf("report: %s\n", (std::filesystem::path(ReportDir) / "index.html").string().c_str());
	return Result.bHeld ? 0 : 1;
}
