// The Windows stand-in: the registry read from the machine folder's .reg file, the registry query
// buffer rules, dynamic loading with its error codes and texts and the record of every load, and
// Windows paths on the machine folder.

#include "CoreMinimal.h"
#include "Misc/CommandLine.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Windows/WindowsHWrapper.h"
#include "Windows/WindowsLibraryLoads.h"
#include "Windows/WindowsMachine.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace PivoraTest;

namespace
{
	const char* const RegHeader = "Windows Registry Editor Version 5.00";
	const TCHAR* const ProductKey = TEXT("Software\\Vendor Name\\Product Suite");

	class WindowsTest : public ::testing::Test
	{
	protected:
		// Points the drives and the registry at this test's own temporary folder, so no test sees
		// another's files.
		void SetUp() override { FWindowsMachine::SetRootDirectory(EnginePath(Machine.Path())); }

		void WriteRegistry(const std::string& Bytes) const { Machine.WriteFile("HKEY_CURRENT_USER.reg", Bytes); }

		// The text of a REG_SZ value, or the error code as text.
		std::string QueryString(const TCHAR* SubKey, const TCHAR* ValueName) const
		{
			HKEY Key = nullptr;
			const LSTATUS Open = RegOpenKeyExW(HKEY_CURRENT_USER, SubKey, 0, KEY_READ, &Key);
			if (Open != ERROR_SUCCESS)
			{
				return "open:" + std::to_string(Open);
			}
			// The zeroes end the text even when the stored value has no terminating null, provided
			// that it is shorter than the buffer.
			BYTE Buffer[1024] = {};
			DWORD Size = sizeof(Buffer);
			DWORD Type = 0;
			const LSTATUS Query = RegQueryValueExW(Key, ValueName, nullptr, &Type, Buffer, &Size);
			// Closed before the result is looked at, so a failed query does not leave the key
			// open.
			RegCloseKey(Key);
			if (Query != ERROR_SUCCESS)
			{
				return "query:" + std::to_string(Query);
			}
			// EXPECT and not ASSERT, because a fatal assertion can be used just in functions that
			// return void.
			EXPECT_EQ(Type, static_cast<DWORD>(REG_SZ));
			return ToUtf8(FString(reinterpret_cast<const TCHAR*>(Buffer)));
		}

		FTempDirectory Machine;
		FLogCapture Log;
	};

	// UTF-16 LE bytes of UTF-8 text, with a byte-order mark.
	std::string Utf16LeWithBom(const std::string& Text)
	{
		std::string Bytes = "\xFF\xFE";
		for (const TCHAR Char : FromUtf8(Text))
		{
			// Low byte first: 'A', 0x0041, becomes 41 00.
			Bytes.push_back(static_cast<char>(Char & 0xFF));
			Bytes.push_back(static_cast<char>(Char >> 8));
		}
		return Bytes;
	}

	// Puts a carriage return before each line feed, so "a\nb" becomes "a\r\nb". Text that already
	// has CRLF would get a second one, so it is meant for LF text.
	std::string Crlf(const std::string& Text)
	{
		std::string Result;
		for (const char Char : Text)
		{
			if (Char == '\n')
			{
				Result += '\r';
			}
			Result += Char;
		}
		return Result;
	}

