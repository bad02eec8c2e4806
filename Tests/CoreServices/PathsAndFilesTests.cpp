// Paths as strings, the file manager over the host's file system, and whole-file text and byte reading in the encodings
// the engine reads.

#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "TestSupport/EngineText.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

using namespace PivoraTest;

namespace
{
	// Checks path functions, the file manager and whole-file reading and writing on the host's
	// file system. The helper cases here work on text, while the project folder test also sets the
	// process-wide project path and clears it before it ends. The remaining tests build their
	// files in a temporary folder of their own. In the folder test the steps depend on one
	// another: copies, moves and deletions change the tree that later lines inspect, so their
	// order matters.
	TEST(PathsTest, StringHelpers)
	{
		struct FCase
		{
			const TCHAR* Path;
			const char* Folder;
			const char* Clean;
			const char* Base;
			const char* Extension;
		};
		// Only the last dot splits a name, so file.tar.gz has the base file.tar and the extension
		// gz. A dot in a folder name, as in dir.d/noext, gives no extension, and a trailing slash
		// means an empty file name.
		const FCase Cases[] = {
		    {TEXT("/a/b/file.tar.gz"), "/a/b", "file.tar.gz", "file.tar", "gz"},
		    {TEXT("C:\\Server\\bin\\server.exe"), "C:\\Server\\bin", "server.exe", "server", "exe"},
		    {TEXT("dir.d/noext"), "dir.d", "noext", "noext", ""},
		    {TEXT("plain.txt"), "", "plain.txt", "plain", "txt"},
		    {TEXT("folder/"), "folder", "", "", ""},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(ToUtf8(Case.Path));
			EXPECT_EQ(ToUtf8(FPaths::GetPath(Case.Path)), Case.Folder);
			EXPECT_EQ(ToUtf8(FPaths::GetCleanFilename(Case.Path)), Case.Clean);
			EXPECT_EQ(ToUtf8(FPaths::GetBaseFilename(Case.Path)), Case.Base);
			EXPECT_EQ(ToUtf8(FPaths::GetExtension(Case.Path)), Case.Extension);
		}
		EXPECT_EQ(ToUtf8(FPaths::GetExtension(TEXT("a/b.uplugin"), true)), ".uplugin");
		// With false the folder stays in the result, and only the extension .e is cut; the dot in
		// b.c is left alone.
		EXPECT_EQ(ToUtf8(FPaths::GetBaseFilename(TEXT("a/b.c/d.e"), false)), "a/b.c/d");

		EXPECT_EQ(ToUtf8(FPaths::Combine(TEXT("a"), TEXT("b"), TEXT("c.txt"))), "a/b/c.txt");
		EXPECT_EQ(ToUtf8(FString(TEXT("x")) / TEXT("y")), "x/y");

		FString Platform(TEXT("C:/Server/bin/"));
		// Both helpers change the string in place. This one turns slashes into backslashes and
		// keeps the trailing one, while NormalizeDirectoryName goes the other way and drops it.
		FPaths::MakePlatformFilename(Platform);
		EXPECT_EQ(ToUtf8(Platform), "C:\\Server\\bin\\");
		FString Directory(TEXT("a\\b\\"));
		FPaths::NormalizeDirectoryName(Directory);
		EXPECT_EQ(ToUtf8(Directory), "a/b");

		EXPECT_TRUE(FPaths::IsRelative(TEXT("a/b")));
		EXPECT_FALSE(FPaths::IsRelative(TEXT("/a")));
		// A leading backslash or a drive letter counts as absolute too, even though the host's own
		// paths begin with a slash.
		EXPECT_FALSE(FPaths::IsRelative(TEXT("\\a")));
		EXPECT_FALSE(FPaths::IsRelative(TEXT("C:\\a")));
		// The .. removes dir, the single dot disappears and the backslash becomes a slash:
		// /base/dir turns into /base, then /base/other/x/y.
		EXPECT_EQ(ToUtf8(FPaths::ConvertRelativePathToFull(TEXT("/base/dir"), TEXT("../other/./x\\y"))),
		          "/base/other/x/y");
		// An absolute second path ignores the base, and a followed by .. cancels out.
		EXPECT_EQ(ToUtf8(FPaths::ConvertRelativePathToFull(TEXT("/base"), TEXT("C:\\a\\..\\b"))), "C:/b");
		// Without a base the current working directory is used.
		EXPECT_EQ(ToUtf8(FPaths::ConvertRelativePathToFull(TEXT("rel"))),
		          std::filesystem::current_path().string() + "/rel");
	}

