/*
 * Writes the report folder: a subfolder for each node with its charts and copied contact sheets,
 * then cluster-summary.json and index.html beside them. WriteNodeFiles records what it wrote as
 * relative paths, and FilesJson and Page turn that record into JSON members and HTML links. Page
 * pairs nodes with their records by index, so both vectors must have the same length and order.
 * The first failure ends the work with OutError set, and what was written up to then stays on
 * disk.
 */
#include "ReportFolder.h"

#include "MemoryPlot.h"
#include "ReportText.h"
#include "ServerText.h"
#include "TimingPlot.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using VantrixServer::FJson;
namespace fs = std::filesystem;

namespace VantrixReport
{
	namespace
	{
		// What the report holds for one node, as paths relative to the report folder ("" when absent).
		struct FNodeFiles
		{
			// The paths below start with this name and join with "/", because they serve both as
			// file paths under the report folder and as links in the page.
			std::string Folder;
			std::string TimingPlot;
			std::string MemoryPlot;
			std::vector<std::pair<std::string, std::string>> Sheets; // stream name, sheet
			// Taken over from the timing data for cluster-summary.json; Page does not list it.
			std::vector<std::string> AbsentSeries;
		};

		// Replaces a file that is already there. Binary mode keeps the "\n" line ends as they are
		// on every platform.
		bool WriteText(const fs::path& Path, const std::string& Text, std::string& OutError)
		{
			std::ofstream File(Path, std::ios::binary | std::ios::trunc);
			File << Text;
			File.close();
			// One test after close covers all steps, because the stream keeps its failed state: a
			// file that did not open, a failed write, or a last flush that only close carries out.
			if (!File)
			{
				OutError = "Unable to write " + Path.string();
				return false;
			}
			return true;
		}

		// Absent input is not a failure: without memory samples there is no memory chart, and a
		// stream without a contact sheet gets an empty path. False means that a folder, a chart or
		// a copy could not be made. Files is filled step by step, so after a failure it is
		// incomplete.
		bool WriteNodeFiles(const fs::path& ReportDir, const FNodeResult& Node, const std::string& Folder,
		                    FNodeFiles& Files, std::string& OutError)
		{
			std::error_code Error;
			// A folder that already exists is no error, so a report can be written again to the
			// same place.
			fs::create_directories(ReportDir / Folder, Error);
			if (Error)
			{
				OutError = "Unable to make " + (ReportDir / Folder).string() + ": " + Error.message();
				return false;
			}
			Files.Folder = Folder;
			const FTimingData Timing =
			    ReadTimingData((fs::path(Node.OutputDir) / "profiling.jsonl").string(), Node.bFollower);
			Files.AbsentSeries = Timing.Absent;
			Files.TimingPlot = Folder + "/timing.svg";
			const std::string Title = "Node " + Node.Id + " (" + RoleOf(Node) + "): profiling values per frame";
			if (!WriteText(ReportDir / Files.TimingPlot, TimingSvg(Title, Timing), OutError))
			{
				return false;
			}
			if (!Node.Memory.Samples.empty())
			{
				Files.MemoryPlot = Folder + "/memory.svg";
				const std::string MemoryTitle = "Node " + Node.Id + " (" + RoleOf(Node) + "): resident memory";
				if (!WriteText(ReportDir / Files.MemoryPlot, MemorySvg(MemoryTitle, Node.Memory), OutError))
				{
					return false;
				}
			}
			for (const FStreamResult& Stream : Node.Streams)
			{
				const std::string SheetName = VantrixServer::ImageFileName(Stream.Name) + "-sheet.png";
				const fs::path Source = fs::path(Node.OutputDir) / "images" / SheetName;
				std::string Sheet;
				// Only the return value counts here: a sheet that does not exist can leave a code
				// in Error, which copy_file then sets anew.
				if (fs::is_regular_file(Source, Error))
				{
					Sheet = Folder + "/" + SheetName;
					fs::copy_file(Source, ReportDir / Sheet, fs::copy_options::overwrite_existing, Error);
					if (Error)
					{
						OutError = "Unable to copy " + Source.string() + ": " + Error.message();
						return false;
					}
				}
				// Streams without a sheet are recorded too, so that the page can say so and the
				// JSON can hold a null for them.
				Files.Sheets.emplace_back(Stream.Name, Sheet);
			}
			return true;
		}