	TEST_F(WindowsTest, RegistryFilesInTheFormsTheRegistryEditorWrites)
	{
		// The escapes are double: the file itself holds C:\\Server, which the registry reads as
		// C:\Server. "wrapped" is a string given as raw bytes, 41 00 42 00 43 00 00 00, which is
		// "ABC" and its null, with a backslash carrying the list on to the next line. "count" is
		// not queried, but it must be read without an error.
		const std::string Body = std::string(RegHeader) + "\n\n"
		                                                  "[HKEY_CURRENT_USER\\Software]\n\n"
		                                                  "[HKEY_CURRENT_USER\\Software\\Vendor Name\\Product Suite]\n"
		                                                  "\"exe path\"=\"C:\\\\Server\\\\bin\\\\server.exe\"\n"
		                                                  "\"quoted\"=\"say \\\"hi\\\" \\\\ done\"\n"
		                                                  "@=\"default text\"\n"
		                                                  "\"count\"=dword:0000002a\n"
		                                                  "\"wrapped\"=hex(1):41,00,42,00,\\\n"
		                                                  "  43,00,00,00\n";
		struct FCase
		{
			const char* Name;
			std::string Bytes;
		};
		// One body in three encodings, so the expectations below are the same for each.
		const FCase Cases[] = {
		    {"UTF-8 with LF", Body},
		    {"UTF-8 with CRLF and a byte-order mark", "\xEF\xBB\xBF" + Crlf(Body)},
		    {"UTF-16 LE with a byte-order mark and CRLF", Utf16LeWithBom(Crlf(Body))},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			WriteRegistry(Case.Bytes);
			EXPECT_EQ(QueryString(ProductKey, TEXT("exe path")), "C:\\Server\\bin\\server.exe");
			// Key and value names are found whatever their case.
			EXPECT_EQ(QueryString(TEXT("software\\VENDOR NAME\\product suite"), TEXT("EXE PATH")),
			          "C:\\Server\\bin\\server.exe");
			EXPECT_EQ(QueryString(ProductKey, TEXT("quoted")), "say \"hi\" \\ done");
			// A null value name asks for the key's default value, the "@" line.
			EXPECT_EQ(QueryString(ProductKey, nullptr), "default text");
			EXPECT_EQ(QueryString(ProductKey, TEXT("wrapped")), "ABC");
			// 2 is ERROR_FILE_NOT_FOUND. The prefix tells the two cases apart: "query:2" is a
			// missing value in a key that exists, "open:2" a missing key.
			EXPECT_EQ(QueryString(ProductKey, TEXT("missing")), "query:2");
			// The file has no section for "Vendor Name" itself; it exists because "Product Suite"
			// lies under it.
			EXPECT_EQ(QueryString(TEXT("Software\\Vendor Name"), TEXT("exe path")), "query:2")
			    << "a key above a listed key exists";
			EXPECT_EQ(QueryString(TEXT("Software\\Other"), TEXT("exe path")), "open:2");
		}
		EXPECT_TRUE(Log.Texts("LogWindows", ELogVerbosity::Error).empty());
	}

	TEST_F(WindowsTest, MalformedRegistryFileIsReportedWithLineAndReadsAsEmpty)
	{
		const std::string Key = "[HKEY_CURRENT_USER\\Software\\Vendor Name\\Product Suite]\n";
		const std::string Good = "\"exe path\"=\"C:\\\\x.exe\"\n";
		struct FCase
		{
			const char* Name;
			std::string Bytes;
			int Line;
		};
		// Lines count from 1, and blank ones count too. In "unknown escape" the header is 1, the
		// key 2, the good value 3 and the bad one 4. In "unterminated string" a blank line after
		// the header moves the value from 3 to 4.
		const FCase Cases[] = {
		    {"no header", Key + Good, 1},
		    {"value before any key", std::string(RegHeader) + "\n" + Good + Key, 2},
		    {"unknown escape", std::string(RegHeader) + "\r\n" + Key + Good + "\"bad\"=\"C:\\Server\"\r\n", 4},
		    {"unterminated string", std::string(RegHeader) + "\n\n" + Key + "\"exe path\"=\"C:\\\\x.exe\n", 4},
		    {"key outside the hive", std::string(RegHeader) + "\n[HKEY_CURENT_USER\\Software]\n", 2},
		    {"value without data kind", std::string(RegHeader) + "\n" + Key + "\"exe path\"=C:\\x.exe\n", 3},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// Drops the error of the case before, so that the count of one below belongs to this
			// case.
			Log.Clear();
			WriteRegistry(Case.Bytes);
			// In "unknown escape" the wanted value stands before the bad line, and still the key
			// cannot be opened: one bad line discards the whole file, not just what follows it.
			EXPECT_EQ(QueryString(ProductKey, TEXT("exe path")), "open:2");
			const std::vector<std::string> Errors = Log.Texts("LogWindows", ELogVerbosity::Error);
			// QueryString opens the key once, and each open that meets a malformed file reports it
			// once.
			ASSERT_EQ(Errors.size(), 1u);
			EXPECT_NE(Errors[0].find((Machine.Path() / "HKEY_CURRENT_USER.reg").string()), std::string::npos)
			    << Errors[0];
			EXPECT_NE(Errors[0].find("line " + std::to_string(Case.Line) + ":"), std::string::npos) << Errors[0];
		}
	}