	TEST(PathsTest, ProjectFolders)
	{
		FTempDirectory Temp;
		// The project file is not created: these getters derive the folders from the path text
		// alone.
		const FString Project = EnginePath(Temp.Path()) / TEXT("Demo/Demo.uproject");
		FPaths::SetProjectFilePath(Project);
		EXPECT_EQ(ToUtf8(FPaths::GetProjectFilePath()), ToUtf8(Project));
		EXPECT_EQ(ToUtf8(FPaths::ProjectDir()), ToUtf8(EnginePath(Temp.Path())) + "/Demo/");
		EXPECT_EQ(ToUtf8(FPaths::ProjectContentDir()), ToUtf8(EnginePath(Temp.Path())) + "/Demo/Content/");
		EXPECT_EQ(ToUtf8(FPaths::ProjectConfigDir()), ToUtf8(EnginePath(Temp.Path())) + "/Demo/Config/");
		EXPECT_EQ(ToUtf8(FPaths::ProjectPluginsDir()), ToUtf8(EnginePath(Temp.Path())) + "/Demo/Plugins/");
		EXPECT_EQ(ToUtf8(FPaths::EngineDir()), HOST_SOURCE_DIR "/Host/");
		// With no project set the folder is empty text, not a slash.
		FPaths::SetProjectFilePath(FString());
		EXPECT_EQ(ToUtf8(FPaths::ProjectDir()), "");
	}

	TEST(FileManagerTest, FoldersFilesAndSearches)
	{
		FTempDirectory Temp;
		IFileManager& Files = IFileManager::Get();
		const FString Root = EnginePath(Temp.Path());
		// The parents a and a/b do not exist yet, so this fails; the call with true creates the
		// whole chain.
		EXPECT_FALSE(Files.MakeDirectory(*(Root / TEXT("a/b/c"))));
		EXPECT_TRUE(Files.MakeDirectory(*(Root / TEXT("a/b/c")), true));
		EXPECT_TRUE(Files.DirectoryExists(*(Root / TEXT("a\\b"))));
		Temp.WriteFile("a/one.ini", "1");
		Temp.WriteFile("a/two.INI", "22");
		Temp.WriteFile("a/three.txt", "333");
		Temp.WriteFile("a/b/c/deep.ini", "4444");

		TArray<FString> Found;
		// The two flags ask for files and for folders. The pattern ignores case, so two.INI
		// matches, and the results are bare names in sorted order.
		Files.FindFiles(Found, *(Root / TEXT("a/*.ini")), true, false);
		ASSERT_EQ(Found.Num(), 2);
		EXPECT_EQ(ToUtf8(Found[0]), "one.ini");
		EXPECT_EQ(ToUtf8(Found[1]), "two.INI");
		Found.Reset();
		Files.FindFiles(Found, *(Root / TEXT("a")), TEXT("txt"));
		ASSERT_EQ(Found.Num(), 1);
		EXPECT_EQ(ToUtf8(Found[0]), "three.txt");
		Found.Reset();
		Files.FindFiles(Found, *(Root / TEXT("a/*")), false, true);
		ASSERT_EQ(Found.Num(), 1);
		EXPECT_EQ(ToUtf8(Found[0]), "b");

		// Found still holds "b" from the search before, yet exactly three results are expected:
		// the recursive search empties the array first. It also returns full paths, not bare
		// names.
		Files.FindFilesRecursive(Found, *(Root / TEXT("a")), TEXT("*.ini"), true, false);
		ASSERT_EQ(Found.Num(), 3);
		EXPECT_EQ(ToUtf8(Found[0]), ToUtf8(Root) + "/a/b/c/deep.ini");
		EXPECT_EQ(ToUtf8(Found[1]), ToUtf8(Root) + "/a/one.ini");

		EXPECT_EQ(Files.FileSize(*(Root / TEXT("a/b/c/deep.ini"))), 4);
		// An absent file gives -1, which keeps it apart from an empty one.
		EXPECT_EQ(Files.FileSize(*(Root / TEXT("a/none"))), -1);
		// The destination comes first and the source second, in Move as well. The folder copy does
		// not exist beforehand and is made on the way.
		EXPECT_EQ(Files.Copy(*(Root / TEXT("copy/one.ini")), *(Root / TEXT("a/one.ini"))),
		          static_cast<uint32>(COPY_OK));
		// The last argument forbids replacing an existing file, so one.ini must keep its "1".
		EXPECT_EQ(Files.Copy(*(Root / TEXT("copy/one.ini")), *(Root / TEXT("a/two.INI")), false),
		          static_cast<uint32>(COPY_Fail));
		EXPECT_EQ(ReadTextFile(Temp.Path() / "copy/one.ini"), "1");
		EXPECT_TRUE(Files.Move(*(Root / TEXT("moved/three.txt")), *(Root / TEXT("a/three.txt"))));
		EXPECT_FALSE(Files.FileExists(*(Root / TEXT("a/three.txt"))));
		EXPECT_TRUE(Files.FileExists(*(Root / TEXT("moved/three.txt"))));
		EXPECT_TRUE(Files.Delete(*(Root / TEXT("moved/three.txt"))));
		// With true the file has to exist, so deleting it again fails. Without it, as on the next
		// line, a file that is already gone counts as deleted.
		EXPECT_FALSE(Files.Delete(*(Root / TEXT("moved/three.txt")), true));
		EXPECT_TRUE(Files.Delete(*(Root / TEXT("moved/three.txt"))));
		// The folder still holds files and the subfolder b, so a plain delete is refused; the next
		// call asks for the whole tree.
		EXPECT_FALSE(Files.DeleteDirectory(*(Root / TEXT("a"))));
		EXPECT_TRUE(Files.DeleteDirectory(*(Root / TEXT("a")), true, true));
		EXPECT_FALSE(Files.DirectoryExists(*(Root / TEXT("a"))));
	}

