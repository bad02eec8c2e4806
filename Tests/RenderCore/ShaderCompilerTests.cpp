// Compiling HLSL through virtual shader folders: valid SPIR-V with the bindings its code uses, errors that name the
// file and line, includes, and the shader cache.

#include "ShaderTestFixture.h"
#include "TestSupport/EngineText.h"

#include <gtest/gtest.h>

#include <tuple>

namespace PivoraTest
{
	namespace
	{
		// Needs three things from outside its own text: TestCopyUB, which it doesn't declare, Tint
		// from the included folder, and a UV input. It reads every member of the uniform buffer,
		// so all its resources have to show up in the bindings.
		const char* const CopySource = "#include \"/Engine/Public/Platform.ush\"\n"
		                               "#include \"/RenderCoreTest/Lib/Color.ush\"\n"
		                               "void CopyPS(float4 Position : SV_POSITION, float2 UV : TEXCOORD0,\n"
		                               "            out float4 OutColor : SV_Target0)\n"
		                               "{\n"
		                               "\tfloat4 Texel = TestCopyUB.Texture.Sample(TestCopyUB.Sampler, UV * "
		                               "TestCopyUB.UVScale);\n"
		                               "\tOutColor = Tint(Texel);\n"
		                               "}\n";

		// Gives each test a shader whose includes are two levels deep: Copy.usf includes
		// Lib/Color.ush, which includes Lib/Tint.ush. The base SetUp runs first because it empties
		// the shader folder and would delete files written before it.
		class FShaderCompilerTest : public FShaderTest
		{
		protected:
			void SetUp() override
			{
				FShaderTest::SetUp();
				WriteShader("Copy.usf", CopySource);
				// An absolute virtual include that includes its neighbour by a relative path.
				WriteShader("Lib/Color.ush", "#include \"Tint.ush\"\n");
				// Tint is defined only here, so Copy.usf compiles only if both includes resolve. A
				// cache test later overwrites this file alone.
				WriteShader("Lib/Tint.ush", "float4 Tint(float4 Colour) { return Colour.bgra; }\n");
			}

			// Returns the output whether or not the compile succeeded; callers check bSucceeded
			// and read Errors themselves.
			FShaderCompilerOutput Compile(const FShaderCompilerInput& Input) const
			{
				FShaderCompilerOutput Output;
				CompileShader(Input, Output);
				return Output;
			}

			// Builds a fresh but equal input on each call, so two calls differ only in what has
			// changed on disk between them. The cache tests depend on this.
			FShaderCompilerOutput CompileCopy() const
			{
				return Compile(MakeInput("Copy.usf", TEXT("CopyPS"), SF_Pixel));
			}
		};

		// Reduces each binding to its type, buffer name and member name, in the order of the code,
		// so that a whole list can be compared with ==. The binding numbers are left out and need
		// a check of their own.
		std::vector<std::tuple<EShaderCodeBindingType, std::string, std::string>>
		Bindings(const FShaderCodeWithBindings& Code)
		{
			std::vector<std::tuple<EShaderCodeBindingType, std::string, std::string>> Result;
			for (const FShaderCodeBinding& Binding : Code.Bindings)
			{
				Result.emplace_back(Binding.Type, ToUtf8(Binding.UniformBufferName), ToUtf8(Binding.MemberName));
			}
			return Result;
		}
	} // namespace

	TEST_F(FShaderCompilerTest, AGoodShaderIsValidSpirvWithTheBindingsOfItsUniformBuffer)
	{
		const FShaderCompilerOutput Output = CompileCopy();

		ASSERT_TRUE(Output.bSucceeded) << Log.Dump();
		EXPECT_EQ(ValidateSpirv(Output.Code.Words), "");
		EXPECT_EQ(ToUtf8(Output.Code.EntryPoint), "CopyPS");
		using T = EShaderCodeBindingType;
		// The constant UVScale has no row of its own: it is read through the UniformBuffer row,
		// whose member name is empty. The texture and the sampler are bound separately, under the
		// name of the buffer they belong to.
		EXPECT_EQ(Bindings(Output.Code), (std::vector<std::tuple<T, std::string, std::string>>{
		                                     {T::UniformBuffer, "TestCopyUB", ""},
		                                     {T::Texture, "TestCopyUB", "Texture"},
		                                     {T::Sampler, "TestCopyUB", "Sampler"},
		                                 }));
		// Strictly rising numbers prove both that the list is sorted and that no two bindings
		// share a slot.
		for (int32 Index = 1; Index < Output.Code.Bindings.Num(); ++Index)
		{
			EXPECT_LT(Output.Code.Bindings[Index - 1].Binding, Output.Code.Bindings[Index].Binding);
		}
	}

