// What the end-to-end runs of the demo project share. One run of the demo node (pivora-host on the demo project with
// its three-stream nDisplay configuration) on a machine folder of the test's own, with the stand-in library or another
// file installed as the server's library, and what the run left behind: the engine log, what the viewport showed, and
// the library's output folder. For runs a test builds itself: a copy of the project it may change, shows and cluster
// configurations written for it, and a node's summary as the library wrote it at shutdown.

#pragma once

#include "ServerJson.h"

#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace PivoraTest
{
	struct FDemoRunOptions
	{
		std::string Rhi = "d3d12";
		int Frames = 30;
		// The file installed as C:\Server\bin\vantrixpivora.dll, which the registry names; none: the registry
		// names the folder, but no library is there.
		std::optional<std::filesystem::path> Library = std::filesystem::path(VANTRIX_LIBRARY_PATH);
		std::string Show;
		std::string Node;
		bool bWriteFrames = false;
		// After which a run still going is killed.
		int KillAfterSeconds = 60;
	};

	// The command line and environment of a run whose files go under Folder.
	struct FDemoCommand
	{
		std::vector<std::string> Arguments;
		std::vector<std::pair<std::string, std::string>> Environment;
	};
	FDemoCommand PrepareDemoRun(const std::filesystem::path& Folder, const FDemoRunOptions& Options);

	struct FDemoRun
	{
		FProcessResult Process;
		std::vector<std::string> Log;
		std::string ViewportText;
		std::filesystem::path Output;
		std::filesystem::path Frames;
		VantrixServer::FJson Summary;
		bool bSummaryRead = false;

		std::size_t Count(const std::string& Line) const;
		// The log lines that start with Prefix, in order.
		std::vector<std::string> LinesStartingWith(const std::string& Prefix) const;
		// A number of the summary by its path ("streams.main.served"); -1 when it is not there.
		double Number(const std::string& Path) const;
		const VantrixServer::FJson* Find(const std::string& Path) const;
		// The lines of the library's frames.jsonl.
		std::vector<VantrixServer::FJson> SentFrames() const;
		// The input line of every screen the viewport showed, in order, with the engine frame it was first shown at.
		std::vector<std::pair<int, std::string>> InputLines() const;
	};

	// The value at a dotted path of objects ("streams.main.served") in Root; null when it is not there.
	const VantrixServer::FJson* FindPath(const VantrixServer::FJson& Root, const std::string& Path);

	// The lines of a text file; none when it cannot be read.
	std::vector<std::string> ReadLines(const std::filesystem::path& File);
	// The objects of a file of one JSON object a line, such as the library's frames.jsonl.
	std::vector<VantrixServer::FJson> ReadJsonLines(const std::filesystem::path& File);

	// Collects what a run under Folder left behind.
	FDemoRun CollectDemoRun(const std::filesystem::path& Folder, FProcessResult Process);
	FDemoRun RunDemo(const std::filesystem::path& Folder, const FDemoRunOptions& Options);

	// The demo's three streams, each the viewport of the same name.
	inline const char* const DemoStreams[] = {"main", "wide_left", "wide_right"};

	// The demo project's folder in the source tree.
	const std::filesystem::path& DemoDir();

	// Installs the stand-in library as the server's on Machine, where the plugin's search finds it.
	void InstallStandInLibrary(const FTempMachine& Machine);

	// The demo project and the plugin, copied into Root as they lie in the source tree; the copy's project file.
	std::filesystem::path CopyDemo(const std::filesystem::path& Root);

	// The demo's two-node cluster configuration with its controller on Port.
	std::string DemoClusterConfig(int Port);

	// The show file Show with each (from, to) of Replacements replaced in its text, and its project and schema made
	// absolute, so that it may be written anywhere.
	std::string ShowText(const std::filesystem::path& Show,
	                     const std::vector<std::pair<std::string, std::string>>& Replacements = {});

	// How often Part occurs in Text.
	std::size_t CountOf(const std::string& Text, const std::string& Part);

	// The summary.json the stand-in library wrote into its output folder.
	class FNodeSummary
	{
	public:
		explicit FNodeSummary(const std::filesystem::path& OutputFolder);

		// Empty when the summary was read; otherwise why not.
		const std::string& Error() const { return ReadError; }
		const VantrixServer::FJson& Json() const { return Summary; }
		// A number of the summary by its path ("framesServed"), -1 when it is not there.
		double Number(const std::string& Path) const;
		// A number of one stream's entry, -1 when there is none.
		double StreamNumber(const std::string& Stream, const std::string& Name) const;
		// One cause of a stream's pairing errors, -1 when there is none.
		double PairingErrors(const std::string& Stream, const std::string& Cause) const;

	private:
		VantrixServer::FJson Summary;
		std::string ReadError;
	};
} // namespace PivoraTest
