// Virtual shader folders: what may be mapped, and what mapping a virtual folder a second time does.
// Each case uses a virtual folder no other case uses, since mappings live as long as the process.

#include "CoreMinimal.h"
#include "ShaderCore.h"
#include "TestSupport/EngineText.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace PivoraTest;

namespace
{
	class ShaderDirectoryMappingTest : public ::testing::Test
	{
	protected:
		// Both real folders must exist before a case runs, since mapping to a missing folder is
		// fatal, as the /Missing case shows.
		void SetUp() override
		{
			std::filesystem::create_directories(Temp.Path() / "Plugin" / "Shaders");
			std::filesystem::create_directories(Temp.Path() / "Other" / "Shaders");
			Shaders = EnginePath(Temp.Path() / "Plugin" / "Shaders");
			OtherShaders = EnginePath(Temp.Path() / "Other" / "Shaders");
		}

		FTempDirectory Temp;
		FString Shaders;
		FString OtherShaders;
	};

	TEST_F(ShaderDirectoryMappingTest, MappingTheSameFolderAgainChangesNothing)
	{
		AddShaderSourceDirectoryMapping(TEXT("/Again"), Shaders);
		// The same folder with a trailing slash, a "." step, and a step up and back down: for
		// <temp>/Plugin/Shaders the last is <temp>/Plugin/Shaders/../Shaders. None may be fatal as
		// a second folder, and the lookup must keep giving the first spelling.
		const FString SpelledOtherwise[] = {
		    Shaders + TEXT("/"),
		    Shaders + TEXT("/./"),
		    Shaders + TEXT("/../Shaders"),
		};
		for (const FString& Folder : SpelledOtherwise)
		{
			SCOPED_TRACE(ToUtf8(Folder));
			AddShaderSourceDirectoryMapping(TEXT("/Again"), Folder);
			EXPECT_EQ(AllShaderSourceDirectoryMappings().FindRef(TEXT("/Again")), Shaders);
		}
	}

	TEST_F(ShaderDirectoryMappingTest, MappingAFolderThatIsTakenToAnotherFolderIsFatal)
	{
		AddShaderSourceDirectoryMapping(TEXT("/Taken"), Shaders);
		// EXPECT_DEATH runs the call in a child process and matches its error output as a regular
		// expression; ".*" covers the temporary folder, which differs between runs.
		EXPECT_DEATH(AddShaderSourceDirectoryMapping(TEXT("/Taken"), OtherShaders),
		             "Cannot map virtual shader directory '/Taken' to '.*Other/Shaders': it is already mapped to "
		             "'.*Plugin/Shaders'");
		EXPECT_DEATH(AddShaderSourceDirectoryMapping(TEXT("/taken"), OtherShaders), "already mapped")
		    << "virtual folders are compared without regard to case";
	}

	TEST_F(ShaderDirectoryMappingTest, BadMappingsAreFatal)
	{
		struct FCase
		{
			const TCHAR* Virtual;
			bool bRealExists;
			// A regular expression too, hence the escaped parentheses in the last case.
			const char* Message;
		};
		const FCase Cases[] = {
		    {TEXT("NoSlash"), true, "Virtual shader directory 'NoSlash' must start with '/'"},
		    {TEXT("/Trailing/"), true, "Virtual shader directory '/Trailing/' must not end with '/'"},
		    {TEXT("/Has.Dot"), true, "Virtual shader directory '/Has.Dot' must not contain '.'"},
		    {TEXT("/Missing"), false, "FPaths::DirectoryExists\\(.*Missing"},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(ToUtf8(Case.Virtual));
			// The first three cases pass a folder that exists, so only the virtual name can be at
			// fault; the last pairs a well-formed name with a missing folder.
			const FString Real = Case.bRealExists ? Shaders : EnginePath(Temp.Path() / "Missing");
			EXPECT_DEATH(AddShaderSourceDirectoryMapping(Case.Virtual, Real), Case.Message);
			EXPECT_FALSE(AllShaderSourceDirectoryMappings().Contains(Case.Virtual));
		}
	}
} // namespace
