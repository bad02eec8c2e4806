// Virtual shader paths found through the shader folder mappings.

#include "ShaderCore.h"
#include "ShaderTestFixture.h"
#include "TestSupport/EngineText.h"

#include <gtest/gtest.h>

namespace PivoraTest
{
	// No case has a file behind it: the lookup works on the path alone and doesn't need the file
	// to exist.
	TEST_F(FShaderTest, VirtualPathsMapThroughTheLongestMappedFolder)
	{
		// Nested lies beside the mapped shader folder, not inside it. If the shorter mapping won,
		// Deep.usf would resolve to a path under Shaders and the case would fail.
		const std::filesystem::path NestedFolder = ShaderFolder().parent_path() / "Nested";
		std::filesystem::create_directories(NestedFolder);
		AddShaderSourceDirectoryMapping(TEXT("/RenderCoreTest/Nested"), EnginePath(NestedFolder));
		const std::string Shaders = ShaderFolder().string();
		const std::string Nested = NestedFolder.string();

		struct FCase
		{
			const char* VirtualPath;
			std::string RealPath; // empty: the path is refused
			const char* ReasonPart;
		};
		// "/RenderCoreTestMore" begins with the text of a mapped folder but is a different folder,
		// so a plain prefix comparison would wrongly accept it. The last three are refused for
		// their form: no leading slash, a wrong extension, and a step up to the parent folder.
		const FCase Cases[] = {
		    {"/RenderCoreTest/Private/Copy.usf", Shaders + "/Private/Copy.usf", ""},
		    {"/RenderCoreTest/Common.ush", Shaders + "/Common.ush", ""},
		    {"/RenderCoreTest/Nested/Deep.usf", Nested + "/Deep.usf", ""},
		    {"/RenderCoreTestMore/Copy.usf", "", "No shader directory mapping"},
		    {"/Unmapped/Copy.usf", "", "No shader directory mapping"},
		    {"RenderCoreTest/Copy.usf", "", "absolute"},
		    {"/RenderCoreTest/Copy.hlsl", "", ".usf or .ush"},
		    {"/RenderCoreTest/../Secret.usf", "", "'..'"},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.VirtualPath);
			TArray<FShaderCompilerError> Errors;
			const FString RealPath = GetShaderSourceFilePath(FromUtf8(Case.VirtualPath), &Errors);
			EXPECT_EQ(ToUtf8(RealPath), Case.RealPath);
			// A refused path gives an empty result and exactly one error, which repeats the
			// virtual path as it was asked for.
			if (Case.RealPath.empty())
			{
				ASSERT_EQ(Errors.Num(), 1);
				EXPECT_EQ(ToUtf8(Errors[0].ErrorVirtualFilePath), Case.VirtualPath);
				EXPECT_NE(ToUtf8(Errors[0].StrippedErrorMessage).find(Case.ReasonPart), std::string::npos)
				    << ToUtf8(Errors[0].StrippedErrorMessage);
			}
			else
			{
				EXPECT_TRUE(Errors.IsEmpty());
			}
		}
	}

	// The test adds no mapping for "/Engine" itself. The generated file named in Platform.ush is
	// how test shaders that include nothing else can use TestCopyUB.
	TEST_F(FShaderTest, TheEngineFolderIsTheHostsOwnShaderFolder)
	{
		FString Contents;
		TArray<FShaderCompilerError> Errors;
		EXPECT_TRUE(LoadShaderSourceFile(TEXT("/Engine/Public/Platform.ush"), &Contents, &Errors));
		EXPECT_TRUE(Contents.Contains(TEXT("/Engine/Generated/GeneratedUniformBuffers.ush")));
		EXPECT_TRUE(Errors.IsEmpty());
	}
} // namespace PivoraTest