		// An empty memory plot or sheet path becomes null, so a reader of the JSON need not treat
		// "" as a special path.
		FJson FilesJson(const FNodeFiles& Files)
		{
			FJson Json = FJson::MakeObject();
			Json.Set("folder", Files.Folder);
			Json.Set("timingPlot", Files.TimingPlot);
			Json.Set("memoryPlot", Files.MemoryPlot.empty() ? FJson() : FJson(Files.MemoryPlot));
			FJson Sheets = FJson::MakeObject();
			for (const auto& [Stream, Sheet] : Files.Sheets)
			{
				Sheets.Set(Stream, Sheet.empty() ? FJson() : FJson(Sheet));
			}
			Json.Set("sheets", std::move(Sheets));
			FJson Absent = FJson::MakeArray();
			for (const std::string& Name : Files.AbsentSeries)
			{
				Absent.Push(Name);
			}
			Json.Set("absentSeries", std::move(Absent));
			return Json;
		}

		// Builds the whole page as one text. Ids, names, paths, causes and problems pass through
		// EscapeXml, since a "<" or "&" in them would be read as markup; counts and the fixed
		// words of RoleOf go in directly.
		std::string Page(const FClusterResult& Result, const std::vector<FNodeFiles>& Files)
		{
			std::ostringstream Html;
			Html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
			     << "<title>Cluster run report</title>\n<style>\n"
			     << "body { font-family: sans-serif; margin: 24px; color: #222; }\n"
			     << "table { border-collapse: collapse; margin: 12px 0; }\n"
			     << "th, td { border: 1px solid #ccc; padding: 4px 8px; text-align: right; }\n"
			     << "th:first-child, td:first-child, td.name { text-align: left; }\n"
			     << ".held { background: #e6f4ea; } .failed { background: #fde8e8; }\n"
			     << ".verdict { font-size: 1.3em; font-weight: bold; padding: 10px; }\n"
			     << "pre { background: #f6f6f6; padding: 8px; }\n"
			     << "figure { display: inline-block; margin: 8px; } img { max-width: 100%; }\n"
			     << "</style>\n</head>\n<body>\n<h1>Cluster run report</h1>\n";
			Html << "<div class=\"verdict " << (Result.bHeld ? "held" : "failed") << "\">"
			     << (Result.bHeld ? "Held" : "Failed") << ": " << Result.Nodes.size() << " nodes, "
			     << (Result.bSameFrames
			             ? "the same " + std::to_string(Result.AllFrames.size()) + " frames on every node"
			             : std::string("not the same frames on every node"))
			     << "</div>\n";
			Html << "<table>\n<tr><th>node</th><th>stream</th><th>served</th><th>received</th><th>read</th>"
			     << "<th>frames sent</th><th>pairing errors</th><th>by cause</th><th>holds</th></tr>\n";
			for (const FNodeResult& Node : Result.Nodes)
			{
				// Such a node would have no row in the table at all. It gets one with its problems
				// joined by "; ", where the second cell spans the eight columns after the node's.
				if (Node.Streams.empty())
				{
					std::string Problems;
					for (const std::string& Problem : Node.Problems)
					{
						Problems += (Problems.empty() ? "" : "; ") + Problem;
					}
					Html << "<tr class=\"failed\"><td>" << EscapeXml(Node.Id) << " (" << RoleOf(Node)
					     << ")</td><td class=\"name\" colspan=\"8\">" << EscapeXml(Problems) << "</td></tr>\n";
				}
				for (const FStreamResult& Stream : Node.Streams)
				{
					std::string Causes;
					for (const auto& [Cause, Count] : Stream.PairingErrorsByCause)
					{
						Causes += (Causes.empty() ? "" : ", ") + Cause + " " + std::to_string(Count);
					}
					Html << "<tr class=\"" << (Stream.Problems.empty() ? "held" : "failed") << "\"><td>"
					     << EscapeXml(Node.Id) << " (" << RoleOf(Node) << ")"
					     << "</td><td class=\"name\">" << EscapeXml(Stream.Name) << "</td><td>" << Stream.Served
					     << "</td><td>" << Stream.Received << "</td><td>" << Stream.Read << "</td><td>"
					     << Stream.SentFrames.size() << "</td><td>" << Stream.PairingErrors
					     << "</td><td class=\"name\">" << EscapeXml(Causes) << "</td><td>"
					     << (Stream.Problems.empty() ? "yes" : "no") << "</td></tr>\n";
				}
			}
			// The table says only yes or no for a stream; this text adds the problems behind a
			// "no".
			Html << "</table>\n<pre>" << EscapeXml(ClusterSummaryText(Result)) << "</pre>\n";
			for (size_t i = 0; i < Result.Nodes.size(); ++i)
			{
				const FNodeResult& Node = Result.Nodes[i];
				Html << "<h2>Node " << EscapeXml(Node.Id) << " (" << RoleOf(Node) << ")"
				     << "</h2>\n<p>Library output: " << EscapeXml(Node.OutputDir) << "</p>\n";
				Html << "<h3>Timing</h3>\n<img src=\"" << EscapeXml(Files[i].TimingPlot) << "\" alt=\"timing plot of "
				     << EscapeXml(Node.Id) << "\">\n";
				// The path is empty when the node had no memory samples, and the section is then
				// left out.
				if (!Files[i].MemoryPlot.empty())
				{
					Html << "<h3>Resident memory</h3>\n<img src=\"" << EscapeXml(Files[i].MemoryPlot)
					     << "\" alt=\"resident memory of " << EscapeXml(Node.Id) << "\">\n";
				}
				Html << "<h3>Contact sheets</h3>\n";
				for (const auto& [Stream, Sheet] : Files[i].Sheets)
				{
					if (Sheet.empty())
					{
						Html << "<p>" << EscapeXml(Stream) << ": no contact sheet (the node wrote no images)</p>\n";
						continue;
					}
					Html << "<figure><img src=\"" << EscapeXml(Sheet) << "\" alt=\"contact sheet of "
					     << EscapeXml(Stream) << "\"><figcaption>" << EscapeXml(Stream) << "</figcaption></figure>\n";
				}
			}
			Html << "</body>\n</html>\n";
			return Html.str();
		}
	} // namespace

