/*
 * Reads a compiled SPIR-V module to learn which resources its entry point uses, and ties each to a
 * known uniform buffer structure. Parse makes one pass over the instructions and fills lookup
 * tables keyed by id; Reflect then follows each interface variable through its pointer type to the
 * pointed-to type, its name and its decorations. Anything that cannot be matched to a structure's
 * constants, textures or samplers is an error, so a successful result accounts for all bound
 * interface variables.
 */
#include "SpirvReflection.h"

#include <map>
#include <string>
#include <vector>

namespace
{
	// The few SPIR-V opcodes, decorations and storage classes that reflection reads.
	enum : uint32
	{
		OpName = 5,
		OpEntryPoint = 15,
		OpTypeImage = 25,
		OpTypeSampler = 26,
		OpTypeStruct = 30,
		OpTypePointer = 32,
		OpVariable = 59,
		OpDecorate = 71,
	};
	enum : uint32
	{
		DecorationBlock = 2,
		DecorationBinding = 33,
		DecorationDescriptorSet = 34,
	};
	enum : uint32
	{
		StorageUniformConstant = 0,
		StorageUniform = 2,
	};
	constexpr uint32 SpirvMagic = 0x07230203;

	// The result id is the key in FModule::Types, so an operand's index here is one lower than in
	// the instruction's own operand list.
	struct FType
	{
		uint32 Opcode = 0;
		std::vector<uint32> Operands; // the words after the result id
	};

	// Holds what Parse collected. Ids are looked up only after the whole module has been read,
	// because names and decorations precede the types and variables they refer to.
	struct FModule
	{
		std::map<uint32, std::string> Names;
		std::map<uint32, std::map<uint32, uint32>> Decorations; // id -> decoration -> first literal (or 1)
		std::map<uint32, FType> Types;
		std::map<uint32, std::pair<uint32, uint32>> Variables; // id -> (pointer type, storage class)
		std::vector<uint32> Interface;
		std::string EntryPoint;
	};

	// Characters are packed four to a word, lowest byte first, and end at a zero byte: 0x6e69616d
	// followed by 0 reads as "main". Without a terminator the text stops after Count words.
	std::string ReadString(const uint32* Words, uint32 Count)
	{
		std::string Text;
		for (uint32 Index = 0; Index < Count; ++Index)
		{
			for (int32 Byte = 0; Byte < 4; ++Byte)
			{
				const char Char = static_cast<char>((Words[Index] >> (8 * Byte)) & 0xff);
				if (Char == 0)
				{
					return Text;
				}
				Text += Char;
			}
		}
		return Text;
	}

	// Counts the words a string occupies, terminator included. Padding is zero, so the last word
	// is the first whose top byte is zero: "main" fills one word and needs a second for its
	// terminator, giving 2.
	uint32 StringWords(const uint32* Words, uint32 Count)
	{
		for (uint32 Index = 0; Index < Count; ++Index)
		{
			if ((Words[Index] >> 24) == 0)
			{
				return Index + 1;
			}
		}
		return Count;
	}

