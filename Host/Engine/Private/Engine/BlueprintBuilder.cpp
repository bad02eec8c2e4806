// Blueprint classes from asset files: variables with their kinds, flags, metadata and defaults.

#include "BlueprintBuilder.h"

#include "AssetFileReader.h"
#include "JsonPropertyImport.h"
#include "UObject/Class.h"
#include "UObject/RuntimeClassBuilder.h"
#include "UObject/UnrealType.h"

namespace HostMaps
{
	namespace
	{
		// Turns the JSON description of a blueprint into a runtime class with typed variables,
		// metadata and default values. BuildBlueprintClass works in two passes. The first checks
		// the variables and collects them as specs, so a bad declaration is reported before a
		// class builder exists. The second creates a property from each spec, finishes the class
		// and imports the defaults into its default object. Specs and properties share one order,
		// which is how a default finds its property. Errors go to the caller's reader with the
		// path of the field, and the result is then null.
		enum class EVariableKind
		{
			Bool,
			Byte,
			Int,
			Float,
			Vector,
			Color,
			LinearColor,
			Rotator,
			String
		};

		// Type names match without regard to case, so "Int" and "fvector" are accepted, although
		// the JSON keys themselves must match exactly. OutKind is left unset when this returns
		// false, so callers must not read it then.
		bool ParseKind(const FString& Type, EVariableKind& OutKind)
		{
			struct FKindName
			{
				const TCHAR* Name;
				EVariableKind Kind;
			};
			static const FKindName Names[] = {
			    {TEXT("bool"), EVariableKind::Bool},
			    {TEXT("byte"), EVariableKind::Byte},
			    {TEXT("int"), EVariableKind::Int},
			    {TEXT("float"), EVariableKind::Float},
			    {TEXT("FVector"), EVariableKind::Vector},
			    {TEXT("FColor"), EVariableKind::Color},
			    {TEXT("FLinearColor"), EVariableKind::LinearColor},
			    {TEXT("FRotator"), EVariableKind::Rotator},
			    {TEXT("FString"), EVariableKind::String},
			};
			for (const FKindName& Entry : Names)
			{
				if (Type.Equals(Entry.Name, ESearchCase::IgnoreCase))
				{
					OutKind = Entry.Kind;
					return true;
				}
			}
			return false;
		}

		/** Blueprint variables are always editable in the class defaults; instance editing and blueprint visibility are
		 * chosen per variable. */
		EPropertyFlags VariableFlags(bool bInstanceEditable, bool bBlueprintVisible)
		{
			EPropertyFlags Flags = CPF_Edit;
			if (bBlueprintVisible)
			{
				Flags = EPropertyFlags(Flags | CPF_BlueprintVisible);
			}
			// The flag is a negative one, so it is added when instance editing is off. With the
			// file's defaults (not instance editable, blueprint visible) a variable gets all three
			// flags: Edit, BlueprintVisible and DisableEditOnInstance.
			if (!bInstanceEditable)
			{
				Flags = EPropertyFlags(Flags | CPF_DisableEditOnInstance);
			}
			return Flags;
		}

		// Accepts ASCII letters, digits and underscores, with no digit in front: "_2" passes,
		// while "2Fast", "My Var" and the empty string fail. The empty test must come first
		// because the next one reads Name[0].
		bool IsIdentifier(const FString& Name)
		{
			if (Name.IsEmpty() || (Name[0] >= '0' && Name[0] <= '9'))
			{
				return false;
			}
			for (TCHAR C : Name)
			{
				const bool bLetter = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
				if (!bLetter && !(C >= '0' && C <= '9') && C != '_')
				{
					return false;
				}
			}
			return true;
		}

		// What the first pass learned about one variable, held until the class can be built. Enum
		// is null unless the variable is a byte bound to an enum, and Default is null when the
		// file gives none. Path is kept so that a default failing in the second pass can still be
		// reported at its own field. The metadata keys are bare pointers, which is sound because
		// they point to string literals.
		struct FVariableSpec
		{
			FName Name;
			EVariableKind Kind;
			UEnum* Enum;
			EPropertyFlags Flags;
			TArray<TPair<const TCHAR*, FString>> MetaData;
			TSharedPtr<FJsonValue> Default;
			FString Path;
		};

