/*
 * Turns the parsed declarations of one header into two texts: a C++ source that registers its
 * enums, structs and classes, and a generated header with the macros their bodies expand.
 * WriteGeneratedCode drives an FWriter, which writes one block per type; for a property the path
 * runs from its specifiers to flag bits, from its type through Classify to a kind, and from there
 * to a constructor statement. The writer gathers referenced classes, class flags and warnings
 * along the way. Type blocks are written first, because the source's prototypes and the header's
 * class macros come from that state.
 */
#include "CodeWriter.h"

#include <cstdint>
#include <cstdio>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace
{
	// The comment before a declaration becomes its ToolTip unless its meta=(...) already gives one.
	void AddCommentToolTip(FSpecifierList& Meta, const std::string& Comment)
	{
		const std::string ToolTip = FormatCommentForToolTip(Comment);
		// Callers merge the explicit meta entries before they call this, so a ToolTip given there
		// is already present and wins. A comment that formats to nothing adds no entry.
		if (!ToolTip.empty() && !Meta.HasMeta("ToolTip"))
		{
			Meta.SetMeta("ToolTip", ToolTip);
		}
	}

	// Engine property flag values.
	constexpr uint64_t CPF_Edit = 0x1ull;
	constexpr uint64_t CPF_BlueprintVisible = 0x4ull;
	constexpr uint64_t CPF_ExportObject = 0x8ull;
	constexpr uint64_t CPF_BlueprintReadOnly = 0x10ull;
	constexpr uint64_t CPF_Net = 0x20ull;
	constexpr uint64_t CPF_EditFixedSize = 0x40ull;
	constexpr uint64_t CPF_ZeroConstructor = 0x200ull;
	constexpr uint64_t CPF_DisableEditOnTemplate = 0x800ull;
	constexpr uint64_t CPF_Transient = 0x2000ull;
	constexpr uint64_t CPF_Config = 0x4000ull;
	constexpr uint64_t CPF_DisableEditOnInstance = 0x10000ull;
	constexpr uint64_t CPF_EditConst = 0x20000ull;
	constexpr uint64_t CPF_GlobalConfig = 0x40000ull;
	constexpr uint64_t CPF_InstancedReference = 0x80000ull;
	constexpr uint64_t CPF_DuplicateTransient = 0x200000ull;
	constexpr uint64_t CPF_SaveGame = 0x1000000ull;
	constexpr uint64_t CPF_NoClear = 0x2000000ull;
	constexpr uint64_t CPF_BlueprintAssignable = 0x10000000ull;
	constexpr uint64_t CPF_Deprecated = 0x20000000ull;
	constexpr uint64_t CPF_IsPlainOldData = 0x40000000ull;
	constexpr uint64_t CPF_RepSkip = 0x80000000ull;
	constexpr uint64_t CPF_RepNotify = 0x100000000ull;
	constexpr uint64_t CPF_Interp = 0x200000000ull;
	constexpr uint64_t CPF_NoDestructor = 0x1000000000ull;
	constexpr uint64_t CPF_AssetRegistrySearchable = 0x10000000000ull;
	constexpr uint64_t CPF_SimpleDisplay = 0x20000000000ull;
	constexpr uint64_t CPF_AdvancedDisplay = 0x40000000000ull;
	constexpr uint64_t CPF_BlueprintCallable = 0x100000000000ull;
	constexpr uint64_t CPF_BlueprintAuthorityOnly = 0x200000000000ull;
	constexpr uint64_t CPF_TextExportTransient = 0x400000000000ull;
	constexpr uint64_t CPF_NonPIEDuplicateTransient = 0x800000000000ull;
	constexpr uint64_t CPF_ExposeOnSpawn = 0x1000000000000ull;
	constexpr uint64_t CPF_PersistentInstance = 0x2000000000000ull;
	constexpr uint64_t CPF_UObjectWrapper = 0x4000000000000ull;
	constexpr uint64_t CPF_HasGetValueTypeHash = 0x8000000000000ull;
	constexpr uint64_t CPF_NativeAccessSpecifierPublic = 0x10000000000000ull;
	constexpr uint64_t CPF_NativeAccessSpecifierProtected = 0x20000000000000ull;
	constexpr uint64_t CPF_NativeAccessSpecifierPrivate = 0x40000000000000ull;
	constexpr uint64_t CPF_SkipSerialization = 0x80000000000000ull;
	// The flags of a container property that its element property inherits; EmitProperty ands the
	// container's flags with this mask. With EditAnywhere and Config the container has 0x4001, and
	// the element keeps only 0x4000, to which its own type flags are added.
	constexpr uint64_t CPF_PropagateToArrayInner = CPF_ExportObject | CPF_PersistentInstance | CPF_InstancedReference |
	                                               0x8000000000ull | CPF_Config | CPF_EditConst | CPF_Deprecated |
	                                               0x800000000ull | 0x4000000000ull | CPF_UObjectWrapper;
	// The type flags of a plain value that needs no constructor or destructor and can be hashed.
	// Together they are 0x0008001040000200.
	constexpr uint64_t CPF_PodFlags =
	    CPF_ZeroConstructor | CPF_IsPlainOldData | CPF_NoDestructor | CPF_HasGetValueTypeHash;

	// Engine class flag values.
	constexpr uint32_t CLASS_Abstract = 0x1u;
	constexpr uint32_t CLASS_DefaultConfig = 0x2u;
	constexpr uint32_t CLASS_Config = 0x4u;
	constexpr uint32_t CLASS_Transient = 0x8u;
	constexpr uint32_t CLASS_ProjectUserConfig = 0x40u;
	constexpr uint32_t CLASS_Native = 0x80u;
	constexpr uint32_t CLASS_NotPlaceable = 0x200u;
	constexpr uint32_t CLASS_PerObjectConfig = 0x400u;
	constexpr uint32_t CLASS_EditInlineNew = 0x1000u;
	constexpr uint32_t CLASS_CollapseCategories = 0x2000u;
	constexpr uint32_t CLASS_Const = 0x10000u;
	constexpr uint32_t CLASS_MinimalAPI = 0x80000u;
	constexpr uint32_t CLASS_RequiredAPI = 0x100000u;
	constexpr uint32_t CLASS_DefaultToInstanced = 0x200000u;
	constexpr uint32_t CLASS_Hidden = 0x1000000u;
	constexpr uint32_t CLASS_Deprecated = 0x2000000u;
	constexpr uint32_t CLASS_HideDropDown = 0x4000000u;
	constexpr uint32_t CLASS_GlobalUserConfig = 0x8000000u;
	constexpr uint32_t CLASS_ConfigDoNotCheckDefaults = 0x40000000u;

	// Engine function flag values.
	constexpr uint32_t FUNC_Final = 0x1u;
	constexpr uint32_t FUNC_BlueprintAuthorityOnly = 0x4u;
	constexpr uint32_t FUNC_BlueprintCosmetic = 0x8u;
	constexpr uint32_t FUNC_Net = 0x40u;
	constexpr uint32_t FUNC_NetReliable = 0x80u;
	constexpr uint32_t FUNC_Exec = 0x200u;
	constexpr uint32_t FUNC_Native = 0x400u;
	constexpr uint32_t FUNC_Static = 0x2000u;
	constexpr uint32_t FUNC_NetMulticast = 0x4000u;
	constexpr uint32_t FUNC_Public = 0x20000u;
	constexpr uint32_t FUNC_Private = 0x40000u;
	constexpr uint32_t FUNC_Protected = 0x80000u;
	constexpr uint32_t FUNC_NetServer = 0x200000u;
	constexpr uint32_t FUNC_NetClient = 0x1000000u;
	constexpr uint32_t FUNC_BlueprintCallable = 0x4000000u;
	constexpr uint32_t FUNC_BlueprintPure = 0x10000000u;
	constexpr uint32_t FUNC_Const = 0x40000000u;

	constexpr uint32_t STRUCT_Native = 0x1u;
	constexpr uint32_t STRUCT_Atomic = 0x10u;
	constexpr uint32_t STRUCT_Immutable = 0x20u;

	// Padded to 16 digits, so 0x4001 becomes 0x0000000000004001ull. The cast matches the ll in the
	// format on platforms where uint64_t is unsigned long. The text takes 21 characters and a
	// terminator, which fits the buffer.
	std::string Hex(uint64_t Value)
	{
		char Buffer[32];
		std::snprintf(Buffer, sizeof(Buffer), "0x%016llxull", (unsigned long long)Value);
		return Buffer;
	}

	std::string Hex32(uint32_t Value)
	{
		char Buffer[32];
		std::snprintf(Buffer, sizeof(Buffer), "0x%08xu", Value);
		return Buffer;
	}

	// A TCHAR literal of the text.
	std::string Literal(const std::string& Text)
	{
		std::string Result = "TEXT(\"";
		// Quotes, backslashes and control characters must be escaped, or a comment of several
		// lines used as a tooltip would break the generated literal across lines. Other bytes are
		// copied unchanged.
		for (char C : Text)
		{
			switch (C)
			{
			case '\\':
				Result += "\\\\";
				break;
			case '"':
				Result += "\\\"";
				break;
			case '\n':
				Result += "\\n";
				break;
			case '\r':
				Result += "\\r";
				break;
			case '\t':
				Result += "\\t";
				break;
			default:
				Result += C;
				break;
			}
		}
		return Result + "\")";
	}

	// The second letter must be upper case too, so FVector counts as prefixed with F but Foo does
	// not. The cast matters because isupper is undefined for negative char values.
	bool StartsWithPrefix(const std::string& Name, char Prefix)
	{
		return Name.size() >= 2 && Name[0] == Prefix && std::isupper((unsigned char)Name[1]);
	}

	// Gives the name a class or struct is registered under: AActor becomes Actor, while Foo stays
	// Foo. Only one letter goes. The generated C++ keeps using the full name, and enums are
	// registered with their prefix.
	std::string StripPrefix(const std::string& Name)
	{
		if (Name.size() >= 2 &&
		    (Name[0] == 'U' || Name[0] == 'A' || Name[0] == 'F' || Name[0] == 'E' || Name[0] == 'I' || Name[0] == 'S' ||
		     Name[0] == 'T') &&
		    std::isupper((unsigned char)Name[1]))
		{
			return Name.substr(1);
		}
		return Name;
	}

	// What Classify found a type to be; EmitProperty picks the property constructor by it.
	// ByteEnum is an enum wrapped in TEnumAsByte and becomes a byte property with an enum
	// attached, while Enum is the enum type used directly.
	enum class EKind
	{
		Unsupported,
		Bool,
		Numeric,
		Str,
		Name,
		Text,
		Array,
		Set,
		ByteEnum,
		Enum,
		Struct,
		Object,
		Class,
		Weak,
		Soft,
		SoftClass
	};

	struct FTypeInfo
	{
		EKind Kind = EKind::Unsupported;
		// The property class for numerics; the class or enum name for references.
		std::string Detail;
		// Flags that follow from the type alone. EmitProperty joins them with the flags from the
		// specifiers.
		uint64_t TypeFlags = 0;
	};

	// Decides by the spelling of the type only; nothing is looked up, so the prefix letters carry
	// the meaning. The order of the tests matters: exact names come before the general E and F
	// rules. Whatever matches no test, such as a reference, a TMap or a pointer to a struct, keeps
	// the Unsupported default, and EmitProperties then warns and leaves the property out.
	FTypeInfo Classify(const FTypeRef& Type)
	{
		FTypeInfo Info;
		const std::string& N = Type.Name;
		if (Type.bReference)
		{
			return Info;
		}
		if (Type.PointerDepth == 1)
		{
			// UClass also fits the U prefix rule below, so it has to be tested first to become a
			// class property instead of an object property. A bare UClass* accepts any class,
			// hence UObject as its base.
			if (N == "UClass")
			{
				Info.Kind = EKind::Class;
				Info.Detail = "UObject";
				Info.TypeFlags = CPF_PodFlags;
			}
			else if (StartsWithPrefix(N, 'U') || StartsWithPrefix(N, 'A'))
			{
				Info.Kind = EKind::Object;
				Info.Detail = N;
				Info.TypeFlags = CPF_PodFlags;
			}
			return Info;
		}
		if (Type.PointerDepth > 1)
		{
			return Info;
		}
		// Names are compared exactly, including the spellings of two words. int and int32 share
		// one property class, as do unsigned int and uint32. A spelling that is not listed, such
		// as short, ends as Unsupported.
		static const std::pair<const char*, const char*> Numerics[] = {
		    {"uint8", "FByteProperty"},     {"int8", "FInt8Property"},     {"int16", "FInt16Property"},
		    {"uint16", "FUInt16Property"},  {"int32", "FIntProperty"},     {"int", "FIntProperty"},
		    {"signed int", "FIntProperty"}, {"uint32", "FUInt32Property"}, {"unsigned int", "FUInt32Property"},
		    {"int64", "FInt64Property"},    {"uint64", "FUInt64Property"}, {"float", "FFloatProperty"},
		    {"double", "FDoubleProperty"}};
		if (N == "bool")
		{
			Info.Kind = EKind::Bool;
			Info.TypeFlags = CPF_PodFlags;
			return Info;
		}
		for (const auto& Numeric : Numerics)
		{
			if (N == Numeric.first)
			{
				Info.Kind = EKind::Numeric;
				Info.Detail = Numeric.second;
				Info.TypeFlags = CPF_PodFlags;
				return Info;
			}
		}
		// FString, FName and FText must be caught before the F prefix rule further down, which
		// would take them for structs.
		if (N == "FString")
		{
			Info.Kind = EKind::Str;
			Info.TypeFlags = CPF_ZeroConstructor | CPF_HasGetValueTypeHash;
			return Info;
		}
		if (N == "FName")
		{
			Info.Kind = EKind::Name;
			Info.TypeFlags = CPF_PodFlags;
			return Info;
		}
		if (N == "FText")
		{
			Info.Kind = EKind::Text;
			return Info;
		}
		// Only the container itself is judged here; EmitProperty classifies the element type from
		// Args[0]. The check for arguments guarantees that this element exists.
		if ((N == "TArray" || N == "TSet") && !Type.Args.empty())
		{
			Info.Kind = N == "TArray" ? EKind::Array : EKind::Set;
			Info.TypeFlags = N == "TArray" ? CPF_ZeroConstructor : 0;
			return Info;
		}
		if (N == "TEnumAsByte" && Type.Args.size() == 1)
		{
			Info.Kind = EKind::ByteEnum;
			// The qualified spelling is kept because it is pasted into StaticEnum<...>, where an
			// enum inside a namespace needs its scope.
			Info.Detail = Type.Args[0].QualifiedName;
			Info.TypeFlags = CPF_PodFlags;
			return Info;
		}
		if ((N == "TSubclassOf" || N == "TWeakObjectPtr" || N == "TSoftObjectPtr" || N == "TSoftClassPtr" ||
		     N == "TObjectPtr") &&
		    Type.Args.size() >= 1)
		{
			// The plain name is taken, not the qualified one, because it becomes part of an
			// identifier: TSubclassOf<AActor> leads to Z_Construct_UClass_AActor_NoRegister.
			Info.Detail = Type.Args[0].Name;
			if (N == "TSubclassOf")
			{
				Info.Kind = EKind::Class;
				Info.TypeFlags = CPF_PodFlags | CPF_UObjectWrapper;
			}
			else if (N == "TWeakObjectPtr")
			{
				Info.Kind = EKind::Weak;
				Info.TypeFlags = CPF_PodFlags | CPF_UObjectWrapper;
			}
			else if (N == "TSoftObjectPtr")
			{
				Info.Kind = EKind::Soft;
				Info.TypeFlags = CPF_UObjectWrapper | CPF_HasGetValueTypeHash;
			}
			else if (N == "TSoftClassPtr")
			{
				Info.Kind = EKind::SoftClass;
				Info.TypeFlags = CPF_UObjectWrapper | CPF_HasGetValueTypeHash;
			}
			else
			{
				// Only TObjectPtr is left at this point. It becomes the same object property as a
				// raw pointer, with the wrapper flag added.
				Info.Kind = EKind::Object;
				Info.TypeFlags = CPF_PodFlags | CPF_UObjectWrapper;
			}
			return Info;
		}
		if (StartsWithPrefix(N, 'E') && Type.Args.empty())
		{
			Info.Kind = EKind::Enum;
			Info.Detail = Type.QualifiedName;
			Info.TypeFlags = CPF_PodFlags;
			return Info;
		}
		// Detail stays empty for a struct, since EmitProperty names the type through the member's
		// own decltype. A struct outside the two lists below gets no type flags, so nothing is
		// assumed about how it may be constructed, copied or hashed.
		if (StartsWithPrefix(N, 'F') && Type.Args.empty())
		{
			Info.Kind = EKind::Struct;
			static const std::set<std::string> PodStructs = {"FVector",      "FVector2D", "FVector4",  "FColor",
			                                                 "FLinearColor", "FRotator",  "FIntPoint", "FQuat"};
			if (PodStructs.count(N))
			{
				Info.TypeFlags = CPF_ZeroConstructor | CPF_IsPlainOldData | CPF_NoDestructor;
			}
			if (N == "FSoftObjectPath" || N == "FSoftClassPath")
			{
				Info.TypeFlags = CPF_HasGetValueTypeHash;
			}
			return Info;
		}
		return Info;
	}

	// Writes the registration code of one header. The members below the constructor collect
	// results across the Write calls, so one writer must serve all types of a header, and its
	// collected state is complete only after the last type is written.
	struct FWriter
	{
		FWriter(const FHeaderDecl& InHeader, const std::string& InModuleName, const std::string& InFileId,
		        const std::string& InFileName)
		    : Header(InHeader), ModuleName(InModuleName), FileId(InFileId), FileName(InFileName)
		{
		}

		const FHeaderDecl& Header;
		std::string ModuleName;
		std::string FileId;
		std::string FileName;
		// Classes whose _NoRegister function the written code uses. WriteGeneratedCode declares
		// them ahead of the bodies; being a set, it gives one prototype for each class, in a
		// stable sorted order.
		std::set<std::string> ReferencedClasses;
		std::vector<std::string> Errors;
		std::vector<std::string> Warnings;
		// Shared by properties (P1, P2) and functions (F3) and not reset between types, so
		// generated variable names do not clash. Numbers may be skipped, because a bitfield or an
		// unsupported type uses one up without declaring a variable.
		int VariableCounter = 0;

		// Messages are only collected here, in the form File(Line): warning: text, and handed to
		// the caller with the generated code. A warning does not stop the writing.
		void Warn(int Line, const std::string& Message)
		{
			Warnings.push_back(FileName + "(" + std::to_string(Line) + "): warning: " + Message);
		}
		void Fail(int Line, const std::string& Message)
		{
			Errors.push_back(FileName + "(" + std::to_string(Line) + "): error: " + Message);
		}

		std::string ScriptPackage() const { return "/Script/" + ModuleName; }

		// Turns the specifiers into flag bits and adds those that are really metadata, such as
		// Category, to Meta, which is the caller's own copy. Keys are compared with their exact
		// case, unlike class specifiers. VisibleAnywhere with BlueprintReadOnly gives 0x20001 |
		// 0x14 = 0x20015. RepRetry, Localized and Native are accepted without effect; any other
		// unknown key only warns.
		uint64_t PropertyFlags(const FPropertyDecl& Property, FSpecifierList& Meta)
		{
			uint64_t Flags = 0;
			for (const FSpecifier& Specifier : Property.Specifiers.Specifiers)
			{
				const std::string& K = Specifier.Key;
				if (K == "EditAnywhere")
					Flags |= CPF_Edit;
				else if (K == "EditInstanceOnly")
					Flags |= CPF_Edit | CPF_DisableEditOnTemplate;
				else if (K == "EditDefaultsOnly")
					Flags |= CPF_Edit | CPF_DisableEditOnInstance;
				else if (K == "VisibleAnywhere")
					Flags |= CPF_Edit | CPF_EditConst;
				else if (K == "VisibleInstanceOnly")
					Flags |= CPF_Edit | CPF_EditConst | CPF_DisableEditOnTemplate;
				else if (K == "VisibleDefaultsOnly")
					Flags |= CPF_Edit | CPF_EditConst | CPF_DisableEditOnInstance;
				else if (K == "BlueprintReadWrite")
					Flags |= CPF_BlueprintVisible;
				else if (K == "BlueprintReadOnly")
					Flags |= CPF_BlueprintVisible | CPF_BlueprintReadOnly;
				else if (K == "BlueprintAssignable")
					Flags |= CPF_BlueprintAssignable;
				else if (K == "BlueprintCallable")
					Flags |= CPF_BlueprintCallable;
				else if (K == "BlueprintAuthorityOnly")
					Flags |= CPF_BlueprintAuthorityOnly;
				else if (K == "Config")
					Flags |= CPF_Config;
				else if (K == "GlobalConfig")
					Flags |= CPF_GlobalConfig | CPF_Config;
				else if (K == "Transient")
					Flags |= CPF_Transient;
				else if (K == "DuplicateTransient")
					Flags |= CPF_DuplicateTransient;
				else if (K == "TextExportTransient")
					Flags |= CPF_TextExportTransient;
				else if (K == "NonPIETransient" || K == "NonPIEDuplicateTransient")
					Flags |= CPF_NonPIEDuplicateTransient;
				else if (K == "Interp")
					Flags |= CPF_Edit | CPF_BlueprintVisible | CPF_Interp;
				else if (K == "NoClear")
					Flags |= CPF_NoClear;
				else if (K == "EditFixedSize")
					Flags |= CPF_EditFixedSize;
				else if (K == "Export")
					Flags |= CPF_ExportObject;
				else if (K == "Instanced")
				{
					// These three flags are also in CPF_PropagateToArrayInner, so the elements of
					// an instanced array are treated as instanced too.
					Flags |= CPF_PersistentInstance | CPF_ExportObject | CPF_InstancedReference;
					Meta.SetMeta("EditInline", "true");
				}
				else if (K == "SaveGame")
					Flags |= CPF_SaveGame;
				else if (K == "AdvancedDisplay")
					Flags |= CPF_AdvancedDisplay;
				else if (K == "SimpleDisplay")
					Flags |= CPF_SimpleDisplay;
				else if (K == "AssetRegistrySearchable")
					Flags |= CPF_AssetRegistrySearchable;
				else if (K == "Replicated")
					Flags |= CPF_Net;
				else if (K == "ReplicatedUsing")
					Flags |= CPF_Net | CPF_RepNotify;
				else if (K == "NotReplicated")
					Flags |= CPF_RepSkip;
				else if (K == "SkipSerialization")
					Flags |= CPF_SkipSerialization;
				else if (K == "ExposeOnSpawn")
					Flags |= CPF_ExposeOnSpawn;
				else if (K == "Category")
					Meta.SetMeta("Category", Specifier.Value);
				else if (K == "BlueprintGetter" || K == "BlueprintSetter" || K == "AdvancedClassDisplay")
					Meta.SetMeta(K, Specifier.Value);
				else if (K == "RepRetry" || K == "Localized" || K == "Native")
				{
				}
				else
					Warn(Property.Line, "unknown property specifier '" + K + "'");
			}
			// Exactly one access flag is set; an access that is neither public nor protected
			// counts as private.
			if (Property.Access == "public")
				Flags |= CPF_NativeAccessSpecifierPublic;
			else if (Property.Access == "protected")
				Flags |= CPF_NativeAccessSpecifierProtected;
			else
				Flags |= CPF_NativeAccessSpecifierPrivate;
			// The suffix has 11 characters, and the name must be longer, so the suffix alone does
			// not match. Health_DEPRECATED has 17 characters, and the comparison starts at index
			// 6. The size test also keeps the subtraction from wrapping around.
			if (Property.Name.size() > 11 && Property.Name.compare(Property.Name.size() - 11, 11, "_DEPRECATED") == 0)
			{
				Flags |= CPF_Deprecated;
			}
			return Flags;
		}

		// Writes the statements that make one property (and its inner properties) and returns the
		// variable that holds it, or an empty string when the type is not supported.
		std::string EmitProperty(std::ostringstream& Out, const FTypeRef& Type, const std::string& Owner,
		                         const std::string& Name, const std::string& Offset, uint64_t Flags,
		                         const std::string& TypeExpr, bool bBitfield, const std::string& OwnerType,
		                         const std::string& MemberName, int Line)
		{
			FTypeInfo Info = Classify(Type);
			// A bitfield is declared with an integer type, for example uint8 bFlag : 1, and would
			// be classified as numeric. What is registered is one bit, so the kind becomes Bool,
			// and the flags below are chosen for it instead of those of the declared type.
			if (bBitfield)
			{
				Info.Kind = EKind::Bool;
			}
			const uint64_t AllFlags =
			    Flags | (bBitfield ? (CPF_ZeroConstructor | CPF_IsPlainOldData | CPF_NoDestructor) : Info.TypeFlags);
			// The number is taken before the kind is known, so every call uses one, also when it
			// ends up declaring nothing.
			const std::string Var = "P" + std::to_string(++VariableCounter);
			// The leading constructor arguments shared by most kinds. Bitfields cannot use them
			// because their offset is known only when the generated code runs; enums and
			// containers go through helpers with a different argument list.
			const std::string Common = Owner + ", " + Literal(Name) + ", HostReflection::NativePropertyObjectFlags, " +
			                           Offset + ", EPropertyFlags(" + Hex(AllFlags) + ")";
			// Besides returning the call text, this records the class, without which the generated
			// source would call a function it has not declared.
			auto NoRegister = [&](const std::string& ClassName)
			{
				ReferencedClasses.insert(ClassName);
				return "Z_Construct_UClass_" + ClassName + "_NoRegister()";
			};
			switch (Info.Kind)
			{
			case EKind::Bool:
				// offsetof cannot be applied to a bitfield, so the generated code finds the byte
				// offset and mask at run time with the SetBit_ function from WriteBitSetters. The
				// braces give each bitfield its own BitOffset and BitMask, since several may stand
				// in one Build function. A real bool needs no search and uses the full mask 0xFF.
				if (bBitfield)
				{
					Out << "\t\t{\n\t\t\tint32 BitOffset = 0;\n\t\t\tuint8 BitMask = 0;\n";
					Out << "\t\t\tHostReflection::FindBitfieldBit(&SetBit_" << MemberName << ", sizeof(" << OwnerType
					    << "), alignof(" << OwnerType << "), BitOffset, BitMask);\n";
					Out << "\t\t\tnew FBoolProperty(" << Owner << ", " << Literal(Name)
					    << ", HostReflection::NativePropertyObjectFlags, BitOffset, EPropertyFlags(" << Hex(AllFlags)
					    << "), BitMask, sizeof(uint8), false);\n\t\t}\n";
					// A marker, not a variable name: the property was created inside the braces
					// and cannot be named outside them. EmitProperties recognises it; real names
					// begin with P, so the two cannot be confused.
					return "bitfield";
				}
				Out << "\t\tFProperty* " << Var << " = new FBoolProperty(" << Common
				    << ", 0xFF, sizeof(bool), true);\n";
				return Var;
			case EKind::Numeric:
				Out << "\t\tFProperty* " << Var << " = new " << Info.Detail << "(" << Common << ");\n";
				return Var;
			case EKind::Str:
				Out << "\t\tFProperty* " << Var << " = new FStrProperty(" << Common << ");\n";
				return Var;
			case EKind::Name:
				Out << "\t\tFProperty* " << Var << " = new FNameProperty(" << Common << ");\n";
				return Var;
			case EKind::Text:
				Out << "\t\tFProperty* " << Var << " = new FTextProperty(" << Common << ");\n";
				return Var;
			case EKind::ByteEnum:
				Out << "\t\tFProperty* " << Var << " = new FByteProperty(" << Common << ", StaticEnum<" << Info.Detail
				    << ">());\n";
				return Var;
			case EKind::Enum:
				// The enum type is passed as a template argument taken from the member's decltype,
				// so no enum name has to be spelled out here.
				Out << "\t\tFProperty* " << Var << " = HostReflection::NewEnumProperty<" << TypeExpr << ">(" << Owner
				    << ", " << Literal(Name) << ", " << Offset << ", EPropertyFlags(" << Hex(AllFlags) << "));\n";
				return Var;
			case EKind::Struct:
				Out << "\t\tFProperty* " << Var << " = new FStructProperty(" << Common << ", TBaseStructure<"
				    << TypeExpr << ">::Get());\n";
				return Var;
			case EKind::Object:
				Out << "\t\tFProperty* " << Var << " = new FObjectProperty(" << Common << ", "
				    << NoRegister(Info.Detail) << ");\n";
				return Var;
			case EKind::Class:
				Out << "\t\tFProperty* " << Var << " = new FClassProperty(" << Common << ", " << NoRegister(Info.Detail)
				    << ");\n";
				return Var;
			case EKind::Weak:
				Out << "\t\tFProperty* " << Var << " = new FWeakObjectProperty(" << Common << ", "
				    << NoRegister(Info.Detail) << ");\n";
				return Var;
			case EKind::Soft:
				Out << "\t\tFProperty* " << Var << " = new FSoftObjectProperty(" << Common << ", "
				    << NoRegister(Info.Detail) << ");\n";
				return Var;
			case EKind::SoftClass:
				Out << "\t\tFProperty* " << Var << " = new FSoftClassProperty(" << Common << ", "
				    << NoRegister(Info.Detail) << ");\n";
				return Var;
			case EKind::Array:
			case EKind::Set:
			{
				// A container may not hold another container. This is checked before anything is
				// written, so breaking out returns the empty string without leaving half a
				// property in Out.
				const FTypeInfo InnerInfo = Classify(Type.Args[0]);
				if (InnerInfo.Kind == EKind::Unsupported || InnerInfo.Kind == EKind::Array ||
				    InnerInfo.Kind == EKind::Set)
				{
					break;
				}
				const bool bArray = Info.Kind == EKind::Array;
				Out << "\t\tFProperty* " << Var
				    << " = HostReflection::" << (bArray ? "NewArrayProperty<" : "NewSetProperty<") << TypeExpr << ">("
				    << Owner << ", " << Literal(Name) << ", " << Offset << ", EPropertyFlags(" << Hex(AllFlags)
				    << "));\n";
				// The element becomes a property of its own, owned by the container and carrying
				// its name, at offset 0. For TArray<int32> Scores, P1 is the array property with
				// the struct or class as owner, and P2 is an FIntProperty with P1 as owner. The
				// recursion goes one level deep and returns a variable name, because unsupported
				// and nested types were turned away above.
				const std::string Inner =
				    EmitProperty(Out, Type.Args[0], Var, Name, "0", Flags & CPF_PropagateToArrayInner,
				                 TypeExpr + "::ElementType", false, OwnerType, MemberName, Line);
				// Nothing else uses the element's variable, so the cast avoids an unused variable
				// warning in the generated source.
				Out << "\t\t(void)" << Inner << ";\n";
				return Var;
			}
			case EKind::Unsupported:
				break;
			}
			// Empty means that nothing was written for this property.
			return std::string();
		}

		// Target is any C++ expression that yields the object, either a variable or a cast.
		// Without entries nothing is written, which is why callers add a (void) statement for a
		// variable that would otherwise stay unused.
		void EmitMeta(std::ostringstream& Out, const std::string& Target, const FSpecifierList& Meta)
		{
			for (const auto& Entry : Meta.Meta)
			{
				Out << "\t\t" << Target << "->SetMetaData(" << Literal(Entry.first) << ", " << Literal(Entry.second)
				    << ");\n";
			}
		}

		// Writes the property part of a Build function; OwnerVar is the name of its parameter,
		// Struct or Class. A property that cannot be registered is reported and skipped, and the
		// others still go in.
		void EmitProperties(std::ostringstream& Out, const FClassDecl& Type, const std::string& OwnerVar)
		{
			// Added last to first: each property goes to the head of the owner's list.
			for (auto It = Type.Properties.rbegin(); It != Type.Properties.rend(); ++It)
			{
				const FPropertyDecl& Property = *It;
				// A copy, so that metadata derived from specifiers and the comment can be added
				// while the parsed header stays unchanged.
				FSpecifierList Meta = Property.Specifiers;
				const uint64_t Flags = PropertyFlags(Property, Meta);
				AddCommentToolTip(Meta, Property.Comment);
				// For a fixed array such as int32 Slots[4] the decltype is int32[4]; removing the
				// extents leaves int32, the type of one element. The length is written separately
				// as ArrayDim.
				const std::string TypeExpr =
				    "std::remove_all_extents_t<decltype(" + Type.Name + "::" + Property.Name + ")>";
				const std::string Offset = "(int32)offsetof(" + Type.Name + ", " + Property.Name + ")";
				const std::string Var =
				    EmitProperty(Out, Property.Type, OwnerVar, Property.Name, Property.bBitfield ? "0" : Offset, Flags,
				                 TypeExpr, Property.bBitfield, Type.Name, Property.Name, Property.Line);
				if (Var.empty())
				{
					Warn(Property.Line, "UPROPERTY " + Property.Name + " has a type the reflection does not support (" +
					                        Property.Type.QualifiedName + "); it is not registered");
					continue;
				}
				// A bitfield property that was just created is the head of the owner's list, so it
				// can be reached there. This holds only until the next property is added, so its
				// ArrayDim and metadata have to be written right here.
				const std::string Target =
				    Var == "bitfield" ? "static_cast<FProperty*>(" + OwnerVar + "->ChildProperties)" : Var;
				if (!Property.ArrayDim.empty())
				{
					// The dimension is pasted as source text, so a named constant works as well as
					// a number; the compiler evaluates it in the generated code.
					Out << "\t\t" << Target << "->ArrayDim = (int32)(" << Property.ArrayDim << ");\n";
				}
				EmitMeta(Out, Target, Meta);
				// The variable is used neither for a dimension nor for metadata, so it needs the
				// cast to stay free of an unused variable warning.
				if (Var != "bitfield" && Property.ArrayDim.empty() && Meta.Meta.empty())
				{
					Out << "\t\t(void)" << Var << ";\n";
				}
			}
		}

		// Writes a function that builds the UEnum on its first call and keeps it in a static
		// pointer, the StaticEnum specialization that forwards to it, and a static registration
		// object. The metadata goes into a separate function in its own stream, because its text
		// has to come before the code that takes its address.
		std::string WriteEnum(const FEnumDecl& Enum)
		{
			std::ostringstream Out;
			const std::string Form = Enum.bScoped ? "UEnum::ECppForm::EnumClass" : "UEnum::ECppForm::Regular";
			Out << "// " << Enum.Name << "\n";
			Out << "UEnum* Z_Construct_UEnum_" << Enum.Name
			    << "()\n{\n\tstatic UEnum* Enum = nullptr;\n\tif (!Enum)\n\t{\n";
			Out << "\t\tstatic const HostReflection::FEnumEntry Entries[] = {\n";
			for (const FEnumEntryDecl& Entry : Enum.Entries)
			{
				// Entries of an enum class need their scope, both in the registered name and in
				// the C++ expression: Red of EColor gives EColor::Red. Entries of a plain enum
				// stand alone. The numeric value is left to the compiler.
				const std::string FullName = Enum.bScoped ? Enum.Name + "::" + Entry.Name : Entry.Name;
				const std::string Value = Enum.bScoped ? Enum.Name + "::" + Entry.Name : Entry.Name;
				Out << "\t\t\t{" << Literal(FullName) << ", (int64)" << Value << "},\n";
			}
			// An array without elements is not valid C++, so an empty enum gets one dummy entry.
			// The count written below is still 0.
			if (Enum.Entries.empty())
			{
				Out << "\t\t\t{nullptr, 0},\n";
			}
			Out << "\t\t};\n";
			Out << "\t\tHostReflection::ConstructNativeEnum(Enum, {" << Literal(Enum.Name) << ", "
			    << Literal(ScriptPackage()) << ", " << Literal(Enum.Name) << ", " << Form << ", Entries, "
			    << Enum.Entries.size() << ", &Z_Construct_UEnum_" << Enum.Name << "_Meta});\n";
			Out << "\t}\n\treturn Enum;\n}\n";
			Out << "template <>\nUEnum* StaticEnum<" << Enum.Name << ">()\n{\n\treturn Z_Construct_UEnum_" << Enum.Name
			    << "();\n}\n";
			Out << "static HostReflection::FCompiledInRegistration Z_CompiledIn_UEnum_" << Enum.Name
			    << "([]() -> UObject* { return Z_Construct_UEnum_" << Enum.Name << "(); });\n\n";

			std::ostringstream Meta;
			Meta << "static void Z_Construct_UEnum_" << Enum.Name << "_Meta(UEnum* Enum)\n{\n";
			FSpecifierList EnumMeta = Enum.Specifiers;
			for (const FSpecifier& Specifier : Enum.Specifiers.Specifiers)
			{
				if (Specifier.Key == "BlueprintType")
				{
					EnumMeta.SetMeta("BlueprintType", "true");
				}
			}
			AddCommentToolTip(EnumMeta, Enum.Comment);
			for (const auto& Entry : EnumMeta.Meta)
			{
				Meta << "\tEnum->SetMetaData(" << Literal(Entry.first) << ", " << Literal(Entry.second) << ");\n";
			}
			// Entry metadata is tied to its entry by index, so this loop has to run in the same
			// order as the one that fills Entries.
			for (size_t Index = 0; Index < Enum.Entries.size(); ++Index)
			{
				const FEnumEntryDecl& Entry = Enum.Entries[Index];
				FSpecifierList EntryMeta = Entry.Meta;
				AddCommentToolTip(EntryMeta, Entry.Comment);
				for (const auto& Pair : EntryMeta.Meta)
				{
					Meta << "\tEnum->SetMetaData(" << Literal(Pair.first) << ", " << Literal(Pair.second) << ", "
					     << Index << ");\n";
				}
			}
			Meta << "}\n";
			return Meta.str() + Out.str();
		}

		// Writes a helper struct with the Build function, then StaticStruct and its registration
		// object. Immutable implies Atomic, so an immutable struct gets 0x1 | 0x20 | 0x10, written
		// as 0x00000031u. Struct specifiers are compared with their exact case.
		std::string WriteStruct(const FClassDecl& Struct)
		{
			std::ostringstream Out;
			uint32_t StructFlags = STRUCT_Native;
			FSpecifierList Meta;
			for (const FSpecifier& Specifier : Struct.Specifiers.Specifiers)
			{
				if (Specifier.Key == "BlueprintType")
					Meta.SetMeta("BlueprintType", "true");
				else if (Specifier.Key == "Atomic")
					StructFlags |= STRUCT_Atomic;
				else if (Specifier.Key == "Immutable")
					StructFlags |= STRUCT_Immutable | STRUCT_Atomic;
				else if (Specifier.Key == "NoExport")
				{
				}
				else
					Warn(Struct.Line, "unknown struct specifier '" + Specifier.Key + "'");
			}
			for (const auto& Entry : Struct.Specifiers.Meta)
			{
				Meta.SetMeta(Entry.first, Entry.second);
			}
			AddCommentToolTip(Meta, Struct.Comment);
			// The generated header declares a struct of this name as a friend of the type, which
			// lets Build use decltype and offsetof on private members. Both places must form the
			// name in the same way.
			const std::string Statics = "Z_Construct_UScriptStruct_" + Struct.Name + "_Statics";
			Out << "// " << Struct.Name << "\n";
			Out << "struct " << Statics << "\n{\n";
			WriteBitSetters(Out, Struct);
			Out << "\tstatic void Build(UScriptStruct* Struct)\n\t{\n";
			EmitProperties(Out, Struct, "Struct");
			EmitMeta(Out, "Struct", Meta);
			Out << "\t}\n};\n";
			// The base is passed as a function instead of a pointer, so its UScriptStruct is asked
			// for only when that function is called, not when the registration object is set up.
			const std::string Super = Struct.SuperName.empty() ? "nullptr"
			                                                   : "[]() -> UScriptStruct* { return TBaseStructure<" +
			                                                         Struct.SuperName + ">::Get(); }";
			Out << "UScriptStruct* " << Struct.Name
			    << "::StaticStruct()\n{\n\tstatic UScriptStruct* Struct = nullptr;\n\tif (!Struct)\n\t{\n";
			Out << "\t\tHostReflection::ConstructNativeStruct(Struct, {" << Literal(StripPrefix(Struct.Name)) << ", "
			    << Literal(ScriptPackage()) << ", &HostReflection::CreateStructOps<" << Struct.Name << ">, " << Super
			    << ", EStructFlags(" << Hex32(StructFlags) << "), &" << Statics << "::Build});\n";
			Out << "\t}\n\treturn Struct;\n}\n";
			Out << "static HostReflection::FCompiledInRegistration Z_CompiledIn_UScriptStruct_" << Struct.Name
			    << "([]() -> UObject* { return " << Struct.Name << "::StaticStruct(); });\n\n";
			return Out.str();
		}

		// Has to run inside the Statics struct, whose friendship gives access to private
		// bitfields, and before Build, which refers to these functions. The SetBit_ name must
		// match the one EmitProperty writes.
		void WriteBitSetters(std::ostringstream& Out, const FClassDecl& Type)
		{
			for (const FPropertyDecl& Property : Type.Properties)
			{
				if (Property.bBitfield)
				{
					// Sets the bit in zeroed storage (not a constructed object) to find where it lives.
					Out << "\t__attribute__((no_sanitize(\"undefined\"))) static void SetBit_" << Property.Name
					    << "(void* Object) { static_cast<" << Type.Name << "*>(Object)->" << Property.Name
					    << " = 1; }\n";
				}
			}
		}

		// Writes a class's _NoRegister function, its Build function with properties, functions and
		// metadata, GetPrivateStaticClass and the registration object. The class flags are not
		// part of this text: they are stored in ClassFlagsByName and reach the compiler through
		// DECLARE_CLASS in the generated header, from where the source reads StaticClassFlags.
		std::string WriteClass(const FClassDecl& Class)
		{
			std::ostringstream Out;
			uint32_t ClassFlags = CLASS_Native;
			std::string ConfigName;
			std::string Within;
			FSpecifierList Meta;
			if (Class.bHasApiMacro)
			{
				ClassFlags |= CLASS_RequiredAPI;
			}
			for (const FSpecifier& Specifier : Class.Specifiers.Specifiers)
			{
				// Class specifiers match in any case, so the key is lowered in a copy, and the
				// warning can still quote the original spelling. The negative forms, such as
				// nontransient, clear a bit, so of two opposing specifiers the later one wins.
				std::string K = Specifier.Key;
				for (char& C : K)
				{
					C = (char)std::tolower((unsigned char)C);
				}
				if (K == "abstract")
					ClassFlags |= CLASS_Abstract;
				else if (K == "transient")
					ClassFlags |= CLASS_Transient;
				else if (K == "nontransient")
					ClassFlags &= ~CLASS_Transient;
				else if (K == "config")
				{
					// The value names the configuration file group: Config=Engine passes Engine to
					// ConstructNativeClass. Without this specifier the name is written as an empty
					// literal.
					ClassFlags |= CLASS_Config;
					ConfigName = Specifier.Value;
				}
				else if (K == "defaultconfig")
					ClassFlags |= CLASS_DefaultConfig;
				else if (K == "globaluserconfig")
					ClassFlags |= CLASS_GlobalUserConfig;
				else if (K == "projectuserconfig")
					ClassFlags |= CLASS_ProjectUserConfig;
				else if (K == "perobjectconfig")
					ClassFlags |= CLASS_PerObjectConfig;
				else if (K == "configdonotcheckdefaults")
					ClassFlags |= CLASS_ConfigDoNotCheckDefaults;
				else if (K == "notplaceable")
					ClassFlags |= CLASS_NotPlaceable;
				else if (K == "placeable")
					ClassFlags &= ~CLASS_NotPlaceable;
				else if (K == "editinlinenew")
					ClassFlags |= CLASS_EditInlineNew;
				else if (K == "noteditinlinenew")
					ClassFlags &= ~CLASS_EditInlineNew;
				else if (K == "collapsecategories")
					ClassFlags |= CLASS_CollapseCategories;
				else if (K == "dontcollapsecategories")
					ClassFlags &= ~CLASS_CollapseCategories;
				else if (K == "const")
					ClassFlags |= CLASS_Const;
				else if (K == "deprecated")
					ClassFlags |= CLASS_Deprecated;
				else if (K == "hidedropdown")
					ClassFlags |= CLASS_HideDropDown;
				else if (K == "hidden")
					ClassFlags |= CLASS_Hidden;
				else if (K == "defaulttoinstanced")
					ClassFlags |= CLASS_DefaultToInstanced;
				else if (K == "minimalapi")
					ClassFlags |= CLASS_MinimalAPI;
				else if (K == "within")
					Within = Specifier.Value;
				else if (K == "blueprintable")
				{
					Meta.SetMeta("IsBlueprintBase", "true");
					Meta.SetMeta("BlueprintType", "true");
				}
				else if (K == "notblueprintable")
					Meta.SetMeta("IsBlueprintBase", "false");
				else if (K == "blueprinttype")
					Meta.SetMeta("BlueprintType", "true");
				else if (K == "notblueprinttype")
					Meta.SetMeta("BlueprintType", "false");
				else if (K == "classgroup")
					Meta.SetMeta("ClassGroupNames", Specifier.Value);
				else if (K == "hidecategories")
					Meta.SetMeta("HideCategories", Specifier.Value);
				else if (K == "showcategories")
					Meta.SetMeta("ShowCategories", Specifier.Value);
				else if (K == "autoexpandcategories")
					Meta.SetMeta("AutoExpandCategories", Specifier.Value);
				else if (K == "autocollapsecategories")
					Meta.SetMeta("AutoCollapseCategories", Specifier.Value);
				else if (K == "hidefunctions")
					Meta.SetMeta("HideFunctions", Specifier.Value);
				else if (K == "advancedclassdisplay")
					Meta.SetMeta("AdvancedClassDisplay", "true");
				else if (K == "conversionroot")
					Meta.SetMeta("IsConversionRoot", "true");
				else if (K == "experimental")
					Meta.SetMeta("DevelopmentStatus", "Experimental");
				else if (K == "earlyaccesspreview")
					Meta.SetMeta("DevelopmentStatus", "EarlyAccess");
				else if (K == "customconstructor" || K == "intrinsic" || K == "noexport" || K == "dependson" ||
				         K == "showfunctions" || K == "sparseclassdatatypes")
				{
				}
				else
					Warn(Class.Line, "unknown class specifier '" + Specifier.Key + "'");
			}
			for (const auto& Entry : Class.Specifiers.Meta)
			{
				Meta.SetMeta(Entry.first, Entry.second);
			}
			AddCommentToolTip(Meta, Class.Comment);

			const std::string Statics = "Z_Construct_UClass_" + Class.Name + "_Statics";
			Out << "// " << Class.Name << "\n";
			// Defined for each class written here, so that other generated sources, which only
			// declare this function, can link to it without including the class's header.
			Out << "UClass* Z_Construct_UClass_" << Class.Name << "_NoRegister()\n{\n\treturn " << Class.Name
			    << "::StaticClass();\n}\n";
			Out << "struct " << Statics << "\n{\n";
			WriteBitSetters(Out, Class);
			Out << "\tstatic void Build(UClass* Class)\n\t{\n";
			EmitProperties(Out, Class, "Class");
			// A function is registered by name, flags and metadata; its parameters are not part of
			// the generated call. Calls are written in the order of declaration, unlike
			// properties, which go in reverse.
			for (const FFunctionDecl& Function : Class.Functions)
			{
				uint32_t Flags = FUNC_Native;
				FSpecifierList FunctionMeta;
				bool bPure = false;
				bool bPureExplicit = false;
				for (const FSpecifier& Specifier : Function.Specifiers.Specifiers)
				{
					const std::string& K = Specifier.Key;
					if (K == "BlueprintCallable")
						Flags |= FUNC_BlueprintCallable;
					else if (K == "BlueprintPure")
					{
						bPureExplicit = true;
						// BlueprintPure=false still counts as an explicit choice, which keeps the
						// const rule below from making the function pure again.
						bPure = !(Specifier.bHasValue && (Specifier.Value == "false" || Specifier.Value == "False"));
						Flags |= FUNC_BlueprintCallable;
					}
					else if (K == "BlueprintAuthorityOnly")
						Flags |= FUNC_BlueprintAuthorityOnly;
					else if (K == "BlueprintCosmetic")
						Flags |= FUNC_BlueprintCosmetic;
					else if (K == "Exec")
						Flags |= FUNC_Exec;
					else if (K == "Server")
						Flags |= FUNC_Net | FUNC_NetServer;
					else if (K == "Client")
						Flags |= FUNC_Net | FUNC_NetClient;
					else if (K == "NetMulticast")
						Flags |= FUNC_Net | FUNC_NetMulticast;
					else if (K == "Reliable")
						Flags |= FUNC_NetReliable;
					else if (K == "Category")
						FunctionMeta.SetMeta("Category", Specifier.Value);
					else if (K == "CallInEditor")
						FunctionMeta.SetMeta("CallInEditor", "true");
					else if (K == "Unreliable" || K == "WithValidation" || K == "SealedEvent")
					{
					}
					else
						Warn(Function.Line, "unknown function specifier '" + K + "'");
				}
				// A const function callable from Blueprint is pure unless BlueprintPure said
				// otherwise. A public, const, non-virtual BlueprintCallable function thus gets
				// 0x54020401: native, callable, pure, final, const and public.
				if (Function.bConst && (Flags & FUNC_BlueprintCallable) && !bPureExplicit)
				{
					bPure = true;
				}
				if (bPure)
				{
					Flags |= FUNC_BlueprintPure;
				}
				// A static function cannot be overridden, and neither can a non-virtual one, so
				// both end up final.
				if (Function.bStatic)
					Flags |= FUNC_Static | FUNC_Final;
				if (!Function.bVirtual)
					Flags |= FUNC_Final;
				if (Function.bConst)
					Flags |= FUNC_Const;
				if (Function.Access == "public")
					Flags |= FUNC_Public;
				else if (Function.Access == "protected")
					Flags |= FUNC_Protected;
				else
					Flags |= FUNC_Private;
				for (const auto& Entry : Function.Specifiers.Meta)
				{
					FunctionMeta.SetMeta(Entry.first, Entry.second);
				}
				AddCommentToolTip(FunctionMeta, Function.Comment);
				const std::string Var = "F" + std::to_string(++VariableCounter);
				Out << "\t\tUFunction* " << Var << " = HostReflection::AddNativeFunction(Class, "
				    << Literal(Function.Name) << ", EFunctionFlags(" << Hex32(Flags) << "));\n";
				EmitMeta(Out, Var, FunctionMeta);
				if (FunctionMeta.Meta.empty())
				{
					Out << "\t\t(void)" << Var << ";\n";
				}
			}
			EmitMeta(Out, "Class", Meta);
			Out << "\t}\n};\n";
			// The value is pasted into the function name, so it has to be the C++ class name. The
			// function's address is passed, not its result, so the outer class is not requested
			// while the arguments are being set up.
			const std::string WithinFunc = Within.empty() ? "nullptr" : "&Z_Construct_UClass_" + Within + "_NoRegister";
			if (!Within.empty())
			{
				ReferencedClasses.insert(Within);
			}
			// The static pointer lets later calls return the class built by the first. Size,
			// alignment and base class are written as expressions for the compiler, because the
			// header tool does not know the layout.
			Out << "UClass* " << Class.Name
			    << "::GetPrivateStaticClass()\n{\n\tstatic UClass* Class = nullptr;\n\tif (!Class)\n\t{\n";
			Out << "\t\tHostReflection::ConstructNativeClass(Class, {" << Literal(StripPrefix(Class.Name)) << ", "
			    << Literal(ScriptPackage()) << ", sizeof(" << Class.Name << "), alignof(" << Class.Name << "), "
			    << Class.Name << "::StaticClassFlags, " << Class.Name << "::StaticClassCastFlags(), "
			    << Literal(ConfigName) << ", &" << Class.Name << "::__DefaultConstructor, &" << Class.Name
			    << "::AddReferencedObjects, &" << Class.Name << "::Super::StaticClass, " << WithinFunc << ", &"
			    << Statics << "::Build});\n";
			Out << "\t}\n\treturn Class;\n}\n";
			Out << "static HostReflection::FCompiledInRegistration Z_CompiledIn_UClass_" << Class.Name
			    << "([]() -> UObject* { return " << Class.Name << "::StaticClass(); });\n\n";
			// Must be stored before the header text is written, since the DECLARE_CLASS line takes
			// its flags from here.
			ClassFlagsByName[Class.Name] = ClassFlags;
			return Out.str();
		}

		std::map<std::string, uint32_t> ClassFlagsByName;
	};
} // namespace

