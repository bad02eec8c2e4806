/*
 * Reads each node's output folder into a node result, compares all nodes with one another and
 * formats the outcome as JSON or text. JoinCluster reads every node before it judges a stream,
 * because a stream is measured against the union of the frames that all streams sent. Trouble met
 * while reading does not stop the join: it becomes a line in the node's or stream's Problems, and
 * a single such line is enough to deny the verdict. The two summary functions expect a result that
 * has already been judged and do not change it.
 */
#include "ClusterJoin.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

using VantrixServer::FJson;

namespace VantrixReport
{
	namespace
	{
		// A member that is missing, not a number, zero or negative gives 0. The sign is checked
		// before the cast because a negative double has no defined conversion to uint64_t; a
		// fraction is cut off, so 2.7 gives 2.
		uint64_t CountOf(const FJson& Object, const char* Name)
		{
			const FJson* Value = Object.Find(Name);
			return Value && Value->IsNumber() && Value->AsNumber() > 0 ? uint64_t(Value->AsNumber()) : 0;
		}

		// Every count but 1 takes an "s", 0 included ("0 frames"), so the noun must be one whose
		// plural is a plain "s".
		std::string Plural(uint64_t Count, const char* Noun)
		{
			return std::to_string(Count) + " " + Noun + (Count == 1 ? "" : "s");
		}

		// Lists the frames by rising tracked time, the order of the map, and stops after Limit of
		// them. Seven frames with a Limit of 5 give five items and then ", ..."; an empty map
		// gives an empty text.
		std::string FrameList(const std::map<double, int64_t>& Frames, size_t Limit)
		{
			std::string Text;
			size_t Shown = 0;
			for (const auto& [Tracked, Frame] : Frames)
			{
				// Tested before an item is written, so the dots appear only when at least one more
				// frame follows; exactly Limit frames end without them.
				if (Shown == Limit)
				{
					Text += ", ...";
					break;
				}
				// A stream writes the time with up to six significant digits and no padding: 0.5
				// stays "0.5", where std::to_string would give "0.500000".
				std::ostringstream Item;
				Item << (Shown ? ", " : "") << Frame << " (" << Tracked << " s)";
				Text += Item.str();
				++Shown;
			}
			return Text;
		}

		void ReadStreams(const FJson& Summary, FNodeResult& Node)
		{
			const FJson* Streams = Summary.Find("streams");
			if (!Streams || !Streams->IsObject())
			{
				// Node.Streams stays empty here, which ReadNode then reports as the node having no
				// streams.
				return;
			}
			for (const auto& [Name, Counts] : Streams->Members())
			{
				FStreamResult Stream;
				Stream.Name = Name;
				Stream.Served = CountOf(Counts, "served");
				Stream.Received = CountOf(Counts, "received");
				Stream.Read = CountOf(Counts, "read");
				Stream.Dropped = CountOf(Counts, "dropped");
				Stream.ReadErrors = CountOf(Counts, "readErrors");
				Stream.FenceOrderErrors = CountOf(Counts, "fenceOrderErrors");
				Stream.PairingErrors = CountOf(Counts, "pairingErrors");
				if (const FJson* ByCause = Counts.Find("pairingErrorsByCause"); ByCause && ByCause->IsObject())
				{
					for (const auto& [Cause, Count] : ByCause->Members())
					{
						// Going through CountOf gives a cause the same treatment as the other
						// counts: a value that is not a positive number becomes 0, but the cause
						// stays listed.
						Stream.PairingErrorsByCause.emplace_back(Cause, CountOf(*ByCause, Cause.c_str()));
					}
				}
				Node.Streams.push_back(std::move(Stream));
			}
		}

