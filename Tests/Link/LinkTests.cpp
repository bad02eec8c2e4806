// The library link: where it looks for the library, what it logs on the way, the states it moves
// through and the library's log callbacks. Every case runs the real search over a machine folder and
// a project of its own, and installs a library double wherever the case needs one; each case uses
// library paths no other case uses, so every load really loads.

#include "PivoraLink.h"

#include "TestSupport/LibraryDoubles.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"
#include "TestSupport/TempProject.h"
#include "TestSupport/TestEngine.h"

#include "PivoraLog.h"
#include "Windows/WindowsHWrapper.h"
#include "Windows/WindowsLibraryLoads.h"

#include <gtest/gtest.h>

#include <memory>

using namespace PivoraTest;

namespace
{
	// Logged when the machine has no installation key at all, which is how a fresh machine folder
	// starts.
	const char* const OpenKeyFailed = "Failed to open Vantrix production suite registry key.";
	// Logged when the key is there but holds no "exe path" value; a load logs this or the line
	// above, not both.
	const char* const QueryValueFailed = "Failed to query exe path registry value.";

	// The cases compare whole lines, so category, verbosity and text must all match exactly.
	FCapturedLine PivoraError(const std::string& Text)
	{
		return {"LogPivora", ELogVerbosity::Error, Text};
	}

	// Folder is either empty or ends with a backslash, as the link logs it: "not found in ." when
	// no folder was named, "not found in C:\Server\bin\." otherwise.
	std::string NotFound(const std::string& Folder)
	{
		return "vantrixpivora.dll not found in " + Folder + ".";
	}

	// The same for a folder from the override file. The search goes on to the registry after this
	// line, so without an installation more errors follow it.
	std::string OverrideNotFound(const std::string& Folder)
	{
		return "devenv.json existed but vantrixpivora.dll not found in " + Folder + ".";
	}

	// The loader asks for the library's own folder, the application folder, added user folders and
	// System32 to be searched for the library's dependencies.
	constexpr uint32 LoadFlags = 0xF00;

	// Quotes a Windows path for devenv.json: C:\Dev becomes "C:\\Dev". Only backslashes and quotes
	// are escaped, which is enough for the paths used here but not for text with control
	// characters.
	std::string JsonString(const std::string& Text)
	{
		std::string Escaped;
		for (const char Character : Text)
		{
			if (Character == '\\' || Character == '"')
			{
				Escaped += '\\';
			}
			Escaped += Character;
		}
		return "\"" + Escaped + "\"";
	}