	// Platform.ush brings in the declarations of the global uniform buffers, so an empty list
	// shows that a buffer which is declared but not read gets no binding.
	TEST_F(FShaderCompilerTest, AShaderThatReadsNoParametersHasNoBindings)
	{
		WriteShader("Solid.usf", "#include \"/Engine/Public/Platform.ush\"\n"
		                         "float4 SolidPS() : SV_Target0 { return float4(1, 0, 0, 1); }\n");

		const FShaderCompilerOutput Output = Compile(MakeInput("Solid.usf", TEXT("SolidPS"), SF_Pixel));

		ASSERT_TRUE(Output.bSucceeded) << Log.Dump();
		EXPECT_EQ(ValidateSpirv(Output.Code.Words), "");
		EXPECT_TRUE(Output.Code.Bindings.IsEmpty());
	}

	// Each case makes one compile fail in a different way, then checks the first error's file,
	// line and message, and that the error was also logged.
	TEST_F(FShaderCompilerTest, ErrorsNameTheFileAndLineAndFailTheCompile)
	{
		WriteShader("Syntax.usf", "float4 SyntaxPS() : SV_Target0\n"
		                          "{\n"
		                          "\tfloat4 Colour = ;\n"
		                          "\treturn Colour;\n"
		                          "}\n");
		WriteShader("IncludesBad.usf", "#include \"/RenderCoreTest/Lib/Bad.ush\"\n"
		                               "float4 BadPS() : SV_Target0 { return Bad(); }\n");
		WriteShader("Lib/Bad.ush", "float4 Bad()\n"
		                           "{ return Undeclared; }\n");
		WriteShader("MissingInclude.usf", "#include \"/RenderCoreTest/Nowhere.ush\"\n"
		                                  "float4 MissingPS() : SV_Target0 { return 1; }\n");
		// These resources are declared at global scope and belong to no uniform buffer. The HLSL
		// itself is well formed; the refusal comes from the binding rules, and the message must
		// name the texture.
		WriteShader("Loose.usf", "Texture2D LooseTexture;\nSamplerState LooseSampler;\n"
		                         "float4 LoosePS(float2 UV : TEXCOORD0) : SV_Target0\n"
		                         "{ return LooseTexture.Sample(LooseSampler, UV); }\n");

		// ErrorLine is empty for failures that are reported without a line, such as an unreadable
		// file or a missing entry point. ReasonPart need only occur somewhere in the message.
		struct FCase
		{
			const char* Name;
			FString VirtualPath;
			const TCHAR* EntryPoint;
			std::string ErrorFile;
			std::string ErrorLine;
			std::string ReasonPart;
		};
		const FCase Cases[] = {
		    {"syntax error", TEXT("/RenderCoreTest/Syntax.usf"), TEXT("SyntaxPS"), "/RenderCoreTest/Syntax.usf", "3",
		     "Expected"},
		    {"error in an included file", TEXT("/RenderCoreTest/IncludesBad.usf"), TEXT("BadPS"),
		     "/RenderCoreTest/Lib/Bad.ush", "2", "Undeclared"},
		    {"missing include", TEXT("/RenderCoreTest/MissingInclude.usf"), TEXT("MissingPS"),
		     "/RenderCoreTest/MissingInclude.usf", "1", "/RenderCoreTest/Nowhere.ush"},
		    {"unmapped virtual folder", TEXT("/NotMapped/Copy.usf"), TEXT("CopyPS"), "/NotMapped/Copy.usf", "",
		     "No shader directory mapping"},
		    {"missing source file", TEXT("/RenderCoreTest/Absent.usf"), TEXT("AbsentPS"), "/RenderCoreTest/Absent.usf",
		     "", "Couldn't read"},
		    {"missing entry point", TEXT("/RenderCoreTest/Copy.usf"), TEXT("NoSuchEntry"), "/RenderCoreTest/Copy.usf",
		     "", "Entry point not found"},
		    {"parameter outside a uniform buffer", TEXT("/RenderCoreTest/Loose.usf"), TEXT("LoosePS"),
		     "/RenderCoreTest/Loose.usf", "", "LooseTexture"},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// Drops what earlier cases logged, so the count of exactly one below belongs to this
			// case.
			Log.Clear();
			FShaderCompilerInput Input = MakeInput("Copy.usf", Case.EntryPoint, SF_Pixel);
			// MakeInput puts "/RenderCoreTest/" before every name, which could not express the
			// unmapped folder, so the whole virtual path is replaced here.
			Input.VirtualSourceFilePath = Case.VirtualPath;

			const FShaderCompilerOutput Output = Compile(Input);

			EXPECT_FALSE(Output.bSucceeded);
			// Stops the test on an empty list, because the next line reads element 0.
			ASSERT_FALSE(Output.Errors.IsEmpty());
			const FShaderCompilerError& Error = Output.Errors[0];
			EXPECT_EQ(ToUtf8(Error.ErrorVirtualFilePath), Case.ErrorFile);
			EXPECT_EQ(ToUtf8(Error.ErrorLineString), Case.ErrorLine);
			EXPECT_NE(ToUtf8(Error.StrippedErrorMessage).find(Case.ReasonPart), std::string::npos)
			    << ToUtf8(Error.StrippedErrorMessage);
			EXPECT_EQ(Log.Count("LogShaders", ELogVerbosity::Error, ToUtf8(Error.GetErrorString())), 1u) << Log.Dump();
		}
	}