	// Walks the instruction stream once and records only the opcodes reflection needs, skipping
	// the others by their length. It checks the structure only as far as the walk requires and is
	// no full validation.
	bool Parse(const TArray<uint32>& Code, FModule& Module, FString& OutError)
	{
		if (Code.Num() < 5 || Code[0] != SpirvMagic)
		{
			OutError = TEXT("not a SPIR-V module");
			return false;
		}
		// Instructions start after the five header words.
		int32 Position = 5;
		while (Position < Code.Num())
		{
			// The first word packs the length, itself included, above the opcode: 0x00040005 is a
			// four-word OpName.
			const uint32 WordCount = Code[Position] >> 16;
			const uint32 Opcode = Code[Position] & 0xffff;
			// A zero length would keep the loop on the same spot forever, and a length past the
			// end would let the operand reads below leave the array.
			if (WordCount == 0 || Position + static_cast<int32>(WordCount) > Code.Num())
			{
				OutError = TEXT("malformed SPIR-V instruction");
				return false;
			}
			const uint32* Op = Code.GetData() + Position + 1;
			const uint32 OperandCount = WordCount - 1;
			switch (Opcode)
			{
			case OpName:
				if (OperandCount >= 2)
				{
					Module.Names[Op[0]] = ReadString(Op + 1, OperandCount - 1);
				}
				break;
			case OpEntryPoint:
				// The first named entry point is kept and later ones are ignored. Its operands are
				// the execution model, the function id, the name and then the interface ids.
				if (OperandCount >= 3 && Module.EntryPoint.empty())
				{
					Module.EntryPoint = ReadString(Op + 2, OperandCount - 2);
					// The interface list starts right after the name, whose length varies, so the
					// name's words have to be counted.
					const uint32 NameWords = StringWords(Op + 2, OperandCount - 2);
					Module.Interface.assign(Op + 2 + NameWords, Op + OperandCount);
				}
				break;
			case OpTypeImage:
			case OpTypeSampler:
			case OpTypeStruct:
			case OpTypePointer:
				if (OperandCount >= 1)
				{
					Module.Types[Op[0]] = FType{Opcode, std::vector<uint32>(Op + 1, Op + OperandCount)};
				}
				break;
			case OpVariable:
				if (OperandCount >= 3)
				{
					// The instruction gives the result type first and the variable's own id
					// second, so the key is Op[1].
					Module.Variables[Op[1]] = {Op[0], Op[2]};
				}
				break;
			case OpDecorate:
				if (OperandCount >= 2)
				{
					// A decoration without a literal, such as Block, is stored as 1 to record its
					// presence. For Binding the value is the literal, which can be 0.
					Module.Decorations[Op[0]][Op[1]] = OperandCount >= 3 ? Op[2] : 1;
				}
				break;
			default:
				break;
			}
			Position += static_cast<int32>(WordCount);
		}
		if (Module.EntryPoint.empty())
		{
			OutError = TEXT("the SPIR-V module has no entry point");
			return false;
		}
		return true;
	}

	const FType* FindType(const FModule& Module, uint32 Id)
	{
		const auto Found = Module.Types.find(Id);
		return Found == Module.Types.end() ? nullptr : &Found->second;
	}

	// Tests presence separately from the value, because Decoration returns 0 both for a missing
	// decoration and for a literal 0 such as binding 0.
	bool HasDecoration(const FModule& Module, uint32 Id, uint32 Decoration)
	{
		const auto Found = Module.Decorations.find(Id);
		return Found != Module.Decorations.end() && Found->second.count(Decoration) > 0;
	}

	uint32 Decoration(const FModule& Module, uint32 Id, uint32 Decoration)
	{
		const auto Found = Module.Decorations.find(Id);
		if (Found == Module.Decorations.end())
		{
			return 0;
		}
		const auto Value = Found->second.find(Decoration);
		return Value == Found->second.end() ? 0 : Value->second;
	}

	FString ToEngineString(const std::string& Text)
	{
		return FString(UTF8_TO_TCHAR(Text.c_str()));
	}

	const FShaderParametersLayout* FindLayout(const TArray<FShaderParametersLayout>& Layouts, const FString& Name)
	{
		for (const FShaderParametersLayout& Layout : Layouts)
		{
			if (Layout.ShaderVariableName.Equals(Name, ESearchCase::CaseSensitive))
			{
				return &Layout;
			}
		}
		return nullptr;
	}

	/** The structure and member of a resource named "Struct_Member"; false when no known structure has it. */
	bool SplitResourceName(const TArray<FShaderParametersLayout>& Layouts, const FString& Global,
	                       const FShaderParametersLayout*& OutLayout, FString& OutMember)
	{
		// A prefix match alone does not settle it. With structures "A" and "A_B", the name
		// "A_B_Tex" is first tried as member "B_Tex" of A; if A has no such resource, the search
		// goes on to member "Tex" of A_B.
		for (const FShaderParametersLayout& Layout : Layouts)
		{
			const FString Prefix = Layout.ShaderVariableName + TEXT("_");
			if (!Global.StartsWith(Prefix, ESearchCase::CaseSensitive))
			{
				continue;
			}
			const FString MemberName = Global.RightChop(Prefix.Len());
			for (const FShaderParameterMember& Member : Layout.Members)
			{
				if ((Member.BaseType == UBMT_TEXTURE || Member.BaseType == UBMT_SAMPLER) &&
				    Member.Name.Equals(MemberName, ESearchCase::CaseSensitive))
				{
					OutLayout = &Layout;
					OutMember = MemberName;
					return true;
				}
			}
		}
		return false;
	}
} // namespace

