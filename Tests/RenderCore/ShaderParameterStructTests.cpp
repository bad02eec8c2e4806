// Global uniform buffer structures: the engine's layout rules in C++, and a generated declaration that puts every
// constant at its C++ offset in the shader's cbuffer.

#include "ShaderTestFixture.h"
#include "TestSupport/EngineText.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <tuple>

// Mixes constants and a resource so that each padding rule matters. Scalar takes bytes 0 to 4,
// Colour moves up to the next multiple of 16, the 8-byte texture pointer follows at 32, and Tail
// starts at 40, behind the resource.
BEGIN_GLOBAL_SHADER_PARAMETER_STRUCT(FTestPaddedParameters, )
SHADER_PARAMETER(float, Scalar)
SHADER_PARAMETER(FVector4, Colour)
SHADER_PARAMETER_TEXTURE(Texture2D, Texture)
SHADER_PARAMETER(FVector2D, Tail)
END_GLOBAL_SHADER_PARAMETER_STRUCT()

IMPLEMENT_GLOBAL_SHADER_PARAMETER_STRUCT(FTestPaddedParameters, "TestPaddedUB");

namespace PivoraTest
{
	namespace
	{
		using FMemberRow = std::tuple<std::string, std::string, uint32, EUniformBufferBaseType>;

		// Turns the metadata into rows of name, shader type, offset and base type, in declaration
		// order, so one comparison covers the whole structure.
		std::vector<FMemberRow> Members(const FShaderParametersMetadata& Metadata)
		{
			std::vector<FMemberRow> Rows;
			for (const FShaderParameterMember& Member : Metadata.GetMembers())
			{
				Rows.emplace_back(ToUtf8(Member.Name), ToUtf8(Member.ShaderType), Member.Offset, Member.BaseType);
			}
			return Rows;
		}
	} // namespace

	// Compares the recorded metadata with offsets written out by hand, and the static asserts hold
	// the C++ structures to the same sizes.
	TEST(ShaderParameterStruct, MembersFollowTheEngineLayoutRules)
	{
		// The members end at 8 + 8 + 8 = 24 bytes, and the structure is rounded up to a multiple
		// of 16, giving 32. The padded structure ends at 40 + 8 = 48, already a multiple.
		static_assert(sizeof(FTestCopyParameters) == 32);
		static_assert(sizeof(FTestPaddedParameters) == 48);
		const FShaderParametersMetadata& Copy = FTestCopyParameters::StaticStructMetadata;
		EXPECT_EQ(ToUtf8(Copy.GetShaderVariableName()), "TestCopyUB");
		EXPECT_EQ(ToUtf8(Copy.GetStructTypeName()), "FTestCopyParameters");
		EXPECT_EQ(Copy.GetSize(), 32u);
		EXPECT_EQ(Members(Copy), (std::vector<FMemberRow>{
		                             {"UVScale", "float2", 0, UBMT_FLOAT32},
		                             {"Texture", "Texture2D", 8, UBMT_TEXTURE},
		                             {"Sampler", "SamplerState", 16, UBMT_SAMPLER},
		                         }));
		EXPECT_EQ(Members(FTestPaddedParameters::StaticStructMetadata), (std::vector<FMemberRow>{
		                                                                    {"Scalar", "float", 0, UBMT_FLOAT32},
		                                                                    {"Colour", "float4", 16, UBMT_FLOAT32},
		                                                                    {"Texture", "Texture2D", 32, UBMT_TEXTURE},
		                                                                    {"Tail", "float2", 40, UBMT_FLOAT32},
		                                                                }));
	}

