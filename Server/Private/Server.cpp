/*
 * Plays a show to a render node: it hands out frames, parameters and cameras and takes the
 * rendered frames back. Start reads the configuration and the show, opens the record files and
 * picks the active schema. An await runs in two halves, PlanAwait to decide and FinishAwait to
 * answer, and the second sets the CurrentFrame and CurrentTime that the parameter, camera and
 * stream calls work from. SendFrame compares what comes back with the cameras given and passes the
 * texture to the reader. Finish must run before destruction to collect the reader's counts and
 * write the summary.
 */
#include "Server.h"

#include "Direct3D.h"
#include "ServerErrors.h"
#include "ServerText.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace VantrixServer
{
	namespace
	{
		// Cameras remembered for each stream; a frame sent back after 1024 newer cameras of its
		// stream no longer finds its own and counts as unpaired.
		constexpr size_t CameraHistory = 1024;
		// Keeps an error that repeats with each frame from flooding the log.
		constexpr int ErrorsPerKind = 10;

		std::string VersionText(int32_t Major, int32_t Minor)
		{
			return std::to_string(Major) + "." + std::to_string(Minor);
		}

		double Seconds(FClock::duration Duration)
		{
			return std::chrono::duration<double>(Duration).count();
		}

		// Writes a ".part" file and renames it over the target, so a reader sees the old or the
		// new text as a whole. The inner block ends the stream's life before the rename.
		bool WriteFileAtomically(const std::string& Path, const std::string& Text)
		{
			const std::string Temporary = Path + ".part";
			{
				std::ofstream File(Temporary, std::ios::binary | std::ios::trunc);
				File << Text;
				File.close();
				if (!File)
				{
					return false;
				}
			}
			std::error_code Error;
			std::filesystem::rename(Temporary, Path, Error);
			return !Error;
		}

		std::string OutputFile(const FServerConfig& Config, const char* Name)
		{
			return (std::filesystem::path(Config.OutputDir) / Name).string();
		}

		// Written when pv_initialise refuses, so a test or a demo can see why.
		void WriteRefusal(const FServerConfig& Config, int32_t Major, int32_t Minor, PvError Result,
		                  const std::string& Reason)
		{
			// Uses the same file name as WriteSummary, so a reader tells the two apart by
			// "initialised".
			FJson Summary = FJson::MakeObject();
			Summary.Set("initialised", false);
			Summary.Set("requestedVersion", VersionText(Major, Minor));
			Summary.Set("initialiseResult", static_cast<int32_t>(Result));
			Summary.Set("reason", Reason);
			WriteFileAtomically(OutputFile(Config, "summary.json"), WriteJson(Summary));
		}

		// The interface Iid of a native object, referenced; null when the object has none.
		template <typename TInterface> TInterface* Query(void* Object, REFIID Iid)
		{
			// QueryInterface adds a reference when it succeeds, so the caller must release what it
			// gets back. Iid has to name TInterface or an interface derived from it, since the
			// cast is not checked.
			void* Answer = nullptr;
			if (!Object || FAILED(static_cast<IUnknown*>(Object)->QueryInterface(Iid, &Answer)))
			{
				return nullptr;
			}
			return static_cast<TInterface*>(Answer);
		}

		std::FILE* OpenRecord(const FServerConfig& Config, const char* Name)
		{
			// "wb" empties the record an earlier run left in the same folder.
			return std::fopen(OutputFile(Config, Name).c_str(), "wb");
		}

		void Append(std::FILE* File, const char* Text, size_t Length)
		{
			if (File)
			{
				std::fwrite(Text, 1, Length, File);
				// Flushed with each call, so the records are complete up to the moment of a crash.
				std::fflush(File);
			}
		}

		// The resident memory of this process in kilobytes; 0 when it cannot be read.
		uint64_t ResidentKb()
		{
			// The first two numbers of statm are the total and the resident pages. With pages of
			// 4096 bytes, 5000 resident pages give 5000 * 4096 / 1024 = 20000.
			unsigned long long Pages = 0;
			unsigned long long Resident = 0;
			std::FILE* File = std::fopen("/proc/self/statm", "r");
			if (!File)
			{
				return 0;
			}
			const bool bRead = std::fscanf(File, "%llu %llu", &Pages, &Resident) == 2;
			std::fclose(File);
			return bRead ? uint64_t(Resident) * uint64_t(sysconf(_SC_PAGESIZE)) / 1024 : 0;
		}

		std::string JoinIds(const std::vector<std::string>& Ids)
		{
			std::string Joined;
			for (const std::string& Id : Ids)
			{
				Joined += (Joined.empty() ? "" : ", ") + Id;
			}
			return Joined;
		}
	} // namespace

	// Refuses in a fixed order: output folder, show, an error the show asks for, version, record
	// files, schema store. Null means refused, with the code in OutResult; otherwise the server
	// comes from new and belongs to the caller.
	FServer* FServer::Start(int32_t Major, int32_t Minor, FLogBatch& Log, PvError& OutResult)
	{
		const FServerConfig Config = FServerConfig::Read();
		std::error_code Error;
		std::filesystem::create_directories(Config.OutputDir, Error);
		// Asks for the result instead of trusting create_directories, which also returns false for
		// a folder that already exists.
		if (!std::filesystem::is_directory(Config.OutputDir, Error))
		{
			// Does not go through Refuse, since that writes its summary into the very folder that
			// is missing.
			Log.Error("Unable to create the output folder " + Config.OutputDir);
			OutResult = ToPvError(EServerError::OutputFailed);
			return nullptr;
		}
		// Logs the reason, leaves it in summary.json and returns the null that Start passes on.
		auto Refuse = [&](PvError Result, const std::string& Reason)
		{
			Log.Error(Reason);
			WriteRefusal(Config, Major, Minor, Result, Reason);
			OutResult = Result;
			return nullptr;
		};

		FShow Show;
		if (Config.ShowPath.empty())
		{
			Show = MakeEmptyShow(Config.NodeId);
		}
		else
		{
			std::string Reason;
			const EShowLoad Loaded = LoadShow(Config.ShowPath, Config.NodeId, Show, Reason);
			if (Loaded == EShowLoad::UnknownNode)
			{
				// The message lists Show.NodeIds, so LoadShow has to fill them even when it does
				// not find the node.
				return Refuse(ToPvError(EServerError::UnknownNode), "Node " + Config.NodeId + " is not in show " +
				                                                        Config.ShowPath +
				                                                        " (nodes: " + JoinIds(Show.NodeIds) + ")");
			}
			if (Loaded == EShowLoad::Invalid)
			{
				return Refuse(ToPvError(EServerError::ShowInvalid),
				              "Unable to read show " + Config.ShowPath + ": " + Reason);
			}
		}
		// Tested before the version, so the show's own code is returned whatever version the
		// caller asked for.
		if (Show.Node.InitialiseError != 0)
		{
			return Refuse(static_cast<PvError>(Show.Node.InitialiseError),
			              "The show refuses initialisation with code " + std::to_string(Show.Node.InitialiseError));
		}
		// Both numbers must match exactly; a newer minor version is refused as well.
		if (Major != Show.VersionMajor || Minor != Show.VersionMinor)
		{
			return Refuse(PvError::IncompatibleVersion, "Vantrix stand-in speaks version " +
			                                                VersionText(Show.VersionMajor, Show.VersionMinor) +
			                                                ", refused version " + VersionText(Major, Minor));
		}

		// From here on a failure has to delete Server, whose destructor closes the files opened so
		// far.
		FServer* Server = new FServer();
		Server->Config = Config;
		// The local Show is moved from here, so the lines below read Server->Show.
		Server->Show = std::move(Show);
		Server->RequestedMajor = Major;
		Server->RequestedMinor = Minor;
		Server->StartedAt = FClock::now();
		Server->CurrentTime = Server->Show.Node.Start;
		// A copy that PlanAwait counts down, while the show's own numbers stay as loaded.
		Server->PendingTimeouts = Server->Show.Node.Timeouts;
		Server->LogFile = OpenRecord(Config, "log.txt");
		Server->StatusFile = OpenRecord(Config, "status.txt");
		Server->FramesFile = OpenRecord(Config, "frames.jsonl");
		Server->ProfilingFile = OpenRecord(Config, "profiling.jsonl");
		if (!Server->LogFile || !Server->StatusFile || !Server->FramesFile || !Server->ProfilingFile ||
		    !Server->Memory.Open(OutputFile(Config, "memory.jsonl")))
		{
			// Reader does not exist yet; the destructor copes with that and with files that failed
			// to open.
			delete Server;
			Log.Error("Unable to write into the output folder " + Config.OutputDir);
			OutResult = ToPvError(EServerError::OutputFailed);
			return nullptr;
		}

		// The show's interval holds unless the configuration gives a valid one; a bad text is
		// logged and does not stop the start.
		Server->ImageEvery = Server->Show.Node.ImageEvery;
		if (!Config.ImageEvery.empty())
		{
			char* End = nullptr;
			const unsigned long long Every = std::strtoull(Config.ImageEvery.c_str(), &End, 10);
			// strtoull accepts a leading minus and wraps the value round, so it is refused by
			// hand. End must stand at the end of the text, which refuses "12x", and the limit
			// keeps the cast to 32 bits exact.
			if (*End == '\0' && Config.ImageEvery[0] != '-' && Every <= UINT32_MAX)
			{
				Server->ImageEvery = uint32_t(Every);
			}
			else
			{
				Log.Error("Ignoring the image interval \"" + Config.ImageEvery + "\": expected a whole number");
			}
		}
		// Built after the interval is settled, since the value is handed over here. Reader shares
		// FramesFile, which therefore has to stay open as long as Reader lives.
		Server->Reader =
		    std::make_unique<FFrameReader>((std::filesystem::path(Config.OutputDir) / "images").string(),
		                                   Server->ImageEvery, Server->FramesFile, Server->Show.Node.SlowReadMs);

		const FShowNode& Node = Server->Show.Node;
		Log.Info("Vantrix stand-in " + VersionText(Major, Minor) + " ready, show " + Server->Show.Name + ", node " +
		         Node.Id);
		Log.Verbose("Show file " + (Config.ShowPath.empty() ? std::string("(none)") : Config.ShowPath) + ", output " +
		            Config.OutputDir + ", store " + Config.StoreDir);
		Log.Verbose("Node " + Node.Id + ": " + std::to_string(Node.Length) + " frames at " +
		            std::to_string(Node.RateNumerator) + "/" + std::to_string(Node.RateDenominator) + " fps, " +
		            (Node.bRealTime ? "real time" : "as fast as possible") + ", " +
		            std::to_string(Node.Streams.size()) + " streams");

		// A stored schema wins over the one the show publishes; the published one is used and
		// saved only when the store has none for the project.
		if (!Server->Show.Project.empty())
		{
			FSchemaCopy Stored;
			std::string Reason;
			const FSchemaStore Store(Config.StoreDir);
			if (Store.Load(Server->Show.Project, Stored, Reason))
			{
				// Set before MakeActive, which writes LastProject into active-schema.json.
				Server->LastProject = Server->Show.Project;
				Server->MakeActive(std::move(Stored), "store");
				Log.Verbose("Active schema from the store for " + Server->Show.Project);
			}
			else if (!Reason.empty())
			{
				// An unreadable file is reported and left as it is. The show's schema does not
				// replace it, and the run starts without an active schema.
				Log.Error("Unable to read the stored schema: " + Reason);
			}
			else if (Server->Show.PublishedSchema)
			{
				// Works on a copy, so the show's schema stays without keys. The keys must be in
				// place before Save, because Load refuses a zero key.
				FSchemaCopy Published = *Server->Show.PublishedSchema;
				AssignSceneKeys(Published, Server->Show.Project);
				if (!Store.Save(Server->Show.Project, Published, Reason))
				{
					// Logged before the delete, since the text reads from Server.
					Log.Error("Unable to save the schema of " + Server->Show.Project + ": " + Reason);
					delete Server;
					OutResult = ToPvError(EServerError::OutputFailed);
					return nullptr;
				}
				Server->LastProject = Server->Show.Project;
				Server->MakeActive(std::move(Published), "show");
				Log.Verbose("Stored the show's schema " + Server->Show.PublishedSchemaFile + " for " +
				            Server->Show.Project);
			}
		}
		OutResult = PvError::Success;
		return Server;
	}

	FServer::~FServer()
	{
		Reader.reset(); // its consumer thread writes into the frames file
		// Memory is not in the list, because it closes its own file when it is destroyed.
		for (std::FILE* File : {LogFile, StatusFile, FramesFile, ProfilingFile})
		{
			if (File)
			{
				std::fclose(File);
			}
		}
	}

	bool FServer::SpeaksVersion(int32_t Major, int32_t Minor) const
	{
		return Major == Show.VersionMajor && Minor == Show.VersionMinor;
	}

	// Closes the books in order: first the open pause, then the reader, then the summary that
	// reports both.
	void FServer::Finish(FLogBatch& Log)
	{
		// Without this a run stopped in the middle of a pause would lose that pause from the
		// summary; false marks it as cut off rather than answered.
		EndPause(false);
		const std::map<uint64_t, FStreamReadCounts> ReadCounts = Reader->Finish(Log);
		const std::string Path = OutputFile(Config, "summary.json");
		if (WriteFileAtomically(Path, WriteSummary(ReadCounts)))
		{
			Log.Info("Vantrix stand-in shut down after " + std::to_string(FramesServed) + " frames, summary in " +
			         Path);
		}
		else
		{
			Log.Error("Unable to write " + Path);
		}
	}

	// The first ten calls for a Kind see the counts 0 to 9 and return true; later ones return
	// false but still count. Each call uses up a turn, so ask only when there is an error to log.
	bool FServer::LimitedError(const char* Kind)
	{
		return ErrorsLogged[Kind]++ < ErrorsPerKind;
	}

	// Replaces the active schema and its file together. Schema is taken by value, so callers can
	// move theirs in; LastProject must be set beforehand if the project changes.
	void FServer::MakeActive(FSchemaCopy Schema, const char* Source)
	{
		ActiveSchema = std::move(Schema);
		ActiveSchemaSource = Source;
		WriteActiveSchema();
	}

	void FServer::WriteActiveSchema()
	{
		// ActiveSchema must hold a value here. The result of the write is not looked at, so a
		// failure does not undo the change in memory.
		WriteFileAtomically(OutputFile(Config, "active-schema.json"),
		                    WriteJson(SchemaToJson(*ActiveSchema, LastProject)));
	}

	// Makes the caller's record active without storing it. Its scene keys are kept as given, so
	// later parameter calls must use those same keys, and LastProject stays what it was.
	PvError FServer::SetSchema(const PvSchema* Schema, FLogBatch& Log)
	{
		FSchemaCopy Copy;
		std::string Reason;
		if (!Schema || !CopySchema(*Schema, Copy, Reason))
		{
			Log.Error("pv_setSchema: " + (Schema ? Reason : std::string("no schema")));
			return ToPvError(EServerError::InvalidArgument);
		}
		++SchemasSet;
		// Logged before Copy is moved away, as its scenes are counted here.
		Log.Verbose("Active schema set, " + std::to_string(Copy.Scenes.size()) + " scenes");
		MakeActive(std::move(Copy), "set");
		return PvError::Success;
	}

	// Stores the record under its project; keys the caller filled in are replaced by derived ones.
	// The caller's record itself is not changed, so it learns the new keys only by loading the
	// schema.
	PvError FServer::SaveSchema(const char* ProjectPath, const PvSchema* Schema, FLogBatch& Log)
	{
		FSchemaCopy Copy;
		std::string Reason;
		if (!ProjectPath || !Schema || !CopySchema(*Schema, Copy, Reason))
		{
			Log.Error("pv_saveSchema: " +
			          (ProjectPath && Schema ? Reason : std::string("no project path or no schema")));
			return ToPvError(EServerError::InvalidArgument);
		}
		// The normalised path serves as file name, key seed and comparison with the show, so two
		// spellings of one path must come out the same here.
		const std::string Project = NormalisePath(ProjectPath);
		AssignSceneKeys(Copy, Project);
		const FSchemaStore Store(Config.StoreDir);
		if (!Store.Save(Project, Copy, Reason))
		{
			Log.Error("Unable to save the schema of " + Project + ": " + Reason);
			return ToPvError(EServerError::OutputFailed);
		}
		++SchemasSaved;
		Log.Verbose("Saved the schema of " + Project + " (" + std::to_string(Copy.Scenes.size()) + " scenes) to " +
		            Store.PathFor(Project));
		// A show that names a project keeps its active schema when another project is saved; a
		// show without one takes over whatever was saved last.
		if (Show.Project.empty() || Show.Project == Project)
		{
			LastProject = Project;
			MakeActive(std::move(Copy), "saved");
		}
		return PvError::Success;
	}

	// Meant to be called twice: with no buffer, or one too small, it puts the needed size in Size
	// and answers BufferTooSmall; with enough room it fills the buffer. The file is read anew for
	// each call and the size tested again, so a schema that grew in between is answered with its
	// new size. Only the call that fills the buffer makes the schema active.
	PvError FServer::LoadSchema(const char* ProjectPath, PvSchema* Buffer, uint32_t* Size, FLogBatch& Log)
	{
		if (!ProjectPath || !Size)
		{
			return ToPvError(EServerError::InvalidArgument);
		}
		const std::string Project = NormalisePath(ProjectPath);
		FSchemaCopy Stored;
		std::string Reason;
		if (!FSchemaStore(Config.StoreDir).Load(Project, Stored, Reason))
		{
			if (Reason.empty())
			{
				Log.Verbose("No schema stored for " + Project);
			}
			else
			{
				Log.Error("Unable to load the schema of " + Project + ": " + Reason);
			}
			return ToPvError(EServerError::NoSchema);
		}
		const uint32_t Needed = MeasureSchema(Stored);
		// MeasureSchema gives 0 for a schema whose size does not fit the 32-bit Size.
		if (Needed == 0)
		{
			return ToPvError(EServerError::InvalidArgument);
		}
		if (!Buffer || *Size < Needed)
		{
			*Size = Needed;
			return PvError::BufferTooSmall;
		}
		WriteSchema(Stored, reinterpret_cast<uint8_t*>(Buffer));
		*Size = Needed;
		++SchemasLoaded;
		// Counted before Stored is moved into MakeActive.
		Log.Verbose("Loaded the schema of " + Project + ", " + std::to_string(Stored.Scenes.size()) + " scenes");
		LastProject = Project;
		MakeActive(std::move(Stored), "loaded");
		return PvError::Success;
	}

	// Uses the same two-step size protocol as LoadSchema. The buffer holds the list record, then
	// the array of stream records, then their texts, with pointers that lead into the buffer
	// itself; they break if the caller copies the block elsewhere.
	PvError FServer::GetStreams(PvStreamList* Buffer, uint32_t* Size)
	{
		if (!Size)
		{
			return ToPvError(EServerError::InvalidArgument);
		}
		std::vector<FStreamSpec> Specs;
		// The list depends on the current frame, so both its size and its content may change as
		// the show goes on.
		for (const uint64_t Handle : Show.Node.ListedAt(CurrentFrame))
		{
			// The result is used unchecked, so each handle ListedAt returns must be known to
			// FindStream.
			Specs.push_back(*Show.Node.FindStream(Handle));
		}
		uint64_t Needed = sizeof(PvStreamList) + Specs.size() * sizeof(PvStreamInfo);
		for (const FStreamSpec& Spec : Specs)
		{
			// One more byte for each terminating zero: channel "A" and name "Main" take 2 + 5 = 7
			// bytes.
			Needed += Spec.Channel.size() + 1 + Spec.Name.size() + 1;
		}
		if (!Buffer || *Size < Needed)
		{
			*Size = uint32_t(Needed);
			return PvError::BufferTooSmall;
		}
		uint8_t* Base = reinterpret_cast<uint8_t*>(Buffer);
		std::memset(Base, 0, Needed);
		// Starts where the array ends and advances by the sizes summed into Needed, so the last
		// text ends exactly at Needed.
		uint64_t TextOffset = sizeof(PvStreamList) + Specs.size() * sizeof(PvStreamInfo);
		auto PlaceText = [&](const std::string& Text)
		{
			char* Target = reinterpret_cast<char*>(Base + TextOffset);
			std::memcpy(Target, Text.c_str(), Text.size() + 1);
			TextOffset += Text.size() + 1;
			return Target;
		};
		for (size_t i = 0; i < Specs.size(); ++i)
		{
			const FStreamSpec& Spec = Specs[i];
			PvStreamInfo Info{};
			Info.handle = Spec.Handle;
			Info.channel = PlaceText(Spec.Channel);
			Info.name = PlaceText(Spec.Name);
			Info.width = Spec.Width;
			Info.height = Spec.Height;
			Info.format = Spec.Format;
			// Clip holds left, right, top and bottom in that order; SendFrame reads its entries 2
			// and 3 for the marker.
			Info.clipLeft = Spec.Clip[0];
			Info.clipRight = Spec.Clip[1];
			Info.clipTop = Spec.Clip[2];
			Info.clipBottom = Spec.Clip[3];
			std::memcpy(Base + sizeof(PvStreamList) + i * sizeof(PvStreamInfo), &Info, sizeof(Info));
		}
		PvStreamList List{};
		List.nStreams = uint32_t(Specs.size());
		List.streams = Specs.empty() ? nullptr : reinterpret_cast<PvStreamInfo*>(Base + sizeof(PvStreamList));
		std::memcpy(Base, &List, sizeof(List));
		*Size = uint32_t(Needed);
		return PvError::Success;
	}

	// Decides what an await will answer and until when it should wait, without waiting itself. The
	// order of the tests matters: end of show, scripted time-outs, real-time pacing, then skip or
	// deliver. NextFrame is left alone, so the plan holds only until FinishAwait finds the frame
	// still next.
	FAwaitPlan FServer::PlanAwait(int32_t TimeoutMs)
	{
		const FClock::time_point Now = FClock::now();
		// The clock starts with the first await and not in Start, so time the caller spends
		// loading does not make the first frames late.
		if (!bClockStarted)
		{
			bClockStarted = true;
			ClockStart = Now;
		}
		// A negative time-out counts as no waiting at all.
		const FClock::time_point Deadline = Now + std::chrono::milliseconds(TimeoutMs < 0 ? 0 : TimeoutMs);
		const FShowNode& Node = Show.Node;
		FAwaitPlan Plan;
		Plan.Frame = NextFrame;
		Plan.WakeAt = Now;
		if (NextFrame >= Node.Length)
		{
			// WakeAt is still Now, so an await past the end returns at once.
			Plan.Action = FAwaitPlan::EAction::Ended;
			return Plan;
		}
		auto Pending = PendingTimeouts.find(NextFrame);
		if (Pending != PendingTimeouts.end() && Pending->second > 0)
		{
			// Used up when planned: with 2 set for frame 5, two awaits of that frame time out and
			// the third goes on to the tests below.
			--Pending->second;
			Plan.Action = FAwaitPlan::EAction::Timeout;
			Plan.WakeAt = Deadline;
			const auto Wait = Node.TimeoutWaitMs.find(NextFrame);
			if (Wait != Node.TimeoutWaitMs.end())
			{
				// A scripted wait can shorten the caller's time-out but not lengthen it.
				Plan.WakeAt = std::min(Deadline, Now + std::chrono::milliseconds(Wait->second));
			}
			return Plan;
		}
		if (Node.bRealTime)
		{
			// Counted from the start and not from the previous frame, so delays do not add up.
			// With a period of 0.02 s frame 100 is due 2 s after ClockStart, however late frame 99
			// was.
			const FClock::time_point Due =
			    ClockStart + std::chrono::duration_cast<FClock::duration>(
			                     std::chrono::duration<double>(double(NextFrame) * Node.FramePeriod()));
			// The frame stays next, and a later await gets it once it falls due in time.
			if (Due > Deadline)
			{
				Plan.Action = FAwaitPlan::EAction::Timeout;
				Plan.WakeAt = Deadline;
				return Plan;
			}
			// An overdue frame goes out at once and is not dropped, so a slow node catches up
			// frame by frame.
			Plan.WakeAt = Due > Now ? Due : Now;
		}
		Plan.Action = Node.IsNotRequested(NextFrame) ? FAwaitPlan::EAction::SkipFrame : FAwaitPlan::EAction::Deliver;
		return Plan;
	}

	// Gathers time-outs in a row into one pause, opened by the first and closed by EndPause. The
	// lowest and highest CallerStack seen are kept, so a caller that goes deeper into its stack
	// with each retry shows up as a growing span.
	void FServer::NoteTimeout(int64_t Frame, uintptr_t CallerStack)
	{
		++Timeouts;
		if (!CurrentPause)
		{
			CurrentPause = FPause{};
			CurrentPause->BeforeFrame = Frame;
			CurrentPause->Began = FClock::now();
			CurrentPause->StackLowest = CallerStack;
			CurrentPause->StackHighest = CallerStack;
			// Paired with the reading in EndPause, to show whether memory grew while nothing was
			// served.
			CurrentPause->ResidentKbAtStart = ResidentKb();
		}
		++CurrentPause->Timeouts;
		CurrentPause->StackLowest = std::min(CurrentPause->StackLowest, CallerStack);
		CurrentPause->StackHighest = std::max(CurrentPause->StackHighest, CallerStack);
	}

	// Does nothing without an open pause, so it can be called on each answer. bEnded tells a pause
	// that an answer closed from one cut off by shutdown.
	void FServer::EndPause(bool bEnded)
	{
		if (!CurrentPause)
		{
			return;
		}
		CurrentPause->Seconds = Seconds(FClock::now() - CurrentPause->Began);
		CurrentPause->ResidentKbAtEnd = ResidentKb();
		CurrentPause->bEnded = bEnded;
		// Longest means the most time-outs, not the most seconds; of two equal pauses the earlier
		// one is kept.
		if (!LongestPause || CurrentPause->Timeouts > LongestPause->Timeouts)
		{
			LongestPause = CurrentPause;
		}
		CurrentPause.reset();
	}

	// Turns a plan into the answer once the wait is over, and moves NextFrame on for a skipped or
	// delivered frame. Frame is written only on Success, and then it must not be null.
	PvError FServer::FinishAwait(const FAwaitPlan& Plan, PvFrameInfo* Frame, double WaitedSeconds,
	                             uintptr_t CallerStack, FLogBatch& Log)
	{
		AwaitSeconds += WaitedSeconds;
		MaxAwaitSeconds = WaitedSeconds > MaxAwaitSeconds ? WaitedSeconds : MaxAwaitSeconds;
		// A plan made for a frame that another call has taken meanwhile answers a time-out too.
		const bool bStale = Plan.Frame != NextFrame;
		// If frame 7 was planned but another call took it, NextFrame is 8 and this call answers
		// Timeout without using up frame 8. A plan made past the end stays valid.
		if (Plan.Action == FAwaitPlan::EAction::Timeout || (bStale && Plan.Action != FAwaitPlan::EAction::Ended))
		{
			NoteTimeout(Plan.Frame, CallerStack);
			return PvError::Timeout;
		}
		// Reached by ended, skipped and delivered frames alike, so any of these answers closes the
		// pause.
		EndPause(true);
		if (Plan.Action == FAwaitPlan::EAction::Ended)
		{
			++EndedAnswers;
			// Awaits after the end keep answering NotRequested, but the log line comes once.
			if (!bEndReported)
			{
				bEndReported = true;
				Log.Info("The show has ended after " + std::to_string(Show.Node.Length) + " frames");
			}
			return PvError::NotRequested;
		}
		if (Plan.Action == FAwaitPlan::EAction::SkipFrame)
		{
			// Passes the frame without making it current: the parameter and camera calls go on
			// answering for the last one delivered, and it does not count as served.
			++NextFrame;
			++NotRequested;
			return PvError::NotRequested;
		}
		const FShowNode& Node = Show.Node;
		const int64_t N = NextFrame++;
		PvFrameInfo Info{};
		Info.tTracked = Node.TrackedTime(N);
		// With a start of 3600 s and a period of 0.02 s, frame 50 gets 3601 s.
		Info.tTimecode = Node.TimecodeStart + double(N) * Node.FramePeriod();
		const uint64_t Index = uint64_t(N);
		// The reserved bytes carry the frame number and a four-letter tag, copied without its
		// terminating zero.
		std::memcpy(Info.reserved0, &Index, sizeof(Index));
		std::memcpy(Info.reserved1, "VXFI", 4);
		Info.frameRateNumerator = Node.RateNumerator;
		Info.frameRateDenominator = Node.RateDenominator;
		Info.sceneIndex = Node.SceneOf(N);
		std::memcpy(Frame, &Info, sizeof(Info));

		// From here the parameter, camera and stream calls answer for this frame.
		CurrentFrame = N;
		CurrentTime = Info.tTracked;
		++FramesServed;
		// WriteSummary compares these marks with the frames sent back to count the dropped ones.
		ServedFrames.Mark(N, Node.Length);
		Memory.FrameServed(FramesServed, N);
		LastFrameAt = FClock::now();
		if (!FirstFrameAt)
		{
			FirstFrameAt = LastFrameAt;
		}
		return PvError::Success;
	}

	// Fills one float for each parameter of the scene, in the order of the schema, for the current
	// frame.
	PvError FServer::GetFrameParameters(uint64_t SceneKey, float* Values, uint64_t ByteSize, FLogBatch& Log)
	{
		// A missing active schema is answered like an unknown key.
		const FSchemaScene* Scene = ActiveSchema ? ActiveSchema->FindScene(SceneKey) : nullptr;
		if (!Scene)
		{
			++ParameterRefusals;
			if (LimitedError("scene"))
			{
				Log.Error("pv_getFrameParameters: no scene with key " + ToHex(SceneKey) + " in the active schema");
			}
			return ToPvError(EServerError::UnknownScene);
		}
		// The size must match exactly: 3 parameters need 12 bytes. A caller that works from an
		// older schema is thus refused before anything is written, unless its count is the same.
		const uint64_t Expected = uint64_t(Scene->Parameters.size()) * sizeof(float);
		if (ByteSize != Expected)
		{
			++ParameterRefusals;
			if (LimitedError("size"))
			{
				Log.Error("pv_getFrameParameters: scene " + Scene->Name.value_or("") + " has " +
				          std::to_string(Scene->Parameters.size()) + " parameters (" + std::to_string(Expected) +
				          " bytes), " + std::to_string(ByteSize) + " bytes given");
			}
			return ToPvError(EServerError::SizeMismatch);
		}
		// Null is accepted for a scene without parameters, since nothing is written then.
		if (Expected > 0 && !Values)
		{
			return ToPvError(EServerError::InvalidArgument);
		}
		// Tracks count from the node's start: with Start at 10 s and a current time of 12.5 s they
		// are read at 2.5 s.
		const double Time = CurrentTime - Show.Node.Start;
		const std::string SceneName = Scene->Name.value_or("");
		const std::optional<FMarkerSpec>& Marker = Show.Node.Marker;
		for (size_t i = 0; i < Scene->Parameters.size(); ++i)
		{
			const FSchemaParameter& Parameter = Scene->Parameters[i];
			const std::string Key = Parameter.Key.value_or("");
			// The marker colour of the current frame wins over any track of the same key.
			const int32_t MarkerChannel = Marker ? MarkerChannelOf(Key, Marker->Parameter) : -1;
			const FTrack* Track = Show.Node.FindParameter(SceneName, Key);
			// A negative channel means the key is no marker colour. Then the track decides, and
			// without a track the schema's default.
			const float Value = MarkerChannel >= 0 ? MarkerChannelValue(CurrentFrame, MarkerChannel)
			                    : Track            ? float(Track->Evaluate(Time))
			                                       : Parameter.DefaultValue;
			std::memcpy(Values + i, &Value, sizeof(Value));
		}
		++ParameterFetches;
		return PvError::Success;
	}

	// Builds the camera of a stream for the current time. It changes no state; GetFrameCamera
	// stores the result for the later comparison.
	PvCameraInfo FServer::MakeCamera(const FStreamSpec& Stream) const
	{
		const double Time = CurrentTime - Show.Node.Start;
		const FCameraTracks& Tracks = Stream.Camera;
		PvCameraInfo Camera{};
		const uint64_t Index = uint64_t(CurrentFrame);
		// The reserved bytes take the frame number, the handle and a fill of 0xA5. SendFrame
		// compares the whole record, so a caller that clears or rebuilds these bytes fails the
		// pairing even if its camera values are right.
		std::memcpy(Camera.reserved0, &Index, sizeof(Index));
		std::memcpy(Camera.reserved1, &Stream.Handle, sizeof(Stream.Handle));
		std::memset(Camera.reserved1 + sizeof(Stream.Handle), 0xA5, sizeof(Camera.reserved1) - sizeof(Stream.Handle));
		Camera.cameraId = Tracks.CameraId;
		Camera.x = float(Tracks.X.Evaluate(Time));
		Camera.y = float(Tracks.Y.Evaluate(Time));
		Camera.z = float(Tracks.Z.Evaluate(Time));
		Camera.rx = float(Tracks.Rx.Evaluate(Time));
		Camera.ry = float(Tracks.Ry.Evaluate(Time));
		Camera.rz = float(Tracks.Rz.Evaluate(Time));
		Camera.focalLength = float(Tracks.FocalLength.Evaluate(Time));
		Camera.sensorWidth = float(Tracks.SensorWidth.Evaluate(Time));
		Camera.sensorHeight = float(Tracks.SensorHeight.Evaluate(Time));
		Camera.cx = float(Tracks.Cx.Evaluate(Time));
		Camera.cy = float(Tracks.Cy.Evaluate(Time));
		return Camera;
	}

	PvError FServer::GetFrameCamera(uint64_t StreamHandle, PvCameraInfo* Camera)
	{
		const FStreamSpec* Stream = Show.Node.FindStream(StreamHandle);
		// A known stream that is not listed at the current frame is refused like an unknown one.
		if (!Stream || !Show.Node.IsListed(StreamHandle, CurrentFrame))
		{
			return ToPvError(EServerError::UnknownStream);
		}
		if (!Camera)
		{
			return ToPvError(EServerError::InvalidArgument);
		}
		// Keeps the camera together with the time it was given for; SendFrame needs both to match.
		FGivenCamera Given;
		Given.TrackedTime = CurrentTime;
		Given.Camera = MakeCamera(*Stream);
		std::memcpy(Camera, &Given.Camera, sizeof(PvCameraInfo));
		// Creates the stream's record on first use.
		FStreamRecord& Record = Streams[StreamHandle];
		Record.Given.push_back(Given);
		// One goes in and at most one comes out, so the history stays at 1024 entries, the newest
		// at the back.
		if (Record.Given.size() > CameraHistory)
		{
			Record.Given.pop_front();
		}
		++Record.CamerasGiven;
		++CameraFetches;
		return PvError::Success;
	}

	// Takes a rendered frame in stages: arguments and texture are checked, the frame is marked as
	// sent, fence order and camera are compared, and then it is refused or handed to the reader. A
	// wrong fence or camera is counted or flagged but does not refuse the frame, so the run goes
	// on and the records show the error.
	PvError FServer::SendFrame(uint64_t StreamHandle, int32_t FrameType, const PvFrameTexture* Texture,
	                           const PvCameraResponse* Camera, FLogBatch& Log)
	{
		const FStreamSpec* Stream = Show.Node.FindStream(StreamHandle);
		if (!Stream)
		{
			if (LimitedError("stream"))
			{
				Log.Error("pv_sendFrame: no stream with handle " + std::to_string(StreamHandle));
			}
			return ToPvError(EServerError::UnknownStream);
		}
		const bool bKnownType = FrameType == static_cast<int32_t>(PvFrameType::D3D11) ||
		                        FrameType == static_cast<int32_t>(PvFrameType::D3D12);
		if (!Texture || !Camera || !bKnownType)
		{
			return ToPvError(EServerError::InvalidArgument);
		}
		// Copied out bytewise, so the caller's record need not be aligned.
		PvFrameTexture Native;
		std::memcpy(&Native, Texture, sizeof(Native));
		// Checked before the stream's record is touched, so a bad texture leaves no trace in the
		// counts.
		if (const PvError Checked = CheckFrameTexture(*Stream, FrameType, Native, Log); Checked != PvError::Success)
		{
			return Checked;
		}
		PvCameraResponse Response;
		std::memcpy(&Response, Camera, sizeof(Response));
		// The number follows from the time sent back and not from CurrentFrame, so a frame that
		// arrives after later ones were awaited is booked under its own number.
		const int64_t Frame = Show.Node.FrameAt(Response.tTracked);
		FStreamRecord& Record = Streams[StreamHandle];
		// Marked before the refusal test, so a frame the show refuses does not count as dropped in
		// the summary.
		Record.SentFrames.Mark(Frame, int64_t(ServedFrames.Bits.size()));
		if (FrameType == static_cast<int32_t>(PvFrameType::D3D12))
		{
			// The engine sends 2, 4, 6, ...: each value must lie above the one this library signalled last.
			if (Native.fenceValue == 0 ||
			    (Record.LastFenceValue != 0 && Native.fenceValue <= Record.LastFenceValue + 1))
			{
				++Record.FenceOrderErrors;
				if (LimitedError("fence"))
				{
					Log.Error("Stream " + Stream->Name + ": fence value " + std::to_string(Native.fenceValue) +
					          " after " + std::to_string(Record.LastFenceValue) + " does not grow");
				}
			}
			// Takes the larger value, so one that falls back does not lower the mark for the next
			// frames.
			Record.LastFenceValue = std::max<uint64_t>(Record.LastFenceValue, Native.fenceValue);
		}

		bool bPaired = false;
		// Searched from the newest back, as a frame normally returns soon after its camera was
		// given.
		for (auto It = Record.Given.rbegin(); It != Record.Given.rend(); ++It)
		{
			// Both tests are exact: the time must be the very double handed out and the camera
			// equal byte for byte, so converting and converting back may break the pairing.
			if (It->TrackedTime == Response.tTracked &&
			    std::memcmp(&It->Camera, &Response.camera, sizeof(PvCameraInfo)) == 0)
			{
				bPaired = true;
				break;
			}
		}
		if (!bPaired)
		{
			if (LimitedError("pairing"))
			{
				Log.Error("Stream " + Stream->Name + ": the camera sent back with the frame at " +
				          std::to_string(Response.tTracked) + " s is not the camera given for that time");
			}
		}

		const bool bRefused = Show.Node.IsRefused(Frame);
		FFrameSend Send;
		Send.Stream = StreamHandle;
		Send.StreamName = Stream->Name;
		Send.FileName = ImageFileName(Stream->Name);
		Send.Frame = Frame;
		// Passes the failed pairing on to the reader with the frame; the log line above stops
		// after ten.
		Send.bRecordError = !bPaired;
		if (const std::optional<FMarkerSpec>& Marker = Show.Node.Marker)
		{
			// Where the bar is follows from the record the image was sent with, not from what the show gave.
			Send.Marker = FMarkerView{Marker->Bottom,
			                          Marker->Top,
			                          Response.camera.focalLength,
			                          Response.camera.sensorHeight,
			                          Response.camera.cy,
			                          Stream->Clip[2],
			                          Stream->Clip[3]};
		}
		// Starts the frame's record here and moves it to the reader together with the frame.
		Send.Line = FJson::MakeObject();
		Send.Line.Set("stream", Stream->Name);
		Send.Line.Set("frameType", FrameType);
		Send.Line.Set("tTracked", Response.tTracked);
		Send.Line.Set("frame", int64_t(Frame));
		Send.Line.Set("cameraId", Response.camera.cameraId);
		Send.Line.Set("paired", bPaired);
		Send.Line.Set("refused", bRefused);

		if (bRefused)
		{
			// A refused frame is recorded but its texture is not read, and it does not count as
			// received.
			++FramesRefused;
			Reader->Record(std::move(Send));
			return ToPvError(EServerError::FrameRefused);
		}
		++Record.FramesReceived;
		// The conditional picks the counter itself, not its value, so the increment lands in the
		// right member.
		++(FrameType == static_cast<int32_t>(PvFrameType::D3D11) ? FramesD3D11 : FramesD3D12);
		ReadFrameTexture(std::move(Send), FrameType, Native, Log);
		return PvError::Success;
	}

	// Asks the objects for the interfaces that the frame type needs and gives the references back
	// at once, so nothing is held when it returns. It proves the kind of object only, not its size
	// or format.
	PvError FServer::CheckFrameTexture(const FStreamSpec& Stream, int32_t FrameType, const PvFrameTexture& Texture,
	                                   FLogBatch& Log) const
	{
		const bool bD3D12 = FrameType == static_cast<int32_t>(PvFrameType::D3D12);
		const IID& TextureIid = bD3D12 ? IID_ID3D12Resource : IID_ID3D11Texture2D;
		// Kept as an IUnknown because only Release is called on it.
		IUnknown* Resource = Query<IUnknown>(Texture.texture, TextureIid);
		ID3D12Fence* Fence = bD3D12 ? Query<ID3D12Fence>(Texture.fence, IID_ID3D12Fence) : nullptr;
		const bool bValid = Resource && (!bD3D12 || Fence);
		// Releases whichever was found, also when the other is missing and the frame is refused.
		for (IUnknown* Object : {Resource, static_cast<IUnknown*>(Fence)})
		{
			if (Object)
			{
				Object->Release();
			}
		}
		if (!bValid)
		{
			Log.Error("pv_sendFrame: stream " + Stream.Name + " sent no " +
			          (bD3D12 ? "Direct3D 12 resource and fence" : "Direct3D 11 texture"));
			return ToPvError(EServerError::InvalidArgument);
		}
		return PvError::Success;
	}

	// Direct3D 12 frames are queued together with their fence value, while Direct3D 11 frames are
	// read within this call. CheckFrameTexture must have passed for the same texture, as the fence
	// is used here without a null test.
	void FServer::ReadFrameTexture(FFrameSend Send, int32_t FrameType, const PvFrameTexture& Texture, FLogBatch& Log)
	{
		if (FrameType == static_cast<int32_t>(PvFrameType::D3D12))
		{
			ID3D12Fence* Fence = Query<ID3D12Fence>(Texture.fence, IID_ID3D12Fence);
			Reader->QueueRead(std::move(Send), static_cast<IUnknown*>(Texture.texture), Fence, Texture.fenceValue);
			// Gives back the reference Query added, so a queued read needs its own if it uses the
			// fence later.
			Fence->Release();
			return;
		}
		// Frame and name are copied first, because Send is moved away before the error text is
		// built.
		const int64_t Frame = Send.Frame;
		const std::string Name = Send.StreamName;
		std::string Error;
		// LimitedError stands after the read in the condition, so good frames do not use up its
		// ten turns.
		if (!Reader->ReadNow(std::move(Send), static_cast<IUnknown*>(Texture.texture), Error) && LimitedError("read"))
		{
			Log.Error("Frame " + std::to_string(Frame) + " of stream " + Name + " could not be read: " + Error);
		}
	}

	void FServer::SetFollower(int32_t bInFollower)
	{
		bFollower = bInFollower != 0;
	}

	// Makes the frame at the given time current without an await: NextFrame, the clock and the
	// pauses are not touched. These frames have their own counter but share the served marks, so
	// the dropped count covers them too.
	void FServer::BeginFollowerFrame(double TrackedTime)
	{
		CurrentTime = TrackedTime;
		CurrentFrame = Show.Node.FrameAt(TrackedTime);
		ServedFrames.Mark(CurrentFrame, Show.Node.Length);
		++FollowerFrames;
		Memory.FrameServed(FollowerFrames, CurrentFrame);
	}

	// Writes the text as it comes and adds no line break. LogLines counts line feeds, so "a\nb"
	// adds 1 and a text without one adds 0.
	void FServer::LogToVantrix(const char* Text)
	{
		if (!Text)
		{
			return;
		}
		const size_t Length = std::strlen(Text);
		Append(LogFile, Text, Length);
		++LogCalls;
		LogLines += uint64_t(std::count(Text, Text + Length, '\n'));
	}

	// Writes one line for each call and keeps running figures for each name for the summary.
	void FServer::SendProfilingData(const PvProfilingEntry* Entries, int32_t Count)
	{
		if (!Entries || Count <= 0)
		{
			return;
		}
		// The values belong to the frame whose tracked time is current; none is before the first frame.
		const bool bInFrame = FramesServed > 0 || FollowerFrames > 0;
		FJson Line = FJson::MakeObject();
		Line.Set("frame", bInFrame ? FJson(CurrentFrame) : FJson());
		Line.Set("tTracked", CurrentTime);
		FJson LineEntries = FJson::MakeArray();
		for (int32_t i = 0; i < Count; ++i)
		{
			PvProfilingEntry Entry;
			std::memcpy(&Entry, Entries + i, sizeof(Entry));
			if (!Entry.name)
			{
				// An entry without a name is left out of both; the line is written even if no
				// entry remains.
				continue;
			}
			const std::string Name(Entry.name);
			FJson LineEntry = FJson::MakeObject();
			LineEntry.Set("name", Name);
			LineEntry.Set("value", double(Entry.value));
			LineEntries.Push(std::move(LineEntry));
			auto Found = Profiling.find(Name);
			if (Found == Profiling.end())
			{
				// Remembers the order in which names first appear, and the summary lists them that
				// way.
				ProfilingOrder.push_back(Name);
				Found = Profiling.emplace(Name, FProfilingValue{}).first;
				// Minimum and maximum start from the first value; starting from 0 would leave 0 as
				// the minimum of values that are all positive.
				Found->second.Min = Entry.value;
				Found->second.Max = Entry.value;
			}
			FProfilingValue& Value = Found->second;
			++Value.Count;
			Value.Last = Entry.value;
			Value.Sum += Entry.value;
			Value.Min = Entry.value < Value.Min ? Entry.value : Value.Min;
			Value.Max = Entry.value > Value.Max ? Entry.value : Value.Max;
		}
		Line.Set("entries", std::move(LineEntries));
		const std::string Text = WriteJsonLine(Line);
		Append(ProfilingFile, Text.c_str(), Text.size());
	}

	// Puts each message on one line of status.txt by turning line breaks into blanks, so "a\r\nb"
	// becomes a and b with two blanks between. LastStatus keeps the text unchanged, and null
	// counts as an empty message.
	void FServer::SetNewStatusMessage(const char* Text)
	{
		std::string Line = Text ? Text : "";
		LastStatus = Line;
		for (char& C : Line)
		{
			if (C == '\n' || C == '\r')
			{
				C = ' ';
			}
		}
		Line += '\n';
		Append(StatusFile, Line.c_str(), Line.size());
		++StatusMessages;
	}

	// Puts the counters of the run and the reader's counts into one JSON text. It changes nothing,
	// so the pause and the reader must be closed beforehand, as Finish does.
	std::string FServer::WriteSummary(const std::map<uint64_t, FStreamReadCounts>& ReadCounts) const
	{
		const FClock::time_point Now = FClock::now();
		FJson Summary = FJson::MakeObject();
		Summary.Set("initialised", true);
		Summary.Set("version", VersionText(RequestedMajor, RequestedMinor));
		Summary.Set("show", Show.Name);
		Summary.Set("showFile", Config.ShowPath);
		Summary.Set("node", Show.Node.Id);
		Summary.Set("follower", bFollower);
		Summary.Set("logCalls", LogCalls);
		Summary.Set("logLines", LogLines);
		Summary.Set("statusMessages", StatusMessages);
		Summary.Set("lastStatus", LastStatus);
		Summary.Set("framesServed", FramesServed);
		Summary.Set("timeouts", Timeouts);
		Summary.Set("notRequested", NotRequested);
		// Stays a JSON null when no await timed out.
		FJson Pause;
		if (LongestPause)
		{
			Pause = FJson::MakeObject();
			Pause.Set("beforeFrame", int64_t(LongestPause->BeforeFrame));
			Pause.Set("timeouts", LongestPause->Timeouts);
			Pause.Set("seconds", LongestPause->Seconds);
			Pause.Set("ended", LongestPause->bEnded);
			// The span between the lowest and highest caller address seen; 0 means all time-outs
			// came from the same depth.
			Pause.Set("stackBytes", uint64_t(LongestPause->StackHighest - LongestPause->StackLowest));
			Pause.Set("residentKbAtStart", LongestPause->ResidentKbAtStart);
			Pause.Set("residentKbAtEnd", LongestPause->ResidentKbAtEnd);
		}
		Summary.Set("longestPause", std::move(Pause));
		Summary.Set("showEnded", bEndReported);
		Summary.Set("followerFrames", FollowerFrames);
		Summary.Set("parameterFetches", ParameterFetches);
		Summary.Set("parameterRefusals", ParameterRefusals);
		Summary.Set("cameraFetches", CameraFetches);

		FJson Received = FJson::MakeObject();
		// Goes through the show's streams and not the records, so a stream that never sent a frame
		// still appears, with 0.
		for (const FStreamSpec& Spec : Show.Node.Streams)
		{
			const auto Found = Streams.find(Spec.Handle);
			Received.Set(Spec.Name, Found == Streams.end() ? uint64_t(0) : Found->second.FramesReceived);
		}
		Summary.Set("framesReceived", std::move(Received));
		FJson PerStream = FJson::MakeObject();
		uint64_t PairingErrors = 0;
		for (const FStreamSpec& Spec : Show.Node.Streams)
		{
			const auto Found = Streams.find(Spec.Handle);
			// A stream without a record or without reads gets zeros, so its entry has the same
			// fields as the others.
			const FStreamRecord Record = Found == Streams.end() ? FStreamRecord{} : Found->second;
			const auto FoundRead = ReadCounts.find(Spec.Handle);
			const FStreamReadCounts Read = FoundRead == ReadCounts.end() ? FStreamReadCounts{} : FoundRead->second;
			// A stream is served the frames served while the node listed it.
			uint64_t Served = 0;
			uint64_t Dropped = 0;
			for (size_t Frame = 0; Frame < ServedFrames.Bits.size(); ++Frame)
			{
				// With frames 0 to 9 served, a stream listed from frame 4 on and frames 4, 5, 7, 8
				// and 9 sent, this gives 6 served and 1 dropped.
				if (ServedFrames.Bits[Frame] && Show.Node.IsListed(Spec.Handle, int64_t(Frame)))
				{
					++Served;
					Dropped += Record.SentFrames.Has(int64_t(Frame)) ? 0 : 1;
				}
			}
			FJson Entry = FJson::MakeObject();
			Entry.Set("served", Served);
			Entry.Set("received", Record.FramesReceived);
			Entry.Set("read", Read.Read);
			Entry.Set("readErrors", Read.ReadErrors);
			Entry.Set("dropped", Dropped);
			FJson ByCause = FJson::MakeObject();
			uint64_t StreamPairingErrors = 0;
			for (size_t Cause = 0; Cause < Read.PairingErrors.size(); ++Cause)
			{
				// A cause without a name is left out of the list and of the sum, so the total
				// equals the causes shown.
				if (const char* Name = PairingCauseName(EPairingCause(Cause)))
				{
					ByCause.Set(Name, Read.PairingErrors[Cause]);
					StreamPairingErrors += Read.PairingErrors[Cause];
				}
			}
			PairingErrors += StreamPairingErrors;
			Entry.Set("pairingErrors", StreamPairingErrors);
			Entry.Set("pairingErrorsByCause", std::move(ByCause));
			Entry.Set("markersChecked", Read.MarkersChecked);
			Entry.Set("markersNotVisible", Read.MarkersNotVisible);
			Entry.Set("fenceOrderErrors", Record.FenceOrderErrors);
			Entry.Set("images", Read.Images);
			Entry.Set("readMs", Read.ReadSeconds * 1000.0);
			// Null when nothing was read, which also avoids dividing by zero.
			Entry.Set("meanReadMs", Read.Read ? FJson(Read.ReadSeconds * 1000.0 / double(Read.Read)) : FJson());
			Entry.Set("maxReadMs", Read.MaxReadSeconds * 1000.0);
			PerStream.Set(Spec.Name, std::move(Entry));
		}
		Summary.Set("streams", std::move(PerStream));
		Summary.Set("imageEvery", uint64_t(ImageEvery));
		FJson Types = FJson::MakeObject();
		Types.Set("d3d11", FramesD3D11);
		Types.Set("d3d12", FramesD3D12);
		Summary.Set("frameTypes", std::move(Types));
		Summary.Set("framesRefused", FramesRefused);
		Summary.Set("pairingErrors", PairingErrors);

		FJson Schemas = FJson::MakeObject();
		Schemas.Set("saved", SchemasSaved);
		Schemas.Set("loaded", SchemasLoaded);
		Schemas.Set("set", SchemasSet);
		Schemas.Set("active", ActiveSchema ? FJson(ActiveSchemaSource) : FJson());
		Schemas.Set("activeScenes", ActiveSchema ? FJson(uint64_t(ActiveSchema->Scenes.size())) : FJson());
		Summary.Set("schemas", std::move(Schemas));

		FJson ProfilingValues = FJson::MakeObject();
		for (const std::string& Name : ProfilingOrder)
		{
			const FProfilingValue& Value = Profiling.at(Name);
			FJson Entry = FJson::MakeObject();
			Entry.Set("count", Value.Count);
			Entry.Set("last", Value.Last);
			// Count is at least 1 here, since SendProfilingData creates a value and counts it in
			// the same step.
			Entry.Set("mean", Value.Sum / double(Value.Count));
			Entry.Set("min", Value.Min);
			Entry.Set("max", Value.Max);
			ProfilingValues.Set(Name, std::move(Entry));
		}
		Summary.Set("profiling", std::move(ProfilingValues));

		FJson Timings = FJson::MakeObject();
		Timings.Set("runSeconds", Seconds(Now - StartedAt));
		Timings.Set("awaitSeconds", AwaitSeconds);
		Timings.Set("maxAwaitMs", MaxAwaitSeconds * 1000.0);
		// Null when FinishAwait delivered no frame, for example on a follower that only begins
		// frames by time.
		Timings.Set("firstFrameAfterSeconds", FirstFrameAt ? FJson(Seconds(*FirstFrameAt - StartedAt)) : FJson());
		// N frames have N - 1 gaps between them: 11 frames with 0.2 s from first to last give 200
		// / 10 = 20 ms. With fewer than two frames there is no gap to measure and the field is
		// null.
		Timings.Set("meanFrameIntervalMs",
		            FramesServed > 1 ? FJson(Seconds(LastFrameAt - *FirstFrameAt) * 1000.0 / double(FramesServed - 1))
		                             : FJson());
		Summary.Set("timings", std::move(Timings));
		return WriteJson(Summary);
	}
} // namespace VantrixServer