		// Adds every send of frames.jsonl to its stream's sent frames.
		void ReadSentFrames(FNodeResult& Node)
		{
			const std::string Path = (std::filesystem::path(Node.OutputDir) / "frames.jsonl").string();
			std::string Text;
			if (!VantrixServer::ReadTextFile(Path, Text))
			{
				// The streams' sent frames stay empty, so JudgeStream will also find them lacking
				// every frame that other nodes sent.
				Node.Problems.push_back("no frames.jsonl in " + Node.OutputDir);
				return;
			}
			std::istringstream Lines(Text);
			size_t LineNumber = 0;
			for (std::string Line; std::getline(Lines, Line);)
			{
				// Counted before blank lines are skipped, so the number in a problem matches the
				// line in the file.
				++LineNumber;
				if (Line.empty())
				{
					continue;
				}
				FJson Send;
				std::string Error;
				// Both stay null when the line does not parse, so the one test below covers broken
				// JSON, a missing member and a member of the wrong type.
				const FJson* Stream = nullptr;
				const FJson* Tracked = nullptr;
				if (VantrixServer::ParseJson(Line, Send, Error))
				{
					Stream = Send.Find("stream");
					Tracked = Send.Find("tTracked");
				}
				if (!Stream || !Stream->IsString() || !Tracked || !Tracked->IsNumber())
				{
					Node.Problems.push_back("frames.jsonl line " + std::to_string(LineNumber) +
					                        " is not a send with a stream and a tracked time");
					continue;
				}
				const FJson* Frame = Send.Find("frame");
				for (FStreamResult& Result : Node.Streams)
				{
					if (Result.Name == Stream->AsString())
					{
						// The key is the tracked time, so a second send at the same time replaces
						// the frame number and adds no entry. A send without a numeric frame
						// number is stored as -1 and still counts as sent, since streams are later
						// compared by key alone. Times match only when they are equal as doubles.
						Result.SentFrames[Tracked->AsNumber()] =
						    Frame && Frame->IsNumber() ? int64_t(Frame->AsNumber()) : -1;
					}
				}
			}
		}

		// Leaves at the first thing that makes the summary unusable: no file, no JSON object, or a
		// library that did not start. The node then has one problem, no streams and bSummaryRead
		// still false, and it stays in the result so that the report can show it.
		FNodeResult ReadNode(const FNodeInput& Input)
		{
			FNodeResult Node;
			Node.Id = Input.Id;
			Node.OutputDir = Input.OutputDir;
			// Read ahead of the early returns below, so a node without a usable summary still has
			// its memory samples for the report.
			Node.Memory = ReadMemoryUse((std::filesystem::path(Input.OutputDir) / "memory.jsonl").string());
			const std::string Path = (std::filesystem::path(Input.OutputDir) / "summary.json").string();
			std::string Text;
			FJson Summary;
			std::string Error;
			if (!VantrixServer::ReadTextFile(Path, Text))
			{
				Node.Problems.push_back("no summary: " + Path + " is missing (the library was not shut down)");
				return Node;
			}
			if (!VantrixServer::ParseJson(Text, Summary, Error) || !Summary.IsObject())
			{
				Node.Problems.push_back(Path + " is not a summary: " + Error);
				return Node;
			}
			// Only an explicit true counts as started; a missing or non-boolean member is treated
			// as a refused start.
			const FJson* Initialised = Summary.Find("initialised");
			if (!Initialised || !Initialised->IsBool() || !Initialised->AsBool())
			{
				const FJson* Reason = Summary.Find("reason");
				Node.Problems.push_back("the library refused to start: " +
				                        (Reason && Reason->IsString() ? Reason->AsString() : std::string("no reason")));
				return Node;
			}
			// Set only after all the checks above, because RoleOf and JoinCluster take it as proof
			// that the fields below came from a summary.
			Node.bSummaryRead = true;
			const FJson* Follower = Summary.Find("follower");
			Node.bFollower = Follower && Follower->IsBool() && Follower->AsBool();
			const FJson* Show = Summary.Find("show");
			Node.Show = Show && Show->IsString() ? Show->AsString() : "";
			Node.FramesServed = CountOf(Summary, "framesServed");
			ReadStreams(Summary, Node);
			if (Node.Streams.empty())
			{
				Node.Problems.push_back("the node has no streams");
			}
			// Must follow ReadStreams: a send is stored only under a stream that is already in
			// Node.Streams.
			ReadSentFrames(Node);
			return Node;
		}