	// Gives each case an empty project, an empty machine and a link that holds no library. The
	// link is one object for the whole process, so whatever a case loads has to be unloaded again
	// before the next one starts.
	class LinkTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Project = std::make_unique<FTempProject>(Temp.Path() / "project");
			Machine = std::make_unique<FTempMachine>(Temp.Path() / "machine");
			// Project and machine must be in place before the link is touched below, because its
			// first use already searches, and it has to search these folders.
			UseProject(*Project);
			UseMachine(*Machine);
			// The first use of the link loads it; every case starts from a link that holds no library.
			PivoraLink::instance().unload();
			// Drops what that first search and the unload left behind, so that Loads() and Log
			// hold only what the case itself causes.
			FWindowsLibraryLoads::Reset();
			Log.Clear();
		}

		// The link outlives the fixture, so it lets its library go here, before the temporary
		// folders are removed with the members.
		void TearDown() override { PivoraLink::instance().unload(); }

		// Installs a double at a Windows path, recording into a file of its own; answers that file.
		std::filesystem::path Install(const std::string& WindowsPath, const std::filesystem::path& Double)
		{
			Machine->InstallLibrary(WindowsPath, Double);
			// Only a name, record-1.txt, record-2.txt and so on; no file is made here. The double
			// writes to it when PIVORA_DOUBLE_RECORD holds this path, so a case has to set that
			// before it loads.
			return Temp.Path() / ("record-" + std::to_string(++Installed) + ".txt");
		}

		// The LoadLibraryExW calls of the case, as file name and flags.
		static std::vector<std::pair<std::string, uint32>> Loads()
		{
			// Reads a list kept for the whole process, which is why SetUp resets it.
			std::vector<std::pair<std::string, uint32>> Found;
			for (const FWindowsLibraryLoad& Load : FWindowsLibraryLoads::Get())
			{
				Found.emplace_back(ToUtf8(Load.FileName), Load.Flags);
			}
			return Found;
		}

		// Keeps the order in which the lines were logged, so a comparison also checks which place
		// was searched first. Lines of other verbosities are left out.
		std::vector<FCapturedLine> Errors() const
		{
			std::vector<FCapturedLine> Found;
			for (const FCapturedLine& Line : Log.Lines("LogPivora"))
			{
				if (Line.Verbosity == ELogVerbosity::Error)
				{
					Found.push_back(Line);
				}
			}
			return Found;
		}

		// Declared first and so destroyed last: the project and the machine lie inside this
		// folder.
		FTempDirectory Temp;
		std::unique_ptr<FTempProject> Project;
		std::unique_ptr<FTempMachine> Machine;
		FLogCapture Log;
		int Installed = 0;
	};

	// The two errors come in the order of the search: the registry gives no folder, and then the
	// library is not found in the empty folder.
	TEST_F(LinkTest, WithoutOverrideOrInstallationNothingIsFound)
	{
		EXPECT_FALSE(PivoraLink::instance().load());
		EXPECT_FALSE(PivoraLink::isAvailable());
		EXPECT_EQ(Errors(), (std::vector<FCapturedLine>{PivoraError(OpenKeyFailed), PivoraError(NotFound(""))}));
		EXPECT_TRUE(Loads().empty()) << "nothing is loaded when no file was found";
	}

	// With no folder named, the bare file name is never looked for: a library that lies in the
	// process's current folder (a download folder, a shared build folder) must not be loaded and run.
	TEST_F(LinkTest, LibraryInTheCurrentFolderIsNotLoaded)
	{
		const std::filesystem::path Folder = Temp.Path() / "current";
		std::filesystem::create_directories(Folder);
		// A real library that would load and record, so finding nothing cannot be put down to an
		// unusable file.
		std::filesystem::copy_file(RecordingDouble(), Folder / "vantrixpivora.dll");
		const std::filesystem::path Record = Temp.Path() / "planted.txt";
		FScopedEnvironment Recording("PIVORA_DOUBLE_RECORD", Record.string());
		// The current folder belongs to the whole process. The result is therefore kept in a
		// variable and the folder put back before anything is checked.
		const std::filesystem::path Previous = std::filesystem::current_path();
		std::filesystem::current_path(Folder);
		const bool bLoaded = PivoraLink::instance().load();
		std::filesystem::current_path(Previous);

		EXPECT_FALSE(bLoaded);
		EXPECT_EQ(Errors(), (std::vector<FCapturedLine>{PivoraError(OpenKeyFailed), PivoraError(NotFound(""))}));
		EXPECT_TRUE(Loads().empty());
		// A loaded double writes "load" to its record, so no file means that none of its code ran.
		EXPECT_FALSE(std::filesystem::exists(Record));
	}

	// An override file that names no folder only means that the registry is used.
	struct FUnusableOverride
	{
		const char* Name;
		// The text of devenv.json as it is written, JSON escapes included.
		const char* Content;
	};

	void PrintTo(const FUnusableOverride& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	// Takes the parameter through WithParamInterface because LinkTest is already a test class;
	// TestWithParam would bring in a second one.
	class UnusableOverrideTest : public LinkTest, public ::testing::WithParamInterface<FUnusableOverride>
	{
	};

	// Loads twice with the same override file: first with nothing installed, to see all three
	// errors, then with an installation, to see that the registry really is used.
	TEST_P(UnusableOverrideTest, FallsBackToTheRegistry)
	{
		Project->WriteDevEnv(GetParam().Content);
		EXPECT_FALSE(PivoraLink::instance().load());
		EXPECT_EQ(Errors(), (std::vector<FCapturedLine>{PivoraError(OverrideNotFound("")), PivoraError(OpenKeyFailed),
		                                                PivoraError(NotFound(""))}));

		// The failed load before this must leave nothing behind that stops a new search: the same
		// link has to find the library once it is installed.
		const std::filesystem::path Record = Install("C:\\Server\\bin\\vantrixpivora.dll", RecordingDouble());
		Machine->WriteInstallation("C:\\Server\\bin\\server.exe");
		FScopedEnvironment Recording("PIVORA_DOUBLE_RECORD", Record.string());
		EXPECT_TRUE(PivoraLink::instance().load());
		EXPECT_EQ(CountCalls(ReadRecord(Record), "load"), 1u);
	}

	// The three ways to name no folder: an object without "dllpath", text that is not JSON, and
	// JSON that is not an object. The doubled escapes are for C++ and JSON in turn: four
	// backslashes here are two in the file and one in the value.
	INSTANTIATE_TEST_SUITE_P(Overrides, UnusableOverrideTest,
	                         ::testing::Values(FUnusableOverride{"WithoutDllPath", "{ \"other\": \"C:\\\\Dev\" }"},
	                                           FUnusableOverride{"NotJson", "dllpath = C:\\Dev"},
	                                           FUnusableOverride{"NotAnObject", "[ \"C:\\\\Dev\" ]"}),
	                         [](const auto& Info) { return std::string(Info.param.Name); });

	// Whatever separator the override ends with, exactly one backslash stands before the file name.
	struct FOverrideFolder
	{
		const char* Name;
		// The folder before JSON escaping; JsonString adds that when the file is written.
		const char* Folder;
	};

	void PrintTo(const FOverrideFolder& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	class OverrideFolderTest : public LinkTest, public ::testing::WithParamInterface<FOverrideFolder>
	{
	};

	// First reads the folder from the error message, then installs the library there and loads it,
	// so both the logged and the opened path are checked.
	TEST_P(OverrideFolderTest, NamesTheFolderOfTheLibrary)
	{
		Project->WriteDevEnv("{ \"dllpath\": " + JsonString(GetParam().Folder) + " }");
		EXPECT_FALSE(PivoraLink::instance().load());
		// All four spellings must come out as C:\Dev\bin\, with slashes turned into backslashes
		// and one at the end. Only the first error is compared, because the registry search adds
		// its own after it.
		EXPECT_EQ(Errors().at(0), PivoraError(OverrideNotFound("C:\\Dev\\bin\\")));

		Log.Clear();
		const std::filesystem::path Record = Install("C:\\Dev\\bin\\vantrixpivora.dll", RecordingDouble());
		FScopedEnvironment Recording("PIVORA_DOUBLE_RECORD", Record.string());
		EXPECT_TRUE(PivoraLink::instance().load());
		EXPECT_TRUE(PivoraLink::isAvailable());
		// No installation exists, so asking the registry would have logged an error. None here
		// shows that the search ended at the override.
		EXPECT_EQ(Errors(), std::vector<FCapturedLine>{});
		EXPECT_EQ(CountCalls(ReadRecord(Record), "load"), 1u);
		// One call with the full path: the library is not tried by its bare name first or loaded a
		// second time.
		EXPECT_EQ(Loads(),
		          (std::vector<std::pair<std::string, uint32>>{{"C:\\Dev\\bin\\vantrixpivora.dll", LoadFlags}}));
	}

	INSTANTIATE_TEST_SUITE_P(Separators, OverrideFolderTest,
	                         ::testing::Values(FOverrideFolder{"Backslashes", "C:\\Dev\\bin"},
	                                           FOverrideFolder{"TrailingBackslash", "C:\\Dev\\bin\\"},
	                                           FOverrideFolder{"Slashes", "C:/Dev/bin"},
	                                           FOverrideFolder{"TrailingSlash", "C:/Dev/bin/"}),
	                         [](const auto& Info) { return std::string(Info.param.Name); });

	// A library that would load lies in both places, so nothing but the order of the search
	// decides between them.
	TEST_F(LinkTest, OverrideWinsOverTheInstallation)
	{
		const std::filesystem::path OverrideRecord = Install("C:\\Dev\\vantrixpivora.dll", RecordingDouble());
		const std::filesystem::path InstalledRecord = Install("C:\\Server\\vantrixpivora.dll", RecordingDouble());
		Project->WriteDevEnv("{ \"dllpath\": \"C:\\\\Dev\" }");
		Machine->WriteInstallation("C:\\Server\\server.exe");

		FScopedEnvironment Recording("PIVORA_DOUBLE_RECORD", OverrideRecord.string());
		EXPECT_TRUE(PivoraLink::instance().load());
		// Takes the lines of all categories, so a successful load has to be silent altogether.
		EXPECT_EQ(Log.Lines(), std::vector<FCapturedLine>{});
		EXPECT_EQ(CountCalls(ReadRecord(OverrideRecord), "load"), 1u);
		EXPECT_FALSE(std::filesystem::exists(InstalledRecord));
	}

	// The registry names the executable, and its folder is what stands up to the last backslash:
	// C:\Server\bin\server.exe gives C:\Server\bin\.
	TEST_F(LinkTest, InstallationNamesTheFolderOfTheServerExecutable)
	{
		Machine->WriteInstallation("C:\\Server\\bin\\server.exe");
		EXPECT_FALSE(PivoraLink::instance().load());
		// A single error: the key and its value were both read, and only the file is not there
		// yet.
		EXPECT_EQ(Errors(), std::vector<FCapturedLine>{PivoraError(NotFound("C:\\Server\\bin\\"))});
		EXPECT_TRUE(Loads().empty());

		Log.Clear();
		const std::filesystem::path Record = Install("C:\\Server\\bin\\vantrixpivora.dll", RecordingDouble());
		FScopedEnvironment Recording("PIVORA_DOUBLE_RECORD", Record.string());
		EXPECT_TRUE(PivoraLink::instance().load());
		EXPECT_EQ(Errors(), std::vector<FCapturedLine>{});
		// The whole record in order: loading registers the three log callbacks and calls nothing
		// else. In particular it does not call pv_initialise, which is left to the user of the
		// link.
		EXPECT_EQ(ReadRecord(Record),
		          (std::vector<std::string>{"load", "pv_registerLoggingFunc", "pv_registerErrorLoggingFunc",
		                                    "pv_registerVerboseLoggingFunc"}));
		EXPECT_EQ(Loads(),
		          (std::vector<std::pair<std::string, uint32>>{{"C:\\Server\\bin\\vantrixpivora.dll", LoadFlags}}));
	}

	TEST_F(LinkTest, InstallationKeyWithoutExePath)
	{
		// Written by hand to get a key that exists and holds some other value, so that opening it
		// works and the query is what fails.
		Machine->WriteRegistry(std::string("Windows Registry Editor Version 5.00\r\n\r\n[") + InstallationKey +
		                       "]\r\n\"version\"=\"5\"\r\n");
		EXPECT_FALSE(PivoraLink::instance().load());
		EXPECT_EQ(Errors(), (std::vector<FCapturedLine>{PivoraError(QueryValueFailed), PivoraError(NotFound(""))}));
	}

	// A value of exactly 1024 bytes fills the buffer with no terminator in it: the path is those 512
	// units and nothing after them.
	TEST_F(LinkTest, InstallationPathThatFillsTheWholeBuffer)
	{
		// The folder has 3 + 200 + 1 + 200 + 1 = 405 characters. The file name then takes 512 -
		// 405 - 4 = 103 letters and ".exe", which makes 512. Splitting the path keeps each part
		// below the usual limit of 255 characters for one name.
		const std::string Folder = "C:\\" + std::string(200, 'a') + "\\" + std::string(200, 'b') + "\\";
		const std::string ExePath = Folder + std::string(512 - Folder.size() - 4, 's') + ".exe";
		ASSERT_EQ(ExePath.size(), 512u);
		std::string Hex;
		for (const char Character : ExePath)
		{
			// Writes each character as a UTF-16 unit, low byte first: "C:" becomes 43,00,3a,00.
			// The hex form is needed because a quoted string in a .reg file is stored with a
			// terminator, and this value must have none.
			char Unit[16];
			std::snprintf(Unit, sizeof(Unit), "%s%02x,00", Hex.empty() ? "" : ",",
			              static_cast<unsigned char>(Character));
			Hex += Unit;
		}
		Machine->WriteRegistry(std::string("Windows Registry Editor Version 5.00\r\n\r\n[") + InstallationKey +
		                       "]\r\n\"exe path\"=hex(1):" + Hex + "\r\n");

		EXPECT_FALSE(PivoraLink::instance().load());
		// The folder must come out whole, all 405 characters with the last backslash, and the
		// value must be accepted although it has no terminator.
		EXPECT_EQ(Errors(), std::vector<FCapturedLine>{PivoraError(NotFound(Folder))});

		const std::filesystem::path Record = Install(Folder + "vantrixpivora.dll", RecordingDouble());
		FScopedEnvironment Recording("PIVORA_DOUBLE_RECORD", Record.string());
		EXPECT_TRUE(PivoraLink::instance().load());
	}

	TEST_F(LinkTest, FileThatIsNoLibraryFailsToLoad)
	{
		// The file is found under the right name, so the search succeeds and it is the loading
		// that fails, with a message of its own.
		WriteTextFile(Machine->HostPath("C:\\Server\\vantrixpivora.dll"), "not a library");
		Machine->WriteInstallation("C:\\Server\\server.exe");
		EXPECT_FALSE(PivoraLink::instance().load());
		EXPECT_FALSE(PivoraLink::isAvailable());

		const std::vector<FCapturedLine> Found = Errors();
		// Stops the test here if the count is wrong, since the lines below read the first error.
		ASSERT_EQ(Found.size(), 1u) << Log.Dump();
		const std::string Prefix = "Failed to load C:\\Server\\vantrixpivora.dll. ";
		EXPECT_EQ(Found[0].Text.substr(0, Prefix.size()), Prefix);
		// The last 6 characters are the error code in brackets; 193 is ERROR_BAD_EXE_FORMAT.
		EXPECT_EQ(Found[0].Text.substr(Found[0].Text.size() - 6), " (193)");

		WCHAR Message[512] = {};
		// Asks for the system's own text, so the test does not depend on its wording. Inserts are
		// ignored because this message has a placeholder and no argument is passed for it.
		const DWORD Length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
		                                    ERROR_BAD_EXE_FORMAT, 0, Message, 512, nullptr);
		ASSERT_GT(Length, 0u);
		FString Expected(static_cast<int32>(Length), reinterpret_cast<const TCHAR*>(Message));
		// System messages end with a line break, while the logged line goes on with the code right
		// after the text.
		Expected.TrimEndInline();
		EXPECT_EQ(Found[0].Text, Prefix + ToUtf8(Expected) + " (193)");
		EXPECT_EQ(Loads(), (std::vector<std::pair<std::string, uint32>>{{"C:\\Server\\vantrixpivora.dll", LoadFlags}}));
	}

	// The library loads but one function cannot be bound. The link then keeps hold of it without
	// being available, and both a new load and an unload have to cope with that state.
	TEST_F(LinkTest, LibraryLackingAFunctionIsNotAvailable)
	{
		const std::filesystem::path Record = Install("C:\\Server\\vantrixpivora.dll", DoubleWithoutLogToVantrix());
		Machine->WriteInstallation("C:\\Server\\server.exe");
		FScopedEnvironment Recording("PIVORA_DOUBLE_RECORD", Record.string());

		PivoraLink& Link = PivoraLink::instance();
		EXPECT_FALSE(Link.load());
		EXPECT_FALSE(PivoraLink::isAvailable());
		EXPECT_EQ(Errors(),
		          std::vector<FCapturedLine>{PivoraError("Failed to get function pv_logToVantrix from DLL.")});
		// What could be bound stays bound after the failure, so a single pointer that is not null
		// does not mean the link can be used; isAvailable() has to be asked.
		EXPECT_NE(Link.getFrameCamera, nullptr);
		EXPECT_EQ(Link.logToVantrix, nullptr);
		// The callbacks are registered only once all functions are there, so an incomplete library
		// gets none.
		EXPECT_EQ(CountCalls(ReadRecord(Record), "pv_register"), 0u);

		// Loading again holds the library once: after the unload it is really gone.
		EXPECT_FALSE(Link.load());
		Link.unload();
		// The second load first lets the held library go, without pv_shutdown, and then loads it
		// afresh. The final unload does call pv_shutdown, which was bound, before it lets go.
		EXPECT_EQ(ReadRecord(Record), (std::vector<std::string>{"load", "unload", "load", "pv_shutdown", "unload"}));
	}

	TEST_F(LinkTest, LoadingAReadyLinkDoesNothing)
	{
		const std::filesystem::path Record = Install("C:\\Server\\vantrixpivora.dll", RecordingDouble());
		Machine->WriteInstallation("C:\\Server\\server.exe");
		FScopedEnvironment Recording("PIVORA_DOUBLE_RECORD", Record.string());
		ASSERT_TRUE(PivoraLink::instance().load());

		// With both the library and the registry file gone, a second search would have to fail and
		// log; success and silence show that there was none.
		std::filesystem::remove(Machine->HostPath("C:\\Server\\vantrixpivora.dll"));
		std::filesystem::remove(Machine->Root() / "HKEY_CURRENT_USER.reg");
		Log.Clear();
		EXPECT_TRUE(PivoraLink::instance().load());
		EXPECT_TRUE(PivoraLink::isAvailable());
		EXPECT_EQ(Log.Lines(), std::vector<FCapturedLine>{});
		EXPECT_EQ(CountCalls(ReadRecord(Record), "load"), 1u);
		EXPECT_EQ(Loads().size(), 1u);
	}

	// Unloads twice and reads the record only afterwards, so a second pv_shutdown would show up in
	// the count.
	TEST_F(LinkTest, UnloadShutsTheLibraryDownOnce)
	{
		const std::filesystem::path Record = Install("C:\\Server\\vantrixpivora.dll", RecordingDouble());
		Machine->WriteInstallation("C:\\Server\\server.exe");
		FScopedEnvironment Recording("PIVORA_DOUBLE_RECORD", Record.string());
		PivoraLink& Link = PivoraLink::instance();
		ASSERT_TRUE(Link.load());

		EXPECT_TRUE(Link.unload());
		EXPECT_FALSE(PivoraLink::isAvailable());
		// With nothing loaded, unload() has nothing to do and still answers true.
		EXPECT_TRUE(Link.unload());
		const std::vector<std::string> Calls = ReadRecord(Record);
		EXPECT_EQ(CountCalls(Calls, "pv_shutdown"), 1u);
		// The library is let go last, after pv_shutdown, since a function cannot be called once
		// its library is gone.
		EXPECT_EQ(Calls.back(), "unload");

		// A later load searches again.
		EXPECT_TRUE(Link.load());
		// The record goes on in the same file, so 2 is the first load and this one together.
		EXPECT_EQ(CountCalls(ReadRecord(Record), "load"), 2u);
	}

	// No function of a library that is gone may stay bound: the next library lacks pv_initialise, so
	// its load binds nothing, and unloading it must not call the earlier library's pv_shutdown.
	TEST_F(LinkTest, NoFunctionOutlivesItsLibrary)
	{
		const std::filesystem::path FirstRecord = Install("C:\\First\\vantrixpivora.dll", RecordingDouble());
		Machine->WriteInstallation("C:\\First\\server.exe");
		{
			// The block ends this setting before the second double gets a record of its own. The
			// first double still writes to its file afterwards: the pv_shutdown counted at the end
			// comes from the unload after the block.
			FScopedEnvironment Recording("PIVORA_DOUBLE_RECORD", FirstRecord.string());
			ASSERT_TRUE(PivoraLink::instance().load());
		}
		PivoraLink::instance().unload();

		const std::filesystem::path SecondRecord = Install("C:\\Second\\vantrixpivora.dll", DoubleWithoutInitialise());
		Machine->WriteInstallation("C:\\Second\\server.exe");
		FScopedEnvironment Recording("PIVORA_DOUBLE_RECORD", SecondRecord.string());
		Log.Clear();
		EXPECT_FALSE(PivoraLink::instance().load());
		EXPECT_EQ(Errors(), std::vector<FCapturedLine>{PivoraError("Failed to get function pv_initialise from DLL.")});
		// The direct check that the first library's pointer was cleared; the records below show
		// the same from the libraries' side.
		EXPECT_EQ(PivoraLink::instance().shutdown, nullptr);
		PivoraLink::instance().unload();

		EXPECT_EQ(CountCalls(ReadRecord(FirstRecord), "pv_shutdown"), 1u);
		// No pv_shutdown here: this library's function was never bound, so the unload only lets it
		// go.
		EXPECT_EQ(ReadRecord(SecondRecord), (std::vector<std::string>{"load", "unload"}));
	}

	// The library's own lines reach LogPivora through its three callbacks, bytes of 0x80 and above as '?'.
	struct FCallbackCase
	{
		const char* Name;
		// Set on LogPivora only while the library speaks; it decides which of the three lines get
		// through.
		ELogVerbosity::Type CategoryVerbosity;
		std::vector<FCapturedLine> Expected;
	};

	void PrintTo(const FCallbackCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	class LibraryCallbackTest : public LinkTest, public ::testing::WithParamInterface<FCallbackCase>
	{
	};

	TEST_P(LibraryCallbackTest, LibraryLinesReachLogPivora)
	{
		const std::filesystem::path Record = Install("C:\\Server\\vantrixpivora.dll", RecordingDouble());
		Machine->WriteInstallation("C:\\Server\\server.exe");
		FScopedEnvironment Say("PIVORA_DOUBLE_SAY", "caf\xc3\xa9 ok");
		ASSERT_TRUE(PivoraLink::instance().load());

		// LogPivora is shared by the whole process, so its verbosity is kept here and put back
		// before the result is compared.
		const ELogVerbosity::Type Before = LogPivora.GetVerbosity();
		LogPivora.SetVerbosity(GetParam().CategoryVerbosity);
		Log.Clear();
		// This call makes the double say its text through the callbacks registered during the
		// load: once as info, once as an error and once as verbose.
		EXPECT_EQ(PivoraLink::instance().initialise(1, 23), PvError::Success);
		LogPivora.SetVerbosity(Before);
		EXPECT_EQ(Log.Lines("LogPivora"), GetParam().Expected);
	}

	// Each step down loses one line: Verbose lets all three through, Log drops the verbose one,
	// and Error leaves only the error. The lines are compared in the order the double says them.
	INSTANTIATE_TEST_SUITE_P(
	    Verbosities, LibraryCallbackTest,
	    ::testing::Values(FCallbackCase{"Log",
	                                    ELogVerbosity::Log,
	                                    {{"LogPivora", ELogVerbosity::Log, "info caf?? ok"},
	                                     {"LogPivora", ELogVerbosity::Error, "error caf?? ok"}}},
	                      FCallbackCase{"Verbose",
	                                    ELogVerbosity::Verbose,
	                                    {{"LogPivora", ELogVerbosity::Log, "info caf?? ok"},
	                                     {"LogPivora", ELogVerbosity::Error, "error caf?? ok"},
	                                     {"LogPivora", ELogVerbosity::Verbose, "verbose caf?? ok"}}},
	                      FCallbackCase{
	                          "Error", ELogVerbosity::Error, {{"LogPivora", ELogVerbosity::Error, "error caf?? ok"}}}),
	    [](const auto& Info) { return std::string(Info.param.Name); });
} // namespace
