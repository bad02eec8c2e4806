/*
 * Builds HLSL text from parameter layouts using string formatting alone. Generate walks a layout's
 * members once, sorting them into constants and resources while growing a struct body and its
 * initialiser list in step. GenerateFiles calls it per layout and keys each text by VirtualPath,
 * the same path its include line names.
 */
#include "UniformBufferDeclaration.h"

namespace UniformBufferDeclaration
{
	FString Generate(const FShaderParametersLayout& Layout)
	{
		const FString& Name = Layout.ShaderVariableName;
		FString Constants;
		FString Resources;
		FString StructMembers;
		FString Initialisers;
		uint32 ShaderOffset = 0;
		for (const FShaderParameterMember& Member : Layout.Members)
		{
			const FString Global = FString::Printf(TEXT("%s_%s"), *Name, *Member.Name);
			if (Member.BaseType == UBMT_TEXTURE || Member.BaseType == UBMT_SAMPLER)
			{
				Resources += FString::Printf(TEXT("%s %s;\n"), *Member.ShaderType, *Global);
			}
			else
			{
				// Fills the gap before a constant with 4-byte floats: if the last one ended at 12
				// and this starts at 16, one PrePadding float named with offset 12 is added.
				// Offsets must ascend, since a smaller one gets no padding.
				for (; ShaderOffset < Member.Offset; ShaderOffset += 4)
				{
					Constants += FString::Printf(TEXT("\tfloat PrePadding_%s_%u;\n"), *Name, ShaderOffset);
				}
				Constants += FString::Printf(TEXT("\t%s %s;\n"), *Member.ShaderType, *Global);
				ShaderOffset = Member.Offset + Member.Size;
			}
			// Initialisers are positional, so both lists must grow in the same member order;
			// padding enters neither.
			StructMembers += FString::Printf(TEXT("\t%s %s;\n"), *Member.ShaderType, *Member.Name);
			Initialisers += FString::Printf(TEXT("%s%s"), Initialisers.IsEmpty() ? TEXT("") : TEXT(", "), *Global);
		}

		FString Text = FString::Printf(
		    TEXT("#ifndef __UniformBuffer_%s_Definition__\n#define __UniformBuffer_%s_Definition__\n"), *Name, *Name);
		if (!Constants.IsEmpty())
		{
			Text += FString::Printf(TEXT("cbuffer %s\n{\n%s}\n"), *Name, *Constants);
		}
		Text += Resources;
		if (!StructMembers.IsEmpty())
		{
			Text +=
			    FString::Printf(TEXT("static const struct\n{\n%s} %s = {%s};\n"), *StructMembers, *Name, *Initialisers);
		}
		Text += TEXT("#endif\n");
		return Text;
	}

	FString VirtualPath(const FShaderParametersLayout& Layout)
	{
		return FString::Printf(TEXT("%sUniformBuffers/%s.ush"), GeneratedFolder, *Layout.ShaderVariableName);
	}

	TMap<FString, FString> GenerateFiles(const TArray<FShaderParametersLayout>& Layouts)
	{
		TMap<FString, FString> Files;
		FString Includes;
		for (const FShaderParametersLayout& Layout : Layouts)
		{
			Files.Add(VirtualPath(Layout), Generate(Layout));
			Includes += FString::Printf(TEXT("#include \"%s\"\n"), *VirtualPath(Layout));
		}
		// Added even without layouts, with empty contents.
		Files.Add(FString(GeneratedFolder) + TEXT("GeneratedUniformBuffers.ush"), Includes);
		return Files;
	}
} // namespace UniformBufferDeclaration