namespace SpirvReflection
{
	bool Reflect(const TArray<FShaderParametersLayout>& UniformBuffers, FShaderCodeWithBindings& Out, FString& OutError)
	{
		FModule Module;
		if (!Parse(Out.Words, Module, OutError))
		{
			return false;
		}
		Out.EntryPoint = ToEngineString(Module.EntryPoint);
		// Cleared so that reflecting the same object again does not pile up bindings. A later
		// failure leaves the ones gathered so far, so callers must go by the return value.
		Out.Bindings.Reset();

		// Since SPIR-V 1.4 the interface lists the global variables the entry point uses,
		// resources included; older versions list only inputs and outputs.
		for (const uint32 VariableId : Module.Interface)
		{
			const auto Variable = Module.Variables.find(VariableId);
			// Stage inputs and outputs carry no binding number and are skipped here.
			if (Variable == Module.Variables.end() || !HasDecoration(Module, VariableId, DecorationBinding))
			{
				continue;
			}
			const FType* Pointer = FindType(Module, Variable->second.first);
			// A pointer type's kept operands are the storage class and then the pointed-to type.
			// Id 0 is not valid in SPIR-V, so it finds no type and the variable ends in the
			// unsupported-resource error.
			const uint32 PointeeId = Pointer && Pointer->Operands.size() >= 2 ? Pointer->Operands[1] : 0;
			const FType* Pointee = FindType(Module, PointeeId);
			const auto Name = Module.Names.find(VariableId);
			FString VariableName = Name == Module.Names.end() ? FString() : ToEngineString(Name->second);
			const uint32 Storage = Variable->second.second;

			FShaderCodeBinding Binding;
			Binding.Binding = Decoration(Module, VariableId, DecorationBinding);
			bool bKnown = false;
			if (Pointee && Storage == StorageUniform && Pointee->Opcode == OpTypeStruct &&
			    HasDecoration(Module, PointeeId, DecorationBlock))
			{
				// A cbuffer's variable is anonymous; its block type carries the cbuffer's name.
				const auto BlockName = Module.Names.find(PointeeId);
				VariableName = BlockName == Module.Names.end() ? FString() : ToEngineString(BlockName->second);
				Binding.Type = EShaderCodeBindingType::UniformBuffer;
				// An unknown cbuffer name leaves bKnown false, and the shared error below reports
				// it.
				if (const FShaderParametersLayout* Layout = FindLayout(UniformBuffers, VariableName))
				{
					Binding.UniformBufferName = Layout->ShaderVariableName;
					bKnown = true;
				}
			}
			else if (Pointee && Storage == StorageUniformConstant &&
			         (Pointee->Opcode == OpTypeImage || Pointee->Opcode == OpTypeSampler))
			{
				Binding.Type =
				    Pointee->Opcode == OpTypeImage ? EShaderCodeBindingType::Texture : EShaderCodeBindingType::Sampler;
				const FShaderParametersLayout* Layout = nullptr;
				// Fills MemberName as well, since a texture or sampler is identified by structure
				// and member, while a constant buffer needs only its structure.
				if (SplitResourceName(UniformBuffers, VariableName, Layout, Binding.MemberName))
				{
					Binding.UniformBufferName = Layout->ShaderVariableName;
					bKnown = true;
				}
			}
			else
			{
				OutError = FString::Printf(TEXT("'%s' is a kind of resource the RHI does not bind (only the constants, "
				                                "textures and samplers of uniform buffer structures)"),
				                           *VariableName);
				return false;
			}
			if (!bKnown)
			{
				OutError = FString::Printf(TEXT("'%s' is not part of a global uniform buffer structure; declare "
				                                "shader parameters in one and read them as Struct.Member"),
				                           *VariableName);
				return false;
			}
			// A variable without the decoration reads as set 0 and passes.
			if (Decoration(Module, VariableId, DecorationDescriptorSet) != 0)
			{
				OutError = FString::Printf(TEXT("'%s' is not in descriptor set 0"), *VariableName);
				return false;
			}
			Out.Bindings.Add(MoveTemp(Binding));
		}
		// Sorting by binding number makes the result independent of the order in which the
		// interface lists variables with distinct bindings.
		Out.Bindings.Sort([](const FShaderCodeBinding& A, const FShaderCodeBinding& B)
		                  { return A.Binding < B.Binding; });
		return true;
	}
} // namespace SpirvReflection