	// The cache lives in the project folder of this one test, so the first compile is sure to
	// miss, even though other tests compile the same source.
	TEST_F(FShaderCompilerTest, ASecondCompileOfTheSameSourceComesFromTheCacheWithoutRunningTheCompiler)
	{
		const FShaderCompilerOutput First = CompileCopy();
		// Taken between the two compiles: an unchanged count afterwards shows that the second one
		// never started the compiler.
		const int32 RunsAfterFirst = GetShaderCompilerRunCount();
		const FShaderCompilerOutput Second = CompileCopy();

		ASSERT_TRUE(First.bSucceeded && Second.bSucceeded) << Log.Dump();
		EXPECT_FALSE(First.bLoadedFromCache);
		EXPECT_TRUE(Second.bLoadedFromCache);
		EXPECT_EQ(GetShaderCompilerRunCount(), RunsAfterFirst);
		EXPECT_EQ(Second.Code.Words, First.Code.Words);
		EXPECT_EQ(Bindings(Second.Code), Bindings(First.Code));
		// A default-constructed iterator marks the end, so the distance is the number of entries
		// in the folder. The hit must not have added a second one.
		EXPECT_EQ(std::distance(std::filesystem::directory_iterator(CacheFolder()), {}), 1);
	}

	// Changes one input of the compile at a time and expects a miss for each, which shows that
	// definitions and included text both count towards finding a cached result.
	TEST_F(FShaderCompilerTest, AChangedIncludeOrDefinitionMissesTheCache)
	{
		ASSERT_TRUE(CompileCopy().bSucceeded) << Log.Dump();
		FShaderCompilerInput WithDefinition = MakeInput("Copy.usf", TEXT("CopyPS"), SF_Pixel);
		// No source here mentions TINT_SCALE, so the code would come out the same, yet the
		// definition alone must cause a miss.
		WithDefinition.Environment.SetDefine(TEXT("TINT_SCALE"), 2);

		const FShaderCompilerOutput DefinitionAdded = Compile(WithDefinition);
		// Copy.usf and Color.ush stay as they were; only the file at the end of the include chain
		// changes. A cache that looked just at the top file or its direct includes would return
		// the old code.
		WriteShader("Lib/Tint.ush", "float4 Tint(float4 Colour) { return Colour.rgba * 0.5; }\n");
		const FShaderCompilerOutput IncludeChanged = CompileCopy();

		ASSERT_TRUE(DefinitionAdded.bSucceeded && IncludeChanged.bSucceeded) << Log.Dump();
		EXPECT_FALSE(DefinitionAdded.bLoadedFromCache);
		EXPECT_FALSE(IncludeChanged.bLoadedFromCache);
		// One entry for the plain compile, one for the added definition and one for the changed
		// include make three. Misses add entries and don't replace the earlier ones.
		EXPECT_EQ(std::distance(std::filesystem::directory_iterator(CacheFolder()), {}), 3);
	}

	// A damaged entry must cost no more than a recompile: the first compile after the damage
	// ignores the file and writes it again, and the second one loads it.
	TEST_F(FShaderCompilerTest, ADamagedCacheFileIsIgnoredAndRewritten)
	{
		ASSERT_TRUE(CompileCopy().bSucceeded) << Log.Dump();
		// Just one compile has run, so the first entry of the folder is its cache file.
		const std::filesystem::path CacheFile = *std::filesystem::directory_iterator(CacheFolder());
		const std::string Bytes = ReadTextFile(CacheFile);
		// Keeps the first half of the bytes, so the start of the file is still intact and the
		// damage shows only as missing data.
		WriteTextFile(CacheFile, Bytes.substr(0, Bytes.size() / 2));

		const FShaderCompilerOutput AfterDamage = CompileCopy();
		const FShaderCompilerOutput AfterRewrite = CompileCopy();

		ASSERT_TRUE(AfterDamage.bSucceeded) << Log.Dump();
		EXPECT_FALSE(AfterDamage.bLoadedFromCache);
		// Makes sure the result was really compiled again and not built from the half that was
		// left.
		EXPECT_EQ(ValidateSpirv(AfterDamage.Code.Words), "");
		EXPECT_TRUE(Log.Contains("LogShaders: Ignoring damaged shader cache file")) << Log.Dump();
		EXPECT_TRUE(AfterRewrite.bLoadedFromCache);
	}
} // namespace PivoraTest
