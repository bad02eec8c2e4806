// Helpers of the end-to-end runs of the demo project.

#include "DemoRun.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace PivoraTest
{
	namespace
	{
		// An empty text gives no lines, and a final newline adds no empty one: "a\n\nb\n" becomes
		// "a", "", "b".
		std::vector<std::string> SplitLines(const std::string& Text)
		{
			std::vector<std::string> Lines;
			std::istringstream Stream(Text);
			for (std::string Line; std::getline(Stream, Line);)
			{
				Lines.push_back(Line);
			}
			return Lines;
		}
	} // namespace

	const std::filesystem::path& DemoDir()
	{
		// Built on the first call and kept until the program ends, so callers may hold the
		// reference.
		static const std::filesystem::path Dir = PIVORA_DEMO_DIR;
		return Dir;
	}

	void InstallStandInLibrary(const FTempMachine& Machine)
	{
		// The library and server.exe must stay in one folder, since the installation entry leads
		// the search to the library through that folder.
		Machine.InstallLibrary("C:\\Server\\bin\\vantrixpivora.dll", VANTRIX_LIBRARY_PATH);
		Machine.WriteInstallation("C:\\Server\\bin\\server.exe");
	}

	std::filesystem::path CopyDemo(const std::filesystem::path& Root)
	{
		namespace fs = std::filesystem;
		const fs::path Project = Root / "Examples" / "PivoraDemo";
		// The parent folders have to exist first, because fs::copy does not create them for a
		// single file such as the project file.
		fs::create_directories(Project);
		for (const char* Part : {"PivoraDemo.uproject", "Config", "Content", "Shows"})
		{
			// The recursive option matters for the folders; without it their subfolders would be
			// left out.
			fs::copy(DemoDir() / Part, Project / Part, fs::copy_options::recursive);
		}
		// The plugin is found two levels above the demo, and the copy keeps that layout under
		// Root, so relative paths between the two still hold.
		const fs::path Plugin = DemoDir() / ".." / ".." / "Plugins" / "TolvaneUEPivora";
		fs::create_directories(Root / "Plugins" / "TolvaneUEPivora");
		for (const char* Part : {"TolvaneUEPivora.uplugin", "Content", "Shaders"})
		{
			fs::copy(Plugin / Part, Root / "Plugins" / "TolvaneUEPivora" / Part, fs::copy_options::recursive);
		}
		// The caches a demo run of the source tree wrote are not the plugin's.
		fs::remove_all(Root / "Plugins" / "TolvaneUEPivora" / "Content" / "Cache");
		return Project / "PivoraDemo.uproject";
	}

	std::string DemoClusterConfig(int Port)
	{
		// Only the number after "ClusterSync" changes; the rest of the configuration stays as the
		// demo has it. With Port 41000 the entry reads "ClusterSync": 41000.
		return std::regex_replace(ReadTextFile(DemoDir() / "Config/nDisplay/pivora-cluster.json"),
		                          std::regex("\"ClusterSync\": [0-9]+"), "\"ClusterSync\": " + std::to_string(Port));
	}

	std::string ShowText(const std::filesystem::path& Show,
	                     const std::vector<std::pair<std::string, std::string>>& Replacements)
	{
		std::string Text = ReadTextFile(Show);
		// The pairs apply in order, so a later one also sees the text an earlier one put in.
		for (const auto& [From, To] : Replacements)
		{
			// The search resumes behind the inserted text, so a To that contains its own From is
			// not replaced again: "a" to "aa" ends after one pass.
			for (std::size_t At = Text.find(From); At != std::string::npos; At = Text.find(From, At + To.size()))
			{
				Text.replace(At, From.size(), To);
			}
		}
		// The shows name the demo relative to their own folder.
		const std::regex Relative("\"(project|schema)\": \"[./]*Examples/PivoraDemo/");
		// $1 keeps whichever key matched. "schema": "../../Examples/PivoraDemo/x" becomes
		// "schema": "<demo folder>/x". This runs after the replacements, so relative paths they
		// bring in are made absolute too.
		return std::regex_replace(Text, Relative, "\"$1\": \"" + DemoDir().lexically_normal().string() + "/");
	}

	std::size_t CountOf(const std::string& Text, const std::string& Part)
	{
		std::size_t Count = 0;
		// Occurrences do not overlap, as the search skips the whole match: "aa" counts once in
		// "aaa".
		for (std::size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + Part.size()))
		{
			++Count;
		}
		return Count;
	}

	FNodeSummary::FNodeSummary(const std::filesystem::path& OutputFolder)
	{
		const std::string Text = ReadTextFile(OutputFolder / "summary.json");
		// Empty text is reported apart from a parse error, so a test can tell a run that left no
		// summary from one that left a malformed one.
		if (Text.empty())
		{
			ReadError = "no summary in " + OutputFolder.string();
		}
		else if (!VantrixServer::ParseJson(Text, Summary, ReadError))
		{
			ReadError = OutputFolder.string() + "/summary.json: " + ReadError;
		}
	}

	double FNodeSummary::Number(const std::string& Path) const
	{
		const VantrixServer::FJson* Value = FindPath(Summary, Path);
		// Counts are not negative, so -1 cannot be mistaken for a real 0 when a test expects one.
		return Value && Value->IsNumber() ? Value->AsNumber() : -1.0;
	}

	double FNodeSummary::StreamNumber(const std::string& Stream, const std::string& Name) const
	{
		// The name becomes part of a dotted path, so "main" and "served" look up
		// "streams.main.served"; a stream name containing a dot would be split.
		return Number("streams." + Stream + "." + Name);
	}

	double FNodeSummary::PairingErrors(const std::string& Stream, const std::string& Cause) const
	{
		return Number("streams." + Stream + ".pairingErrorsByCause." + Cause);
	}

	FDemoCommand PrepareDemoRun(const std::filesystem::path& Folder, const FDemoRunOptions& Options)
	{
		const FTempMachine Machine(Folder / "machine");
		if (Options.Library)
		{
			Machine.InstallLibrary("C:\\Server\\bin\\vantrixpivora.dll", *Options.Library);
		}
		Machine.WriteInstallation("C:\\Server\\bin\\server.exe");

		FDemoCommand Command;
		// The file names under Folder here and in the environment below must match those
		// CollectDemoRun reads: host.log, viewport.txt, frames and output.
		Command.Arguments = {(DemoDir() / "PivoraDemo.uproject").string(),
		                     "-game",
		                     "-" + Options.Rhi,
		                     "-frames=" + std::to_string(Options.Frames),
		                     "-machine=" + Machine.Root().string(),
		                     "-dc_cfg=" + (DemoDir() / "Config/nDisplay/pivora.json").string(),
		                     "-abslog=" + (Folder / "host.log").string(),
		                     "-ViewportText=" + (Folder / "viewport.txt").string()};
		if (Options.bWriteFrames)
		{
			Command.Arguments.push_back("-WriteFrames=" + (Folder / "frames").string());
		}
		Command.Environment = {{"PIVORA_OUTPUT", (Folder / "output").string()},
		                       {"PIVORA_STORE", (Folder / "store").string()}};
		if (!Options.Show.empty())
		{
			Command.Environment.push_back({"PIVORA_SHOW", Options.Show});
		}
		if (!Options.Node.empty())
		{
			Command.Environment.push_back({"PIVORA_NODE", Options.Node});
		}
		return Command;
	}

	// Call this once the process has ended, since the files are read here and not again, except
	// frames.jsonl, which SentFrames reads on demand.
	FDemoRun CollectDemoRun(const std::filesystem::path& Folder, FProcessResult Process)
	{
		FDemoRun Run;
		Run.Process = std::move(Process);
		Run.Log = SplitLines(ReadTextFile(Folder / "host.log"));
		Run.ViewportText = ReadTextFile(Folder / "viewport.txt");
		Run.Output = Folder / "output";
		Run.Frames = Folder / "frames";
		std::string Error;
		// A summary that does not parse is no failure here; bSummaryRead tells the test whether
		// Summary may be used.
		Run.bSummaryRead = VantrixServer::ParseJson(ReadTextFile(Run.Output / "summary.json"), Run.Summary, Error);
		return Run;
	}

	FDemoRun RunDemo(const std::filesystem::path& Folder, const FDemoRunOptions& Options)
	{
		const FDemoCommand Command = PrepareDemoRun(Folder, Options);
		return CollectDemoRun(
		    Folder, RunProcess(PivoraHostProgram(), Command.Arguments, Command.Environment, Options.KillAfterSeconds));
	}

	std::size_t FDemoRun::Count(const std::string& Line) const
	{
		// The whole line must be equal, unlike CountOf, which finds parts of a text.
		return std::count(Log.begin(), Log.end(), Line);
	}

	std::vector<std::string> FDemoRun::LinesStartingWith(const std::string& Prefix) const
	{
		std::vector<std::string> Lines;
		// rfind from position 0 can match only at the start of the line.
		std::copy_if(Log.begin(), Log.end(), std::back_inserter(Lines),
		             [&](const std::string& Line) { return Line.rfind(Prefix, 0) == 0; });
		return Lines;
	}

	const VantrixServer::FJson* FindPath(const VantrixServer::FJson& Root, const std::string& Path)
	{
		const VantrixServer::FJson* Value = &Root;
		std::istringstream Parts(Path);
		// Each part steps one object deeper, and the walk ends at the first missing part or
		// non-object, so an array on the way gives null. An empty path gives Root itself.
		for (std::string Part; Value && std::getline(Parts, Part, '.');)
		{
			Value = Value->IsObject() ? Value->Find(Part) : nullptr;
		}
		return Value;
	}

	const VantrixServer::FJson* FDemoRun::Find(const std::string& Path) const
	{
		return FindPath(Summary, Path);
	}

	double FDemoRun::Number(const std::string& Path) const
	{
		const VantrixServer::FJson* Value = Find(Path);
		return Value && Value->IsNumber() ? Value->AsNumber() : -1.0;
	}

	std::vector<std::string> ReadLines(const std::filesystem::path& File)
	{
		return SplitLines(ReadTextFile(File));
	}

	std::vector<VantrixServer::FJson> ReadJsonLines(const std::filesystem::path& File)
	{
		std::vector<VantrixServer::FJson> Objects;
		for (const std::string& Line : SplitLines(ReadTextFile(File)))
		{
			VantrixServer::FJson Object;
			std::string Error;
			// Lines that do not parse are left out silently, so the result can be shorter than the
			// file.
			if (VantrixServer::ParseJson(Line, Object, Error))
			{
				Objects.push_back(std::move(Object));
			}
		}
		return Objects;
	}

	std::vector<VantrixServer::FJson> FDemoRun::SentFrames() const
	{
		return ReadJsonLines(Output / "frames.jsonl");
	}

	std::vector<std::pair<int, std::string>> FDemoRun::InputLines() const
	{
		// Each screen starts with "frame N" (or "exit after N frames") and shows the overlay's texts as quoted lines:
		// the title, the output line, then the input line.
		std::vector<std::pair<int, std::string>> Screens;
		int Frame = -1;
		int Texts = 0;
		for (const std::string& Line : SplitLines(ViewportText))
		{
			if (Line.rfind("frame ", 0) == 0)
			{
				Frame = std::stoi(Line.substr(6));
				Texts = 0;
				continue;
			}
			if (Line.rfind("exit after ", 0) == 0)
			{
				// stoi stops at the first non-digit, so "exit after 30 frames" gives 30.
				Frame = std::stoi(Line.substr(11));
				Texts = 0;
				continue;
			}
			const std::size_t Quote = Line.find('"');
			// Texts goes up only for lines with a quote, because the first test short-circuits;
			// the third quoted line passes and a fourth does not.
			if (Quote == std::string::npos || ++Texts != 3)
			{
				continue;
			}
			const std::string Input = Line.substr(Quote);
			// Only a change adds an entry: inputs A, A, B, A at frames 1 to 4 give (1, A), (3, B),
			// (4, A). The compared text includes whatever follows the closing quote.
			if (Screens.empty() || Screens.back().second != Input)
			{
				Screens.push_back({Frame, Input});
			}
		}
		return Screens;
	}
} // namespace PivoraTest