		/** A byte variable as the blueprint compiler makes it: bound to a native enum class, an enum property whose
		 * underlying property is a byte; otherwise (no enum, an enum asset or an unscoped native enum) a byte property
		 * holding the enum. */
		FProperty* AddByteVariable(FRuntimeClassBuilder& Builder, const FVariableSpec& Spec)
		{
			// The short-circuit matters: the enum's form is read only when there is an enum. A
			// plain byte takes this branch with a null enum.
			if (!Spec.Enum || Spec.Enum->GetCppForm() != UEnum::ECppForm::EnumClass)
			{
				return Builder.AddByteProperty(Spec.Name, Spec.Flags, Spec.Enum);
			}
			FEnumProperty* Property = new FEnumProperty(Builder.GetClass(), Spec.Name, RF_Public, Spec.Enum);
			// The byte property names the enum property as its owner, so it belongs to that
			// property and not to the class. It is created before AddProperty because an enum
			// property relies on its underlying property for its storage.
			new FByteProperty(Property, TEXT("UnderlyingType"), RF_Public);
			return Builder.AddProperty(Property, Spec.Flags);
		}
	} // namespace

	UClass* BuildBlueprintClass(FAssetFileReader& Reader, const TSharedPtr<FJsonObject>& Blueprint, const FString& Path,
	                            UObject* Outer, const FString& ClassName, UClass* DefaultParent, UClass* RequiredBase,
	                            bool bLevelBlueprint)
	{
		// A level blueprint may carry three more keys: "name", "viewportWidgets" and "drive". They
		// are let through here but not read by this function.
		if (bLevelBlueprint ? !Reader.CheckFields(Blueprint, Path,
		                                          {TEXT("name"), TEXT("parent"), TEXT("variables"),
		                                           TEXT("viewportWidgets"), TEXT("drive")})
		                    : !Reader.CheckFields(Blueprint, Path, {TEXT("parent"), TEXT("variables")}))
		{
			return nullptr;
		}

		UClass* Parent = DefaultParent;
		FString ParentName;
		if (!Reader.GetString(Blueprint, Path, TEXT("parent"), ParentName))
		{
			return nullptr;
		}
		// An empty "parent" counts as none given. DefaultParent is then used without being tested
		// against RequiredBase, and it must not be null, since the variable checks below search
		// it.
		if (!ParentName.IsEmpty())
		{
			FString Reason;
			Parent = ResolveClass(ParentName, RequiredBase, Reason);
			if (!Parent)
			{
				Reader.Fail(FAssetFileReader::Join(Path, TEXT("parent")), Reason);
				return nullptr;
			}
		}

		const TArray<TSharedPtr<FJsonValue>>* Variables = nullptr;
		if (!Reader.GetArray(Blueprint, Path, TEXT("variables"), Variables))
		{
			return nullptr;
		}

		TArray<FVariableSpec> Specs;
		TSet<FString> Declared;
		const FString VariablesPath = FAssetFileReader::Join(Path, TEXT("variables"));
		// Variables stays null when the file has no such array, and the loop then runs zero times,
		// giving a class without variables of its own.
		for (int32 Index = 0; Variables && Index < Variables->Num(); ++Index)
		{
			// Builds the location used in messages. With Path "blueprint", the third entry is
			// "blueprint.variables[2]", and a bad name in it is reported at
			// "blueprint.variables[2].name".
			const FString VarPath = FAssetFileReader::Index(VariablesPath, Index);
			const TSharedPtr<FJsonValue>& Entry = (*Variables)[Index];
			if (!Entry.IsValid() || Entry->Type != EJson::Object)
			{
				Reader.Fail(VarPath,
				            FString::Printf(TEXT("expected an object, got %s"), *HostJson::DescribeJson(Entry)));
				return nullptr;
			}
			const TSharedPtr<FJsonObject> Variable = Entry->AsObject();
			if (!Reader.CheckFields(Variable, VarPath,
			                        {TEXT("name"), TEXT("type"), TEXT("enum"), TEXT("default"),
			                         TEXT("instanceEditable"), TEXT("blueprintVisible"), TEXT("category"),
			                         TEXT("clampMin"), TEXT("clampMax"), TEXT("displayName"), TEXT("tooltip")}))
			{
				return nullptr;
			}

			FString Name;
			FString Type;
			if (!Reader.GetString(Variable, VarPath, TEXT("name"), Name, true) ||
			    !Reader.GetString(Variable, VarPath, TEXT("type"), Type, true))
			{
				return nullptr;
			}
			if (!IsIdentifier(Name))
			{
				Reader.Fail(FAssetFileReader::Join(VarPath, TEXT("name")),
				            FString::Printf(TEXT("'%s' is not a variable name (letters, digits and '_')"), *Name));
				return nullptr;
			}
			// The set compares strings without regard to case, as FName does, so "Speed" and
			// "speed" count as the same variable.
			if (Declared.Contains(Name))
			{
				Reader.Fail(FAssetFileReader::Join(VarPath, TEXT("name")),
				            FString::Printf(TEXT("variable %s is declared twice"), *Name));
				return nullptr;
			}
			// The search covers the parent and its own ancestors, so a variable cannot hide an
			// inherited property. The message names the class that declares the property, which
			// may be further up than Parent.
			if (const FProperty* Inherited = Parent->FindPropertyByName(FName(*Name)))
			{
				Reader.Fail(FAssetFileReader::Join(VarPath, TEXT("name")),
				            FString::Printf(TEXT("%s is already declared by %s"), *Name,
				                            *Inherited->GetOwnerClass()->GetName()));
				return nullptr;
			}
			Declared.Add(Name);

			EVariableKind Kind;
			if (!ParseKind(Type, Kind))
			{
				Reader.Fail(FAssetFileReader::Join(VarPath, TEXT("type")),
				            FString::Printf(TEXT("unknown type %s (bool, byte, int, float, FVector, FColor, "
				                                 "FLinearColor, FRotator, FString)"),
				                            *Type));
				return nullptr;
			}

			FString EnumPath;
			if (!Reader.GetString(Variable, VarPath, TEXT("enum"), EnumPath))
			{
				return nullptr;
			}
			UEnum* Enum = nullptr;
			if (!EnumPath.IsEmpty())
			{
				// An enum on any other type is an error rather than being ignored. A byte without
				// an enum is fine and leaves Enum null.
				if (Kind != EVariableKind::Byte)
				{
					Reader.Fail(FAssetFileReader::Join(VarPath, TEXT("enum")),
					            TEXT("only a byte variable can be bound to an enum"));
					return nullptr;
				}
				FString Reason;
				Enum = ResolveEnum(EnumPath, Reason);
				if (!Enum)
				{
					Reader.Fail(FAssetFileReader::Join(VarPath, TEXT("enum")), Reason);
					return nullptr;
				}
			}

			// These values stand when the file omits the fields, because GetBool leaves its output
			// unchanged for an absent key.
			bool bInstanceEditable = false;
			bool bBlueprintVisible = true;
			if (!Reader.GetBool(Variable, VarPath, TEXT("instanceEditable"), bInstanceEditable) ||
			    !Reader.GetBool(Variable, VarPath, TEXT("blueprintVisible"), bBlueprintVisible))
			{
				return nullptr;
			}

			// The reference points into the array's storage, so nothing may be added to Specs
			// while it is in use. Another element could move the storage and leave it dangling.
			FVariableSpec& Spec = Specs[Specs.AddDefaulted()];
			Spec.Name = FName(*Name);
			Spec.Kind = Kind;
			Spec.Enum = Enum;
			Spec.Flags = VariableFlags(bInstanceEditable, bBlueprintVisible);
			Spec.Path = VarPath;

			struct FMetaField
			{
				const TCHAR* Key;
				const TCHAR* MetaKey;
			};
			static const FMetaField MetaFields[] = {
			    {TEXT("category"), TEXT("Category")}, {TEXT("clampMin"), TEXT("ClampMin")},
			    {TEXT("clampMax"), TEXT("ClampMax")}, {TEXT("displayName"), TEXT("DisplayName")},
			    {TEXT("tooltip"), TEXT("ToolTip")},
			};
			for (const FMetaField& Meta : MetaFields)
			{
				FString Value;
				if (!Reader.GetText(Variable, VarPath, Meta.Key, Value))
				{
					return nullptr;
				}
				// GetText also succeeds for an absent field, leaving Value empty, so presence is
				// tested separately. An explicit "" is therefore recorded as metadata, while a
				// missing key adds none. A numeric clampMin of 0 is stored as the text "0".
				if (Variable->HasField(Meta.Key))
				{
					Spec.MetaData.Add(TPair<const TCHAR*, FString>(Meta.MetaKey, Value));
				}
			}
			// The value is kept unchecked, since testing it against the variable's type needs the
			// property, which does not exist yet.
			Spec.Default = Variable->TryGetField(TEXT("default"));
		}

		// Created only after every declaration has been read, so the early returns above leave no
		// half-built class behind.
		FRuntimeClassBuilder Builder(Outer, FName(*ClassName), Parent);
		TArray<FProperty*> Properties;
		for (const FVariableSpec& Spec : Specs)
		{
			FProperty* Property = nullptr;
			// Every kind needs a case here, because Property is used straight after the switch and
			// would still be null for a kind without one.
			switch (Spec.Kind)
			{
			case EVariableKind::Bool:
				Property = Builder.AddBoolProperty(Spec.Name, Spec.Flags);
				break;
			case EVariableKind::Byte:
				Property = AddByteVariable(Builder, Spec);
				break;
			case EVariableKind::Int:
				Property = Builder.AddIntProperty(Spec.Name, Spec.Flags);
				break;
			case EVariableKind::Float:
				Property = Builder.AddFloatProperty(Spec.Name, Spec.Flags);
				break;
			case EVariableKind::Vector:
				Property = Builder.AddStructProperty(Spec.Name, Spec.Flags, TBaseStructure<FVector>::Get());
				break;
			case EVariableKind::Color:
				Property = Builder.AddStructProperty(Spec.Name, Spec.Flags, TBaseStructure<FColor>::Get());
				break;
			case EVariableKind::LinearColor:
				Property = Builder.AddStructProperty(Spec.Name, Spec.Flags, TBaseStructure<FLinearColor>::Get());
				break;
			case EVariableKind::Rotator:
				Property = Builder.AddStructProperty(Spec.Name, Spec.Flags, TBaseStructure<FRotator>::Get());
				break;
			case EVariableKind::String:
				Property = Builder.AddStrProperty(Spec.Name, Spec.Flags);
				break;
			}
			for (const TPair<const TCHAR*, FString>& Meta : Spec.MetaData)
			{
				Property->SetMetaData(Meta.Key, *Meta.Value);
			}
			// One property is added per spec, in the same order, so Properties[i] belongs to
			// Specs[i] in the loop over the defaults.
			Properties.Add(Property);
		}

		// The class must be finished before its default object is requested: the defaults are
		// written at each property's offset within that object, which requires the final layout.
		UClass* Class = Builder.Finish();
		UObject* ClassDefaults = Class->GetDefaultObject();
		for (int32 Index = 0; Index < Specs.Num(); ++Index)
		{
			FString Reason;
			// A variable without a default is skipped and keeps the value the default object
			// already holds. The first default that cannot be imported ends the build with an
			// error at that variable's "default" field.
			if (Specs[Index].Default.IsValid() &&
			    !HostJson::ImportValue(Properties[Index],
			                           Properties[Index]->ContainerPtrToValuePtr<void>(ClassDefaults),
			                           Specs[Index].Default, ClassDefaults, nullptr, Reason))
			{
				Reader.Fail(FAssetFileReader::Join(Specs[Index].Path, TEXT("default")), Reason);
				return nullptr;
			}
		}
		return Class;
	}
} // namespace HostMaps