	// The RHI layout splits a structure in two: a leading range of bytes holding the constants,
	// and a list of resources found by their offset in the C++ structure.
	TEST(ShaderParameterStruct, TheRhiLayoutCopiesTheConstantsAndReferencesTheResources)
	{
		using FResourceRow = std::tuple<uint16, EUniformBufferBaseType, std::string>;
		const auto Resources = [](const FRHIUniformBufferLayout& Layout)
		{
			std::vector<FResourceRow> Rows;
			for (const FRHIUniformBufferResource& Resource : Layout.Resources)
			{
				Rows.emplace_back(Resource.MemberOffset, Resource.MemberType, ToUtf8(Resource.MemberName));
			}
			return Rows;
		};
		const FRHIUniformBufferLayout& Copy = FTestCopyParameters::StaticStructMetadata.GetLayout();
		const FRHIUniformBufferLayout& Padded = FTestPaddedParameters::StaticStructMetadata.GetLayout();

		EXPECT_EQ(ToUtf8(Copy.Name), "TestCopyUB");
		// The only constant, UVScale, ends at byte 8, which rounds up to 16. The resources behind
		// it add nothing to the constant range, although the sampler's offset lies at its end.
		EXPECT_EQ(Copy.ConstantBufferSize, 16u);
		EXPECT_EQ(Resources(Copy),
		          (std::vector<FResourceRow>{{8, UBMT_TEXTURE, "Texture"}, {16, UBMT_SAMPLER, "Sampler"}}));
		// The constants reach past the texture, which the shader's cbuffer pads over.
		EXPECT_EQ(Padded.ConstantBufferSize, 48u);
		// The texture at 32 falls inside the 48 constant bytes and still has to be listed as a
		// resource.
		EXPECT_EQ(Resources(Padded), (std::vector<FResourceRow>{{32, UBMT_TEXTURE, "Texture"}}));
	}

	// Compiles a shader that reads the padded structure and takes the offsets from the SPIR-V
	// itself, so the generated declaration is checked against what the shader will really read.
	TEST_F(FShaderTest, EachConstantSitsAtItsCppOffsetInTheShadersCbuffer)
	{
		WriteShader("Padded.usf", "#include \"/Engine/Public/Platform.ush\"\n"
		                          "float4 PaddedPS() : SV_Target0\n"
		                          "{ return TestPaddedUB.Colour * TestPaddedUB.Scalar + TestPaddedUB.Tail.xyxy; }\n");
		FShaderCompilerOutput Output;
		CompileShader(MakeInput("Padded.usf", TEXT("PaddedPS"), SF_Pixel), Output);
		ASSERT_TRUE(Output.bSucceeded) << Log.Dump();

		// Offsets of the block's named members, as the disassembly decorates them.
		const std::string Text = DisassembleSpirv(Output.Code.Words);
		std::map<std::string, std::string> MemberIndex;
		// Captures the member's index and its name without the "TestPaddedUB_" prefix. A line that
		// gives index 0 the name "TestPaddedUB_Scalar" is stored as "Scalar" with "0".
		const std::regex NameLine(R"re(OpMemberName %TestPaddedUB (\d+) "TestPaddedUB_(\w+)")re");
		for (std::sregex_iterator It(Text.begin(), Text.end(), NameLine), End; It != End; ++It)
		{
			MemberIndex[(*It)[2]] = (*It)[1];
		}
		// SPIR-V decorates members by index, so a name is first looked up in the map. An unknown
		// name yields an empty index, the pattern then matches nothing, and the result is -1,
		// which can't be mistaken for the valid offset 0.
		const auto OffsetOf = [&](const std::string& Member)
		{
			std::smatch Match;
			// The space before "Offset" ends the index, so a search for member 1 doesn't match
			// member 10.
			const std::regex OffsetLine("OpMemberDecorate %TestPaddedUB " + MemberIndex[Member] + R"( Offset (\d+))");
			return std::regex_search(Text, Match, OffsetLine) ? std::stoi(Match[1]) : -1;
		};
		EXPECT_EQ(OffsetOf("Scalar"), 0) << Text;
		EXPECT_EQ(OffsetOf("Colour"), 16) << Text;
		// An offset of 40, not 32, shows that the cbuffer leaves room for the 8 bytes of the
		// texture pointer.
		EXPECT_EQ(OffsetOf("Tail"), 40) << Text;
	}
} // namespace PivoraTest