// Produces both texts for one header. FileId becomes part of macro names, so it must consist of
// characters allowed in an identifier. IncludePath is how the generated source includes the
// header, while FileName is used in messages and leading comments.
FGeneratedCode WriteGeneratedCode(const FHeaderDecl& Header, const std::string& ModuleName, const std::string& FileId,
                                  const std::string& IncludePath, const std::string& FileName)
{
	FWriter Writer(Header, ModuleName, FileId, FileName);
	FGeneratedCode Code;

	// The bodies go into their own buffer first: only after they are written is it known which
	// prototypes must stand above them.
	std::ostringstream Body;
	// Enums come before the types because properties may use StaticEnum, and a specialization must
	// be declared before its first use. A plain enum without an underlying type gets no
	// declaration in the generated header, so its definition here is the only one.
	for (const FEnumDecl& Enum : Header.Enums)
	{
		Body << Writer.WriteEnum(Enum);
	}
	for (const FClassDecl& Type : Header.Types)
	{
		Body << (Type.bIsStruct ? Writer.WriteStruct(Type) : Writer.WriteClass(Type));
	}

	std::ostringstream Source;
	Source << "// Registration of the reflected types of " << FileName << ", written by the header tool.\n";
	Source << "#include \"UObject/GeneratedCppIncludes.h\"\n";
	Source << "#include \"" << IncludePath << "\"\n\n";
	// Reflected classes usually have base classes and virtual functions, and GCC warns about
	// offsetof on such types.
	Source << "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"\n\n";
	// A class defined in this same source may appear here too; declaring a function again is
	// allowed in C++.
	for (const std::string& ClassName : Writer.ReferencedClasses)
	{
		Source << "UClass* Z_Construct_UClass_" << ClassName << "_NoRegister();\n";
	}
	if (!Writer.ReferencedClasses.empty())
	{
		Source << "\n";
	}
	Source << Body.str();
	Code.Source = Source.str();

	std::ostringstream Generated;
	Generated << "// Reflection declarations of " << FileName << ", written by the header tool.\n";
	Generated << "#include \"UObject/ObjectMacros.h\"\n\n";
	// Each inclusion defines the macro named after FileId, so a second one stops the build with a
	// readable message instead of a list of redefinition errors.
	Generated << "#ifdef HOST_GENERATED_H_" << FileId << "\n#error \"" << IncludePath
	          << " includes its generated header twice (missing #pragma once?)\"\n#endif\n";
	Generated << "#define HOST_GENERATED_H_" << FileId << "\n\n";
	for (const FEnumDecl& Enum : Header.Enums)
	{
		// The generated header is read before the enum's own definition, and C++ allows a forward
		// declaration only for a scoped enum or one with an underlying type. enum class EMode :
		// uint8 is repeated with its type, because both declarations must agree.
		if (Enum.bScoped || !Enum.UnderlyingType.empty())
		{
			Generated << "enum " << (Enum.bScoped ? "class " : "") << Enum.Name
			          << (Enum.UnderlyingType.empty() ? "" : " : " + Enum.UnderlyingType) << ";\n";
			Generated << "template <>\nUEnum* StaticEnum<" << Enum.Name << ">();\n\n";
		}
	}
	for (const FClassDecl& Type : Header.Types)
	{
		const std::string Prefix = FileId + "_" + std::to_string(Type.GeneratedBodyLine);
		if (Type.bIsStruct)
		{
			Generated << "#define " << Prefix << "_GENERATED_BODY \\\n";
			Generated << "\tfriend struct Z_Construct_UScriptStruct_" << Type.Name << "_Statics; \\\n";
			if (!Type.SuperName.empty())
			{
				// Super exists only in structs that have a base. The backslashes keep the macro
				// one logical line, so the last piece must go without one.
				Generated << "\ttypedef " << Type.SuperName << " Super; \\\n";
			}
			Generated << "\tstatic class UScriptStruct* StaticStruct();\n";
			// A struct needs no separate older form, so the legacy name simply expands to the same
			// body.
			Generated << "#define " << Prefix << "_GENERATED_BODY_LEGACY " << Prefix << "_GENERATED_BODY\n\n";
			Generated << "\n";
			continue;
		}
		// WriteClass has stored an entry for every class of the header by now, so the lookup does
		// not insert a zero.
		const uint32_t ClassFlags = Writer.ClassFlagsByName[Type.Name];
		const std::string Super = Type.SuperName.empty() ? "UObject" : Type.SuperName;
		// The declarations common to both body macros below, which differ only in their
		// constructors and closing access.
		std::ostringstream Declare;
		Declare << "\tDECLARE_CLASS(" << Type.Name << ", " << Super << ", " << Hex32(ClassFlags)
		        << ", CASTCLASS_None, TEXT(\"/Script/" << ModuleName << "\"), NO_API) \\\n";
		Declare << "\tDECLARE_HOST_DEFAULT_CONSTRUCTOR_CALL(" << Type.Name << ") \\\n";
		Declare << "\tfriend struct Z_Construct_UClass_" << Type.Name << "_Statics; \\\n";
		Generated << "#define " << Prefix << "_GENERATED_BODY \\\npublic: \\\n" << Declare.str();
		// The object system needs a constructor it can call with an initializer or with nothing,
		// so a missing form is added that delegates to the one the user wrote. Without user
		// constructors a macro supplies them. When both forms exist, nothing is added.
		if (!Type.bHasUserConstructor)
		{
			Generated << "\tDECLARE_HOST_IMPLICIT_CONSTRUCTORS(" << Type.Name << ") \\\n";
		}
		else if (Type.bHasDefaultConstructor && !Type.bHasInitializerConstructor)
		{
			// Subclasses pass an initializer to Super; subobject class overrides stay on the initializer
			// of the object under construction, which the default constructor's code uses.
			Generated << "\t" << Type.Name << "(const FObjectInitializer& ObjectInitializer) : " << Type.Name
			          << "() {} \\\n";
		}
		else if (Type.bHasInitializerConstructor && !Type.bInitializerHasDefault && !Type.bHasDefaultConstructor)
		{
			// Left out when the initializer parameter has a default value, because that
			// constructor can already be called without arguments and a second one would make the
			// call ambiguous.
			Generated << "\t" << Type.Name << "() : " << Type.Name << "(FObjectInitializer::Get()) {} \\\n";
		}
		// Members that follow GENERATED_BODY are private until the header says otherwise, as at
		// the start of a class.
		Generated << "private:\n";
		// The older form leaves the access public and only declares the initializer constructor,
		// so the class's own source has to define it.
		Generated << "#define " << Prefix << "_GENERATED_BODY_LEGACY \\\npublic: \\\n" << Declare.str();
		Generated << "\t" << Type.Name << "(const FObjectInitializer& ObjectInitializer);\n\n";
	}
	// An included header may have set this macro to its own id, so it is replaced. The last
	// generated header read decides the value, which is why a header must include its own one
	// after all others.
	Generated << "#undef CURRENT_FILE_ID\n#define CURRENT_FILE_ID " << FileId << "\n";
	Code.Header = Generated.str();
	Code.Errors = Writer.Errors;
	Code.Warnings = Writer.Warnings;
	return Code;
}