	TEST_F(WindowsTest, RegistryIsReadAtEachOpen)
	{
		const std::string Key =
		    std::string(RegHeader) + "\n[HKEY_CURRENT_USER\\Software\\Vendor Name\\Product Suite]\n";
		EXPECT_EQ(QueryString(ProductKey, TEXT("exe path")), "open:2") << "no registry file is an empty registry";
		EXPECT_TRUE(Log.Texts("LogWindows", ELogVerbosity::Error).empty());

		WriteRegistry(Key + "\"exe path\"=\"first\"\n");
		// Opened while the file says "first" and held over the rewrite, to compare with the fresh
		// open that QueryString makes.
		HKEY Held = nullptr;
		ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, ProductKey, 0, KEY_READ, &Held), ERROR_SUCCESS);
		WriteRegistry(Key + "\"exe path\"=\"second\"\n");
		EXPECT_EQ(QueryString(ProductKey, TEXT("exe path")), "second");

		BYTE Buffer[64] = {};
		DWORD Size = sizeof(Buffer);
		// The type is optional: null is passed for it here.
		ASSERT_EQ(RegQueryValueExW(Held, TEXT("exe path"), nullptr, nullptr, Buffer, &Size), ERROR_SUCCESS);
		EXPECT_EQ(ToUtf8(FString(reinterpret_cast<const TCHAR*>(Buffer))), "first") << "an open key keeps what it read";
		EXPECT_EQ(RegCloseKey(Held), ERROR_SUCCESS);
		// A closed handle is refused by a second close and by a query, each with an error code.
		EXPECT_EQ(RegCloseKey(Held), ERROR_INVALID_HANDLE);
		EXPECT_EQ(RegQueryValueExW(Held, TEXT("exe path"), nullptr, nullptr, Buffer, &Size), ERROR_INVALID_HANDLE);
	}

	TEST_F(WindowsTest, QueryBufferRules)
	{
		// Sized around a buffer of 1024 bytes: 511 characters and a null are 512 units, exactly
		// 1024 bytes, while 512 characters and a null need 1026.
		const std::string Fill511(511, 'x');
		const std::string Fill512(512, 'y');
		// 512 units of 7a 00, the letter z, with no null at the end: 1024 bytes again, but all of
		// them text.
		std::string Unterminated = "hex(1):";
		for (int Index = 0; Index < 512; ++Index)
		{
			Unterminated += Index ? ",7a,00" : "7a,00";
		}
		WriteRegistry(std::string(RegHeader) +
		              "\n[HKEY_CURRENT_USER\\Software\\Vendor Name\\Product Suite]\n"
		              "\"abc\"=\"abc\"\n"
		              "\"fits\"=\"" +
		              Fill511 +
		              "\"\n"
		              "\"long\"=\"" +
		              Fill512 +
		              "\"\n"
		              "\"raw\"=" +
		              Unterminated + "\n");
		HKEY Key = nullptr;
		ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, ProductKey, 0, KEY_READ, &Key), ERROR_SUCCESS);

		DWORD Type = 0;
		DWORD Size = 0;
		// With no buffer the call succeeds and answers the size in bytes, so a caller can ask
		// first and allocate after.
		EXPECT_EQ(RegQueryValueExW(Key, TEXT("abc"), nullptr, &Type, nullptr, &Size), ERROR_SUCCESS);
		EXPECT_EQ(Type, static_cast<DWORD>(REG_SZ));
		EXPECT_EQ(Size, 8u) << "three UTF-16 units and the terminating null";

		BYTE Exact[8];
		// Filled with a byte the value does not contain, so that what the query wrote can be told
		// from what it left alone.
		std::memset(Exact, 0xCC, sizeof(Exact));
		Size = sizeof(Exact);
		EXPECT_EQ(RegQueryValueExW(Key, TEXT("abc"), nullptr, nullptr, Exact, &Size), ERROR_SUCCESS);
		EXPECT_EQ(Size, 8u);
		// Compared as bytes because the value has nulls inside: each letter is followed by a zero
		// high byte, and the last two zeroes are the terminator.
		EXPECT_EQ(std::memcmp(Exact, "a\0b\0c\0\0\0", 8), 0);

		// Room for the three letters but not for the null, which counts as part of the value.
		BYTE Short[6];
		std::memset(Short, 0xCC, sizeof(Short));
		Size = sizeof(Short);
		EXPECT_EQ(RegQueryValueExW(Key, TEXT("abc"), nullptr, &Type, Short, &Size), ERROR_MORE_DATA);
		EXPECT_EQ(Size, 8u) << "answers the size it needs";
		EXPECT_EQ(Short[0], 0xCC) << "writes nothing";

		BYTE Buffer[1024];
		// Size is the capacity going in and the value's size coming out, so it has to be set again
		// before each query.
		Size = sizeof(Buffer);
		EXPECT_EQ(RegQueryValueExW(Key, TEXT("fits"), nullptr, nullptr, Buffer, &Size), ERROR_SUCCESS);
		EXPECT_EQ(Size, 1024u);
		Size = sizeof(Buffer);
		EXPECT_EQ(RegQueryValueExW(Key, TEXT("long"), nullptr, nullptr, Buffer, &Size), ERROR_MORE_DATA);
		EXPECT_EQ(Size, 1026u);
		Size = sizeof(Buffer);
		EXPECT_EQ(RegQueryValueExW(Key, TEXT("raw"), nullptr, &Type, Buffer, &Size), ERROR_SUCCESS);
		EXPECT_EQ(Type, static_cast<DWORD>(REG_SZ));
		EXPECT_EQ(Size, 1024u) << "a string stored without its null fills the buffer exactly";
		// The last unit starts at byte 1022. It holds a letter and not a null, so a caller that
		// takes this buffer for a terminated string would read past its end.
		EXPECT_EQ(Buffer[1022], 'z');

		DWORD Reserved = 0;
		Size = sizeof(Buffer);
		// The reserved parameter must be null, and a buffer without a size is refused as well.
		EXPECT_EQ(RegQueryValueExW(Key, TEXT("abc"), &Reserved, nullptr, Buffer, &Size), ERROR_INVALID_PARAMETER);
		EXPECT_EQ(RegQueryValueExW(Key, TEXT("abc"), nullptr, nullptr, Buffer, nullptr), ERROR_INVALID_PARAMETER);
		EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, ProductKey, 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
		EXPECT_EQ(RegCloseKey(Key), ERROR_SUCCESS);
	}

	// The system message of a code, as FormatMessageW gives it with the flags callers pass.
	std::string SystemMessage(DWORD Code)
	{
		LPWSTR Message = nullptr;
		// With ALLOCATE_BUFFER the call makes the buffer itself and stores its address through the
		// buffer argument, hence the cast of a pointer to a pointer. The buffer is the caller's
		// and goes back with LocalFree. A length of 0 means failure and gives an empty text here.
		const DWORD Length = FormatMessageW(
		    FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, Code,
		    MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&Message), 0, nullptr);
		const std::string Text = Length ? ToUtf8(FString(Message)) : "";
		LocalFree(Message);
		return Text;
	}

	TEST_F(WindowsTest, LoadLibraryErrorsCarryTheSystemCodesAndTexts)
	{
		const DWORD Flags = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;
		// Clears the last error, so that the code checked next must come from this load.
		SetLastError(0);
		EXPECT_EQ(LoadLibraryExW(TEXT("C:\\Missing\\vantrixpivora.dll"), nullptr, Flags), nullptr);
		EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
		EXPECT_EQ(SystemMessage(GetLastError()), "The specified module could not be found.\r\n");

		// The file exists and even begins with "MZ", so the failure is about its contents and has
		// another code than a missing file.
		Machine.WriteFile("C/Libs/notalibrary.dll", "MZ this is text, not a library");
		EXPECT_EQ(LoadLibraryExW(TEXT("C:\\Libs\\notalibrary.dll"), nullptr, Flags), nullptr);
		EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
		// The %1 stays in the text because SystemMessage asks for inserts to be ignored.
		EXPECT_EQ(SystemMessage(GetLastError()), "%1 is not a valid Win32 application.\r\n");
		EXPECT_EQ(SystemMessage(ERROR_FILE_NOT_FOUND), "The system cannot find the file specified.\r\n");

		// Eight characters cannot hold the message: the call returns 0 and does not count a
		// shortened text as success.
		WCHAR Small[8];
		EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
		                         ERROR_MOD_NOT_FOUND, 0, Small, 8, nullptr),
		          0u);
		EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
		WCHAR Line[128];
		// With the width mask the line break at the end of the message becomes a space, which
		// suits a message put inside a log line.
		ASSERT_GT(
		    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
		                   nullptr, ERROR_MOD_NOT_FOUND, 0, Line, 128, nullptr),
		    0u);
		EXPECT_EQ(ToUtf8(FString(Line)), "The specified module could not be found. ");
		// This message contains %1. Without IGNORE_INSERTS it needs an argument, and with none
		// given the call fails.
		EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_BAD_EXE_FORMAT, 0, Line, 128, nullptr), 0u)
		    << "an insert without arguments";
		EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, 0xDEAD, 0, Line,
		                         128, nullptr),
		          0u);
		EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
	}

	TEST_F(WindowsTest, LibraryOnADriveLoadsAndExposesOnlyItsOwnExports)
	{
		std::filesystem::create_directories(Machine.Path() / "C" / "Libs");
		std::filesystem::copy_file(SAMPLE_LIBRARY, Machine.Path() / "C" / "Libs" / "sample.dll");

		// A small drive letter and mixed slashes still lead to C/Libs/sample.dll in the machine
		// folder.
		const HMODULE Library = LoadLibraryExW(TEXT("c:/Libs\\sample.dll"), nullptr,
		                                       LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
		ASSERT_NE(Library, nullptr) << GetLastError();
		typedef int (*FValue)();
		const FValue Value = reinterpret_cast<FValue>(GetProcAddress(Library, "SampleLibraryValue"));
		ASSERT_NE(Value, nullptr);
		// 42 is the dependency's 41 plus 1, so the library was loaded together with the one it
		// depends on.
		EXPECT_EQ(Value(), 42);
		// A plain dlsym on the handle would search the dependencies too and find this name,
		// whereas GetProcAddress must answer for the library alone.
		EXPECT_EQ(GetProcAddress(Library, "SampleDependencyValue"), nullptr) << "an export of a library it depends on";
		EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
		EXPECT_EQ(GetProcAddress(Library, "NoSuchFunction"), nullptr);
		EXPECT_EQ(FreeLibrary(Library), TRUE);

		// A path without a drive is taken from the current directory, backslashes and all.
		const std::filesystem::path Previous = std::filesystem::current_path();
		std::filesystem::current_path(Machine.Path() / "C");
		const HMODULE Relative = LoadLibraryExW(TEXT("Libs\\sample.dll"), nullptr, 0);
		// Searching the library's own folder for its dependencies needs a fully qualified path.
		const HMODULE Searched = LoadLibraryExW(TEXT("Libs\\sample.dll"), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR);
		// Taken at once, before other calls can replace the last error.
		const DWORD SearchedError = GetLastError();
		// Restored before any assertion, since a fatal one would leave the later tests in a
		// temporary folder that is removed.
		std::filesystem::current_path(Previous);
		EXPECT_EQ(Searched, nullptr);
		EXPECT_EQ(SearchedError, static_cast<DWORD>(ERROR_INVALID_PARAMETER));
		ASSERT_NE(Relative, nullptr);
		EXPECT_EQ(FreeLibrary(Relative), TRUE);
		// A null handle is refused and not ignored.
		EXPECT_EQ(FreeLibrary(nullptr), FALSE);
	}

	// Every call is recorded as it was made, the refused ones too.
	TEST_F(WindowsTest, EveryLoadIsRecordedWithItsFlags)
	{
		std::filesystem::create_directories(Machine.Path() / "C" / "Libs");
		std::filesystem::copy_file(SAMPLE_LIBRARY, Machine.Path() / "C" / "Libs" / "sample.dll");
		// The record is shared by the whole process, so loads made by earlier tests are dropped
		// first.
		FWindowsLibraryLoads::Reset();

		// The flags are plain numbers here, since the record has to give back the values as they
		// were passed.
		const HMODULE Library = LoadLibraryExW(TEXT("c:/Libs\\sample.dll"), nullptr, 0x900);
		ASSERT_NE(Library, nullptr) << GetLastError();
		EXPECT_EQ(LoadLibraryExW(TEXT("C:\\Missing\\x.dll"), nullptr, 0x1000), nullptr);
		// The second parameter is reserved and must be null, so the call is refused although the
		// file exists and is already loaded.
		EXPECT_EQ(LoadLibraryExW(TEXT("C:\\Libs\\sample.dll"), Library, 0), nullptr) << "a file handle";
		EXPECT_EQ(LoadLibraryExW(nullptr, nullptr, 0x100), nullptr);
		FreeLibrary(Library);

		// Four calls, one of them successful, in the order they were made. Paths keep their
		// slashes and case as written, and the null name is recorded as an empty string.
		EXPECT_EQ(FWindowsLibraryLoads::Get(), (TArray<FWindowsLibraryLoad>{{TEXT("c:/Libs\\sample.dll"), 0x900},
		                                                                    {TEXT("C:\\Missing\\x.dll"), 0x1000},
		                                                                    {TEXT("C:\\Libs\\sample.dll"), 0},
		                                                                    {TEXT(""), 0x100}}));
		FWindowsLibraryLoads::Reset();
		EXPECT_EQ(FWindowsLibraryLoads::Get().Num(), 0);
	}

	TEST_F(WindowsTest, WindowsPathsLandOnTheMachineFolder)
	{
		const std::string Root = Machine.Path().string();
		struct FCase
		{
			const TCHAR* WindowsPath;
			std::string HostPath;
		};
		// A drive letter becomes a folder in upper case, so "d:/data" lands in D/data. The slash
		// after a bare drive is dropped, but the one after "Folder" stays. Paths without a drive
		// do not move to the machine folder; just their backslashes are turned.
		const FCase Cases[] = {
		    {TEXT("C:\\Server\\bin\\server.exe"), Root + "/C/Server/bin/server.exe"},
		    {TEXT("d:/data/file.txt"), Root + "/D/data/file.txt"},
		    {TEXT("C:\\"), Root + "/C"},
		    {TEXT("E:"), Root + "/E"},
		    {TEXT("C:\\Folder\\"), Root + "/C/Folder/"},
		    {TEXT("relative\\dir\\file.txt"), "relative/dir/file.txt"},
		    {TEXT("/usr/lib/x"), "/usr/lib/x"},
		    {TEXT("vantrixpivora.dll"), "vantrixpivora.dll"},
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(ToUtf8(FWindowsMachine::ToHostPath(Case.WindowsPath)), Case.HostPath) << ToUtf8(Case.WindowsPath);
		}

		// Nothing has created Data or Sub, so saving must make the folders on the way. The file is
		// then found by its host path and by another spelling of the Windows one.
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("text"), TEXT("C:\\Data\\Sub\\file.txt")));
		EXPECT_EQ(ReadTextFile(Machine.Path() / "C" / "Data" / "Sub" / "file.txt"), "text");
		EXPECT_TRUE(FPaths::FileExists(TEXT("c:/Data/Sub/file.txt")));
		EXPECT_TRUE(FPaths::DirectoryExists(TEXT("C:\\Data")));
		EXPECT_FALSE(FPaths::FileExists(TEXT("C:\\Data\\other.txt")));
		EXPECT_EQ(ToUtf8(FWindowsMachine::GetCurrentUserRegistryFile()), Root + "/HKEY_CURRENT_USER.reg");
	}

	// The machine folder is resolved on first use; each case runs in a fresh process.
	class MachineRootTest : public ::testing::Test
	{
	protected:
		// The "threadsafe" style starts the test program anew for each EXPECT_EXIT, so a folder
		// resolved earlier in this process is not carried over.
		void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
	};

	// Runs the whole case in the child process: it sets the command line and the environment,
	// compares the folder and answers with its exit code, 0 for a match. The folder is also
	// printed to stderr, which the failure message shows. The empty pattern accepts any such
	// output.
	void ExpectRoot(const TCHAR* CommandLine, const char* Environment, const std::string& Expected)
	{
		EXPECT_EXIT(
		    {
			    FCommandLine::Set(CommandLine);
			    if (Environment)
			    {
				    // Changes the child's environment alone, so nothing has to be restored.
				    setenv("PIVORA_MACHINE", Environment, 1);
			    }
			    else
			    {
				    // A null Environment means that the variable is absent, even if the tests were
				    // started with it set.
				    unsetenv("PIVORA_MACHINE");
			    }
			    const std::string Root = ToUtf8(FWindowsMachine::GetRootDirectory());
			    std::fprintf(stderr, "root=%s\n", Root.c_str());
			    std::exit(Root == Expected ? 0 : 1);
		    },
		    ::testing::ExitedWithCode(0), "");
	}

	TEST_F(MachineRootTest, CommandLineThenEnvironmentThenBuildFolder)
	{
		// Both sources are given with different folders, so the result shows that the switch wins.
		ExpectRoot(TEXT("Project.uproject -game -machine=/tmp/from-switch"), "/tmp/from-env", "/tmp/from-switch");
		// The slash at the end is removed, so paths can be joined to the folder with a single one.
		ExpectRoot(TEXT("Project.uproject -game"), "/tmp/from-env/", "/tmp/from-env");
		ExpectRoot(TEXT("Project.uproject"), nullptr, HOST_BINARY_DIR "/machine");
	}
} // namespace