	// The node folders come first, since the JSON and the page both need the paths collected
	// there.
	bool WriteReportFolder(const std::string& ReportDir, const FClusterResult& Result, std::string& OutError)
	{
		const fs::path Root(ReportDir);
		std::error_code Error;
		fs::create_directories(Root, Error);
		if (Error)
		{
			OutError = "Unable to make " + ReportDir + ": " + Error.message();
			return false;
		}
		// Node ids become folder names through the same reduction as stream names; ids that reduce to one
		// name get a number.
		std::set<std::string> Folders;
		std::vector<FNodeFiles> Files(Result.Nodes.size());
		std::map<std::string, FJson> FilesByNode;
		for (size_t i = 0; i < Result.Nodes.size(); ++i)
		{
			std::string Folder = VantrixServer::ImageFileName(Result.Nodes[i].Id);
			// Counts up until the name is free, so a numbered name cannot clash with one already
			// taken either. Three ids that all reduce to "node" get node, node-2 and node-3.
			for (int Suffix = 2; Folders.count(Folder); ++Suffix)
			{
				Folder = VantrixServer::ImageFileName(Result.Nodes[i].Id) + "-" + std::to_string(Suffix);
			}
			Folders.insert(Folder);
			if (!WriteNodeFiles(Root, Result.Nodes[i], Folder, Files[i], OutError))
			{
				return false;
			}
			// Keyed by the id itself rather than the folder name, because ClusterSummaryJson looks
			// the entry up by id.
			FilesByNode[Result.Nodes[i].Id] = FilesJson(Files[i]);
		}
		// The page is written only if the JSON was, so OutError names the first file that failed.
		return WriteText(Root / "cluster-summary.json",
		                 VantrixServer::WriteJson(ClusterSummaryJson(Result, FilesByNode)), OutError) &&
		       WriteText(Root / "index.html", Page(Result, Files), OutError);
	}
} // namespace VantrixReport