		// Fills MissingFrames and Problems from counts that were read earlier. AllFrames must
		// already be the union over all nodes, or frames sent by a later node would not be missed.
		// Each check adds its own line, so one stream can list several problems. With 100 served,
		// 98 received and 98 read, only "received 98 of 100 served frames" is added: each stage is
		// compared with the one before it, so a loss is named once.
		void JudgeStream(FStreamResult& Stream, const std::map<double, int64_t>& AllFrames)
		{
			for (const auto& [Tracked, Frame] : AllFrames)
			{
				// Only the tracked time decides whether a frame is missing; the frame number is
				// carried along for the message and the JSON.
				if (!Stream.SentFrames.count(Tracked))
				{
					Stream.MissingFrames.emplace(Tracked, Frame);
				}
			}
			std::vector<std::string>& Problems = Stream.Problems;
			// A stream with no traffic at all would pass the equality checks below as 0 of 0, so
			// it is failed explicitly.
			if (Stream.Served == 0)
			{
				Problems.push_back("no frame served");
			}
			if (Stream.Received != Stream.Served)
			{
				Problems.push_back("received " + std::to_string(Stream.Received) + " of " +
				                   std::to_string(Stream.Served) + " served frames");
			}
			if (Stream.Read != Stream.Received)
			{
				Problems.push_back("read " + std::to_string(Stream.Read) + " of " + std::to_string(Stream.Received) +
				                   " received frames");
			}
			if (Stream.Dropped != 0)
			{
				Problems.push_back(Plural(Stream.Dropped, "frame") + " dropped");
			}
			if (Stream.ReadErrors != 0)
			{
				Problems.push_back(Plural(Stream.ReadErrors, "read error"));
			}
			if (Stream.FenceOrderErrors != 0)
			{
				Problems.push_back(Plural(Stream.FenceOrderErrors, "fence-order error"));
			}
			if (Stream.PairingErrors != 0)
			{
				Problems.push_back(Plural(Stream.PairingErrors, "pairing error"));
			}
			if (!Stream.MissingFrames.empty())
			{
				// The message names the first five frames at most; ClusterSummaryJson writes the
				// full list.
				Problems.push_back("did not send " + Plural(Stream.MissingFrames.size(), "frame") +
				                   " other streams sent: " + FrameList(Stream.MissingFrames, 5));
			}
		}

		// Keeps the order of tracked time; no frames give an empty array, not null.
		FJson FramesJson(const std::map<double, int64_t>& Frames)
		{
			FJson List = FJson::MakeArray();
			for (const auto& [Tracked, Frame] : Frames)
			{
				FJson Item = FJson::MakeObject();
				Item.Set("frame", Frame);
				Item.Set("tTracked", Tracked);
				List.Push(std::move(Item));
			}
			return List;
		}

		// The result has three forms: null without a file, an object without the KiB members when
		// the file held no usable sample, and the full object otherwise.
		FJson MemoryJson(const FMemoryUse& Memory)
		{
			if (!Memory.bFileFound)
			{
				return FJson();
			}
			FJson Json = FJson::MakeObject();
			Json.Set("samples", uint64_t(Memory.Samples.size()));
			if (!Memory.Samples.empty())
			{
				// The samples are in the order written, not by size, so the extremes have to be
				// searched for. Sizes of 100, 140 and 120 KiB give first 100, last 120, least 100
				// and most 140.
				const auto [Least, Most] = std::minmax_element(Memory.Samples.begin(), Memory.Samples.end(),
				                                               [](const FMemorySample& A, const FMemorySample& B)
				                                               { return A.ResidentKiB < B.ResidentKiB; });
				Json.Set("firstKiB", Memory.Samples.front().ResidentKiB);
				Json.Set("lastKiB", Memory.Samples.back().ResidentKiB);
				Json.Set("leastKiB", Least->ResidentKiB);
				Json.Set("mostKiB", Most->ResidentKiB);
				Json.Set("lastServed", Memory.Samples.back().Served);
			}
			Json.Set("warmupFrames", Memory.WarmupFrames);
			// Null keeps "no fit" apart from a slope of 0, which means flat memory.
			Json.Set("slopeKiBPer1000Frames", Memory.Fit ? FJson(Memory.Fit->SlopeKiBPer1000Frames) : FJson());
			Json.Set("badLines", Memory.BadLines);
			return Json;
		}

		FJson TextsJson(const std::vector<std::string>& Texts)
		{
			FJson List = FJson::MakeArray();
			for (const std::string& Text : Texts)
			{
				List.Push(Text);
			}
			return List;
		}
	} // namespace