	TEST(FileHelperTest, TextInEveryEncodingTheEngineReads)
	{
		FTempDirectory Temp;
		// "Grüße €" in each form, then a line break.
		struct FCase
		{
			const char* Name;
			std::string Bytes;
			std::string Expected;
		};
		// The UTF-8 literals are split before the e because a hex escape would swallow it as
		// another digit. The UTF-16 entries contain zero bytes and so need an explicit length: 2
		// bytes of mark plus 8 characters of 2 bytes make 18. A mark is stripped on reading, CRLF
		// is kept, and each undecodable byte becomes U+FFFD, including a lead byte cut off at the
		// end.
		const FCase Cases[] = {
		    {"UTF-8",
		     "Gr\xC3\xBC\xC3\x9F"
		     "e \xE2\x82\xAC\r\n",
		     "Gr\xC3\xBC\xC3\x9F"
		     "e \xE2\x82\xAC\r\n"},
		    {"UTF-8 with BOM",
		     "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
		     "e \xE2\x82\xAC\n",
		     "Gr\xC3\xBC\xC3\x9F"
		     "e \xE2\x82\xAC\n"},
		    {"UTF-16 LE",
		     std::string("\xFF\xFEG\0r\0\xFC\0\xDF\0"
		                 "e\0 \0\xAC\x20\n\0",
		                 18),
		     "Gr\xC3\xBC\xC3\x9F"
		     "e \xE2\x82\xAC\n"},
		    {"UTF-16 BE",
		     std::string("\xFE\xFF\0G\0r\0\xFC\0\xDF\0"
		                 "e\0 \x20\xAC\0\n",
		                 18),
		     "Gr\xC3\xBC\xC3\x9F"
		     "e \xE2\x82\xAC\n"},
		    {"invalid UTF-8",
		     "a\xFF"
		     "b\xC3",
		     "a\xEF\xBF\xBD"
		     "b\xEF\xBF\xBD"},
		    {"empty", "", ""},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const std::filesystem::path File = Temp.WriteFile("text.txt", Case.Bytes);
			FString Text;
			ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *FromUtf8(File.string())));
			EXPECT_EQ(ToUtf8(Text), Case.Expected);
		}
		FString Text;
		// An absent file is a failure, while the empty file in the last case above loads as empty
		// text.
		EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *(EnginePath(Temp.Path()) / TEXT("missing.txt"))));
		TArray<uint8> Bytes;
		EXPECT_FALSE(FFileHelper::LoadFileToArray(Bytes, *(EnginePath(Temp.Path()) / TEXT("missing.txt"))));
	}

	TEST(FileHelperTest, SavedTextReadsBack)
	{
		FTempDirectory Temp;
		// Neither folder exists yet, so saving has to create both. Pure ASCII text is written
		// without a byte-order mark, as the exact comparison shows.
		const FString Ascii = EnginePath(Temp.Path()) / TEXT("new/folder/ascii.txt");
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("plain"), *Ascii));
		EXPECT_EQ(ReadTextFile(Temp.Path() / "new/folder/ascii.txt"), "plain");

		const FString Wider = FromUtf8("caf\xC3\xA9 \xF0\x9F\x8E\xA5");
		struct FCase
		{
			FFileHelper::EEncodingOptions Encoding;
			std::string Prefix;
		};
		// Each prefix shows the form chosen on disk. AutoDetect turns to UTF-16 LE with a mark
		// once the text leaves ASCII; without a mark the file starts directly with the c of the
		// text.
		const FCase Cases[] = {
		    {FFileHelper::EEncodingOptions::AutoDetect, "\xFF\xFE"},
		    {FFileHelper::EEncodingOptions::ForceUTF8, "\xEF\xBB\xBF"},
		    {FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, "c"},
		};
		for (const FCase& Case : Cases)
		{
			const FString File = EnginePath(Temp.Path()) / TEXT("wide.txt");
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Wider, *File, Case.Encoding));
			EXPECT_EQ(ReadTextFile(Temp.Path() / "wide.txt").substr(0, Case.Prefix.size()), Case.Prefix);
			FString Back;
			ASSERT_TRUE(FFileHelper::LoadFileToString(Back, *File));
			EXPECT_EQ(ToUtf8(Back), ToUtf8(Wider));
		}

		// A zero and a 255 would not survive handling as text, so they show that bytes pass
		// through unchanged.
		TArray<uint8> Bytes;
		Bytes.Add(0);
		Bytes.Add(255);
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes, *(EnginePath(Temp.Path()) / TEXT("bytes.bin"))));
		TArray<uint8> Loaded;
		ASSERT_TRUE(FFileHelper::LoadFileToArray(Loaded, *(EnginePath(Temp.Path()) / TEXT("bytes.bin"))));
		ASSERT_EQ(Loaded.Num(), 2);
		EXPECT_EQ(Loaded[1], 255);
	}
} // namespace
