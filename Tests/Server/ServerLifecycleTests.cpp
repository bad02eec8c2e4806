// Loading, initialising and shutting down the stand-in library, its log callbacks and what it records.

#include "ServerFixture.h"

#include <dlfcn.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <vector>

TEST_F(ServerTest, ExportsOnlyTheLibraryFunctionsAndUnloads)
{
	std::set<std::string> Exported;
	// Lists the dynamic symbols that the library itself defines. The path macro is a string
	// literal and is joined to the command when compiled.
	FILE* Pipe = popen("nm -D --defined-only " VANTRIX_LIBRARY_PATH, "r");
	ASSERT_NE(Pipe, nullptr);
	char Line[512];
	while (fgets(Line, sizeof(Line), Pipe))
	{
		char Address[64], Type[8], Name[400];
		// Lines that do not have the three fields are skipped. Each width is one below its array's
		// size, which leaves room for the terminator.
		if (sscanf(Line, "%63s %7s %399s", Address, Type, Name) == 3)
		{
			Exported.insert(Name);
		}
	}
	// A failed nm would leave the set incomplete, so its exit status is checked before the sets
	// are compared.
	ASSERT_EQ(pclose(Pipe), 0);
	const std::set<std::string> Expected = {"pv_initialise",
	                                        "pv_shutdown",
	                                        "pv_registerLoggingFunc",
	                                        "pv_registerErrorLoggingFunc",
	                                        "pv_registerVerboseLoggingFunc",
	                                        "pv_unregisterLoggingFunc",
	                                        "pv_unregisterErrorLoggingFunc",
	                                        "pv_unregisterVerboseLoggingFunc",
	                                        "pv_setSchema",
	                                        "pv_saveSchema",
	                                        "pv_loadSchema",
	                                        "pv_getStreams",
	                                        "pv_sendFrame",
	                                        "pv_setFollower",
	                                        "pv_beginFollowerFrame",
	                                        "pv_awaitFrameData",
	                                        "pv_getFrameParameters",
	                                        "pv_getFrameCamera",
	                                        "pv_logToVantrix",
	                                        "pv_sendProfilingData",
	                                        "pv_setNewStatusMessage"};
	// Comparing whole sets reports an extra export as well as a missing one.
	EXPECT_EQ(Exported, Expected);

	// A full run, then closing must really unload the library.
	Start();
	PvFrameInfo Frame{};
	EXPECT_EQ(Lib.AwaitFrameData(10, &Frame), PvError::Success);
	// Shuts down and unregisters before it closes. TearDown calls it again, which does nothing
	// because Handle is null by then.
	Lib.Unload();
	// With RTLD_NOLOAD, dlopen returns a handle only for a library that is still in memory, so
	// null proves that it is gone.
	EXPECT_EQ(dlopen(VANTRIX_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(ServerTest, InitialiseAcceptsOnlyVersion123)
{
	struct FCase
	{
		int32_t Major;
		int32_t Minor;
		PvError Expected;
	};
	// The accepted version, its neighbours on both sides of the minor number, and other major
	// numbers with the same minor.
	const FCase Cases[] = {{1, 23, PvError::Success},
	                       {1, 22, PvError::IncompatibleVersion},
	                       {1, 24, PvError::IncompatibleVersion},
	                       {2, 23, PvError::IncompatibleVersion},
	                       {0, 0, PvError::IncompatibleVersion},
	                       {-1, 23, PvError::IncompatibleVersion}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(std::to_string(Case.Major) + "." + std::to_string(Case.Minor));
		// All cases share one loaded library, so this also shows that it can be initialised again
		// after a shutdown or a refusal.
		EXPECT_EQ(Lib.Initialise(Case.Major, Case.Minor), Case.Expected);
		if (Case.Expected == PvError::Success)
		{
			Lib.Shutdown();
			EXPECT_EQ(ReadSummary().Find("initialised")->AsBool(), true);
		}
		else
		{
			// No Shutdown comes before this read: a refused initialise must write its summary by
			// itself.
			const VantrixServer::FJson Summary = ReadSummary();
			EXPECT_FALSE(Summary.Find("initialised")->AsBool());
			EXPECT_EQ(SummaryNumber(Summary, "initialiseResult"), 12);
			// A refused library serves nothing.
			PvFrameInfo Frame{};
			EXPECT_EQ(int32_t(Lib.AwaitFrameData(0, &Frame)), 1);
		}
	}
}

TEST_F(ServerTest, ShowsCanRefuseInitialisation)
{
	struct FCase
	{
		const char* Name;
		// An owned string, because some shows are joined from parts at run time; the other texts
		// are literals.
		std::string Show;
		const char* Node;
		int32_t Minor;
		int32_t Expected;
		// A part of the error line that must be logged. It stays empty for the accepted case,
		// where it is not looked at.
		const char* ErrorPart;
	};
	const std::string Node = R"({"id": "a", "length": 1})";
	const FCase Cases[] = {
	    {"other version refuses 1.23", R"({"version": "1.24", "nodes": [)" + Node + "]}", "", 23, 12,
	     "refused version 1.23"},
	    {"other version accepts its own", R"({"version": "1.24", "nodes": [)" + Node + "]}", "", 24, 0, ""},
	    {"injected code", R"({"nodes": [{"id": "a", "faults": {"initialise": 5}}]})", "", 23, 5, "code 5"},
	    {"unknown node", R"({"nodes": [)" + Node + "]}", "b", 23, 4, "Node b is not in show"},
	    {"broken show", "{\"nodes\": [\n{\"id\": \"a\",}]}", "", 23, 3, "line 2"},
	    {"wrong field", R"({"nodes": [{"id": "a", "streams": [{"name": "s", "width": -3}]}]})", "", 23, 3,
	     "show.nodes[0].streams[0].width"},
	    {"marker without top", R"({"nodes": [{"id": "a", "marker": {"distance": 20, "bottom": 0.12}}]})", "", 23, 3,
	     "show.nodes[0].marker.top: a number is required"},
	    {"marker bottom at 0", R"({"nodes": [{"id": "a", "marker": {"distance": 20, "bottom": 0, "top": 0.16}}]})", "",
	     23, 3, "show.nodes[0].marker.bottom"},
	    {"marker top below bottom",
	     R"({"defaults": {"marker": {"distance": 20, "bottom": 0.2, "top": 0.1}}, "nodes": [{"id": "a"}]})", "", 23, 3,
	     "show.nodes[0].marker.top: must be above bottom"},
	    {"marker parameter not a text",
	     R"({"nodes": [{"id": "a", "marker": {"parameter": 3, "distance": 20, "bottom": 0.1, "top": 0.2}}]})", "", 23,
	     3, "show.nodes[0].marker.parameter"},
	    {"time-out wait below 0", R"({"nodes": [{"id": "a", "faults": {"timeouts": [{"frame": 1, "waitMs": -1}]}}]})",
	     "", 23, 3, "show.nodes[0].faults.timeouts[0].waitMs"},
	    {"slow read not a number", R"({"nodes": [{"id": "a", "faults": {"slowRead": "slow"}}]})", "", 23, 3,
	     "show.nodes[0].faults.slowRead"},
	    {"stream change at frame 0",
	     R"({"nodes": [{"id": "a", "streams": [{"name": "s"}], "streamChanges": [{"frame": 0, "streams": []}]}]})", "",
	     23, 3, "show.nodes[0].streamChanges[0].frame"},
	    {"stream changes out of order",
	     R"({"nodes": [{"id": "a", "streamChanges": [{"frame": 5, "streams": []}, {"frame": 5, "streams": []}]}]})", "",
	     23, 3, "show.nodes[0].streamChanges[1].frame: changes must come at ascending frames"},
	    {"stream change naming an unknown stream",
	     R"({"nodes": [{"id": "a", "streamChanges": [{"frame": 2, "streams": ["t"]}]}]})", "", 23, 3,
	     "show.nodes[0].streamChanges[0].streams[0]: no stream t was listed before"},
	    {"stream change describing a known stream again",
	     R"({"nodes": [{"id": "a", "streams": [{"name": "s"}], "streamChanges": [{"frame": 2, "streams": [{"name": "s"}]}]}]})",
	     "", 23, 3, "show.nodes[0].streamChanges[0].streams[0].name: stream s was listed before"},
	    {"stream change reusing a handle",
	     R"({"nodes": [{"id": "a", "streams": [{"name": "s"}], "streamChanges": [{"frame": 2, "streams": [{"name": "t", "handle": 1}]}]}]})",
	     "", 23, 3, "show.nodes[0].streamChanges[0].streams[0].handle: two streams share a handle"},
	    {"stream listed twice",
	     R"({"nodes": [{"id": "a", "streams": [{"name": "s"}], "streamChanges": [{"frame": 2, "streams": ["s", "s"]}]}]})",
	     "", 23, 3, "show.nodes[0].streamChanges[0].streams[1]: stream s is listed twice"},
	};
	// Registered once, before the first initialise; the registration has to last through all the
	// runs of the loop.
	Lib.RegisterErrorLogging(&CaptureError);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Without this, an error logged by an earlier case could satisfy the search of a later
		// one.
		FCapturedLog::Reset();
		// Each case overwrites the same show file, and it must be in place before Initialise reads
		// it.
		UseShow(WriteShow("show.json", Case.Show), Case.Node);
		EXPECT_EQ(int32_t(Lib.Initialise(1, Case.Minor)), Case.Expected);
		if (Case.Expected == 0)
		{
			// An accepted case leaves a run open, which has to end before the next case
			// initialises.
			Lib.Shutdown();
		}
		else
		{
			EXPECT_TRUE(FCapturedLog::Contains(GCapturedLog.Error, Case.ErrorPart))
			    << "no error naming " << Case.ErrorPart;
			EXPECT_EQ(SummaryNumber(ReadSummary(), "initialiseResult"), Case.Expected);
		}
	}
}

namespace
{
	// A log callback is a plain function pointer without a context argument, so the function to
	// forward to has to be kept in a global.
	PvFunction::LogToVantrix* GForward = nullptr;

	// Sends the line break as a second call, because the library writes the text to its log as
	// given and adds none itself.
	void ForwardLine(const char* Text)
	{
		GForward(Text);
		GForward("\n");
	}
} // namespace

TEST_F(ServerTest, LogCallbacksCarryTheLibraryLines)
{
	// Registered before Start, since the ready line and the output line are logged during
	// initialise.
	Lib.RegisterLogging(&CaptureInfo);
	Lib.RegisterVerboseLogging(&CaptureVerbose);
	Start();
	EXPECT_TRUE(
	    FCapturedLog::Contains(GCapturedLog.Info, "Vantrix stand-in 1.23 ready, show Example, node controller"));
	EXPECT_TRUE(FCapturedLog::Contains(GCapturedLog.Verbose, "output " + OutputDir));
	EXPECT_TRUE(GCapturedLog.Error.empty());

	// Registered after initialise: still reached.
	Lib.RegisterErrorLogging(&CaptureError);
	// Asking for an unknown scene key is a simple way to provoke one error line. Size and buffer
	// do not matter, because the key already fails.
	EXPECT_EQ(int32_t(Lib.GetFrameParameters(0x1234, nullptr, 0)), 6);
	EXPECT_TRUE(FCapturedLog::Contains(GCapturedLog.Error, "no scene with key 0x0000000000001234"));

	// A callback that calls back into the library, as a host's log forwarding does, does not lock up.
	GForward = Lib.LogToVantrix;
	// GForward has to be set first, since the callback calls through it. If the library held a
	// lock that LogToVantrix also needs while it runs callbacks, the next call would never return.
	Lib.RegisterErrorLogging(&ForwardLine);
	EXPECT_EQ(int32_t(Lib.GetFrameParameters(0x5678, nullptr, 0)), 6);
	// The line break at the end is the one from ForwardLine's second call, so this finds the
	// forwarded copy, and does so while the run is still going.
	EXPECT_NE(ReadOutput("log.txt").find("no scene with key 0x0000000000005678 in the active schema\n"),
	          std::string::npos);

	// Unregistered: no longer reached.
	Lib.UnregisterLogging(&CaptureInfo);
	// Runs after the info callback was removed, so a line about the shutdown must not show up in
	// the captured info lines.
	Lib.Shutdown();
	EXPECT_FALSE(FCapturedLog::Contains(GCapturedLog.Info, "shut down"));
}

TEST_F(ServerTest, RecordsLogStatusAndProfilingAndSummarisesAtShutdown)
{
	Lib.Shutdown(); // without initialise: nothing happens
	Start();
	// Text and line break come in separate calls, so the summary has to tell calls from lines:
	// four calls make two lines.
	Lib.LogToVantrix("LogPivora: first line");
	Lib.LogToVantrix("\n");
	Lib.LogToVantrix("LogTemp: Warning: second");
	Lib.LogToVantrix("\n");
	Lib.SetNewStatusMessage("Compiling 12 Shaders");
	// An empty message is recorded too, as an empty line in status.txt.
	Lib.SetNewStatusMessage("");
	// The line break inside becomes a space in the file, which keeps one line per message.
	Lib.SetNewStatusMessage("two\nlines");
	// 16.5, 4 and 17.25 are exact in binary, so the values read back from the file can be compared
	// without a tolerance.
	const PvProfilingEntry First[] = {{"Frame Time", 16.5f}, {"Game Time", 4.0f}};
	const PvProfilingEntry Second[] = {{"Frame Time", 17.25f}, {nullptr, 1.0f}};
	// Sent before any frame was given, so its record has a null frame.
	Lib.SendProfilingData(First, 2);
	PvFrameInfo Frame{};
	ASSERT_EQ(Lib.AwaitFrameData(10, &Frame), PvError::Success);
	// Sent after frame 0 was given, so its record carries that frame and its tracked time.
	Lib.SendProfilingData(Second, 2);
	// A null array leaves no record even with a count of 3, which is why two calls are found below
	// and not three.
	Lib.SendProfilingData(nullptr, 3);

	EXPECT_EQ(ReadOutput("log.txt"), "LogPivora: first line\nLogTemp: Warning: second\n") << "readable while running";
	Lib.Shutdown();
	Lib.Shutdown(); // a second call does nothing
	Lib.LogToVantrix("after shutdown");

	// Unchanged, so the line sent after the shutdown was dropped.
	EXPECT_EQ(ReadOutput("log.txt"), "LogPivora: first line\nLogTemp: Warning: second\n");
	EXPECT_EQ(ReadOutput("status.txt"), "Compiling 12 Shaders\n\ntwo lines\n");
	// One line per call, in the frame current when it came (none before the first frame).
	std::istringstream Profiling(ReadOutput("profiling.jsonl"));
	std::vector<VantrixServer::FJson> Calls;
	// emplace_back returns the new element, so each line is parsed straight into its place in
	// Calls.
	for (std::string Line; std::getline(Profiling, Line);)
	{
		std::string Error;
		ASSERT_TRUE(VantrixServer::ParseJson(Line, Calls.emplace_back(), Error)) << Error;
	}
	ASSERT_EQ(Calls.size(), 2u);
	EXPECT_TRUE(Calls[0].Find("frame")->IsNull());
	EXPECT_EQ(Calls[0].Find("entries")->Items().size(), 2u);
	EXPECT_EQ(Calls[0].Find("entries")->Items()[1].Find("name")->AsString(), "Game Time");
	EXPECT_EQ(Calls[0].Find("entries")->Items()[1].Find("value")->AsNumber(), 4.0);
	EXPECT_EQ(Calls[1].Find("frame")->AsNumber(), 0);
	// An exact comparison: the tracked time must pass through the text file without losing a digit
	// that matters.
	EXPECT_EQ(Calls[1].Find("tTracked")->AsNumber(), Frame.tTracked);
	ASSERT_EQ(Calls[1].Find("entries")->Items().size(), 1u) << "an entry without a name is left out";
	EXPECT_EQ(Calls[1].Find("entries")->Items()[0].Find("value")->AsNumber(), 17.25);
	const VantrixServer::FJson Summary = ReadSummary();
	EXPECT_EQ(Summary.Find("version")->AsString(), "1.23");
	EXPECT_EQ(Summary.Find("node")->AsString(), "controller");
	// The fifth call came after the shutdown and is not counted.
	EXPECT_EQ(SummaryNumber(Summary, "logCalls"), 4);
	EXPECT_EQ(SummaryNumber(Summary, "logLines"), 2);
	EXPECT_EQ(SummaryNumber(Summary, "statusMessages"), 3);
	EXPECT_EQ(SummaryNumber(Summary, "framesServed"), 1);
	// Counted over both records: 16.5 first, then 17.25, which is also the last value. Game Time
	// was in the first record alone.
	EXPECT_EQ(SummaryNumber(Summary, "profiling.Frame Time.count"), 2);
	EXPECT_FLOAT_EQ(float(SummaryNumber(Summary, "profiling.Frame Time.last")), 17.25f);
	EXPECT_EQ(SummaryNumber(Summary, "profiling.Game Time.count"), 1);
	// A stream that received nothing must still be listed with 0; an absent field would read as
	// NaN and fail.
	EXPECT_EQ(SummaryNumber(Summary, "framesReceived.left"), 0);
	EXPECT_EQ(SummaryNumber(Summary, "pairingErrors"), 0);
	EXPECT_GE(SummaryNumber(Summary, "timings.runSeconds"), 0.0);

	// The next run starts afresh in the same folder.
	Start();
	// Ends a run in which nothing was logged, so any text or count found below would be left over
	// from the first run.
	Lib.Shutdown();
	EXPECT_EQ(ReadOutput("log.txt"), "");
	EXPECT_EQ(SummaryNumber(ReadSummary(), "logCalls"), 0);
}