	// bSummaryRead has to be tested first: bFollower is false by default, so a node that was never
	// read would otherwise be called a controller.
	const char* RoleOf(const FNodeResult& Node)
	{
		return !Node.bSummaryRead ? "no summary" : Node.bFollower ? "follower" : "controller";
	}

	// The nodes of the result keep the order of Inputs, one for each, including those that could
	// not be read. Three passes follow one another: read, unite the frames, judge.
	FClusterResult JoinCluster(const std::vector<FNodeInput>& Inputs)
	{
		FClusterResult Result;
		for (const FNodeInput& Input : Inputs)
		{
			Result.Nodes.push_back(ReadNode(Input));
		}
		for (const FNodeResult& Node : Result.Nodes)
		{
			for (const FStreamResult& Stream : Node.Streams)
			{
				// insert keeps an entry that is already there. If node a sent time 10 as frame 5
				// and a later node sent it as frame 6, the union holds frame 5.
				Result.AllFrames.insert(Stream.SentFrames.begin(), Stream.SentFrames.end());
			}
		}
		// Both flags start true when there is a node and can only fall from here on, so one
		// failing node or stream settles them. Without inputs both stay false.
		Result.bSameFrames = !Result.Nodes.empty();
		Result.bHeld = !Result.Nodes.empty();
		for (FNodeResult& Node : Result.Nodes)
		{
			// A node without streams has no MissingFrames that could fail the comparison, so it
			// must be ruled out here.
			Result.bSameFrames = Result.bSameFrames && Node.bSummaryRead && !Node.Streams.empty();
			Result.bHeld = Result.bHeld && Node.Problems.empty();
			for (FStreamResult& Stream : Node.Streams)
			{
				// Has to come before the next two lines, which read the MissingFrames and Problems
				// it fills.
				JudgeStream(Stream, Result.AllFrames);
				Result.bSameFrames = Result.bSameFrames && Stream.MissingFrames.empty();
				Result.bHeld = Result.bHeld && Stream.Problems.empty();
			}
		}
		// When nobody sent a frame, no stream lacks one, and the comparison would succeed on
		// nothing.
		Result.bSameFrames = Result.bSameFrames && !Result.AllFrames.empty();
		Result.bHeld = Result.bHeld && Result.bSameFrames;
		return Result;
	}

	// Nodes are matched with ReportFiles by id; a node without an entry gets a null "report". A
	// stream's "held" is derived from its own Problems, so it can be true while the run as a whole
	// failed.
	FJson ClusterSummaryJson(const FClusterResult& Result, const std::map<std::string, FJson>& ReportFiles)
	{
		FJson Summary = FJson::MakeObject();
		Summary.Set("held", Result.bHeld);
		Summary.Set("sameFrames", Result.bSameFrames);
		Summary.Set("frames", uint64_t(Result.AllFrames.size()));
		FJson Nodes = FJson::MakeArray();
		for (const FNodeResult& Node : Result.Nodes)
		{
			FJson Entry = FJson::MakeObject();
			Entry.Set("id", Node.Id);
			Entry.Set("output", Node.OutputDir);
			Entry.Set("summaryRead", Node.bSummaryRead);
			Entry.Set("follower", Node.bFollower);
			Entry.Set("show", Node.Show);
			Entry.Set("framesServed", Node.FramesServed);
			Entry.Set("problems", TextsJson(Node.Problems));
			FJson Streams = FJson::MakeArray();
			for (const FStreamResult& Stream : Node.Streams)
			{
				FJson Counts = FJson::MakeObject();
				Counts.Set("name", Stream.Name);
				Counts.Set("held", Stream.Problems.empty());
				Counts.Set("served", Stream.Served);
				Counts.Set("received", Stream.Received);
				Counts.Set("read", Stream.Read);
				Counts.Set("dropped", Stream.Dropped);
				Counts.Set("readErrors", Stream.ReadErrors);
				Counts.Set("fenceOrderErrors", Stream.FenceOrderErrors);
				Counts.Set("pairingErrors", Stream.PairingErrors);
				FJson ByCause = FJson::MakeObject();
				for (const auto& [Cause, Count] : Stream.PairingErrorsByCause)
				{
					ByCause.Set(Cause, Count);
				}
				Counts.Set("pairingErrorsByCause", std::move(ByCause));
				// The number of different tracked times, which is lower than the number of lines
				// in frames.jsonl when a time was sent twice.
				Counts.Set("framesSent", uint64_t(Stream.SentFrames.size()));
				Counts.Set("missingFrames", FramesJson(Stream.MissingFrames));
				Counts.Set("problems", TextsJson(Stream.Problems));
				Streams.Push(std::move(Counts));
			}
			Entry.Set("streams", std::move(Streams));
			Entry.Set("memory", MemoryJson(Node.Memory));
			const auto Files = ReportFiles.find(Node.Id);
			Entry.Set("report", Files == ReportFiles.end() ? FJson() : Files->second);
			Nodes.Push(std::move(Entry));
		}
		Summary.Set("nodes", std::move(Nodes));
		return Summary;
	}

	// Adds up the streams and pairing errors while it writes the node lines, because the verdict
	// at the end needs both totals. Lines with "!!" are problems, indented further when they
	// belong to a stream.
	std::string ClusterSummaryText(const FClusterResult& Result)
	{
		std::ostringstream Text;
		size_t StreamCount = 0;
		uint64_t PairingErrors = 0;
		for (const FNodeResult& Node : Result.Nodes)
		{
			Text << "node " << Node.Id << " (" << RoleOf(Node) << ", " << Node.OutputDir << ")\n";
			for (const std::string& Problem : Node.Problems)
			{
				Text << "  !! " << Problem << "\n";
			}
			for (const FStreamResult& Stream : Node.Streams)
			{
				++StreamCount;
				PairingErrors += Stream.PairingErrors;
				Text << "  " << Stream.Name << ": served " << Stream.Served << ", received " << Stream.Received
				     << ", read " << Stream.Read << ", frames sent " << Stream.SentFrames.size() << ", pairing errors "
				     << Stream.PairingErrors;
				std::string Causes;
				for (const auto& [Cause, Count] : Stream.PairingErrorsByCause)
				{
					Causes += (Causes.empty() ? "" : ", ") + Cause + " " + std::to_string(Count);
				}
				Text << (Causes.empty() ? "" : " (" + Causes + ")") << "\n";
				for (const std::string& Problem : Stream.Problems)
				{
					Text << "    !! " << Problem << "\n";
				}
			}
			const FMemoryUse& Memory = Node.Memory;
			if (!Memory.Samples.empty())
			{
				// This text stands unless there is a fit to overwrite it. The format always writes
				// a sign: 12.5 gives "slope +12.50 KiB per 1000 frames".
				char Slope[64] = "no slope (fewer than 2 samples after it)";
				if (Memory.Fit)
				{
					std::snprintf(Slope, sizeof(Slope), "slope %+.2f KiB per 1000 frames",
					              Memory.Fit->SlopeKiBPer1000Frames);
				}
				Text << "  memory: " << Plural(Memory.Samples.size(), "sample") << ", "
				     << Memory.Samples.front().ResidentKiB << " KiB at " << Memory.Samples.front().Served << " frames, "
				     << Memory.Samples.back().ResidentKiB << " KiB at " << Memory.Samples.back().Served << "; " << Slope
				     << " after a warm-up of " << Memory.WarmupFrames << " frames\n";
			}
		}
		Text << "same frames on every stream of every node (by tracked time): "
		     << (Result.bSameFrames ? "yes, " + Plural(Result.AllFrames.size(), "frame") : std::string("no")) << "\n";
		if (Result.bHeld)
		{
			// The fixed "0 pairing errors" is true here: one pairing error gives its stream a
			// problem, and that clears bHeld.
			Text << "VERDICT: HELD: " << Plural(Result.Nodes.size(), "node") << ", " << Plural(StreamCount, "stream")
			     << ", 0 pairing errors, every node sent the same " << Plural(Result.AllFrames.size(), "frame") << "\n";
		}
		else
		{
			// The count can be 0 in a failed run, since dropped frames, missing frames or an
			// unread summary deny the verdict as well.
			Text << "VERDICT: FAILED: " << Plural(PairingErrors, "pairing error") << ", "
			     << (Result.bSameFrames ? "the same frames on every node" : "not the same frames on every node")
			     << "; see the lines marked !! above\n";
		}
		return Text.str();
	}
} // namespace VantrixReport
