/*
 * Implements the behaviour of reflected types: metadata, property lists and layout, function
 * lookup, default objects and the registration of compiled-in types. A struct owns its properties
 * through ChildProperties; HostLinkStruct threads them into PropertyLink, which continues into the
 * super's chain and is what lookup, construction, copying and comparison walk. Properties must
 * therefore be added, and the super linked, before a struct is linked. The ConstructNative
 * functions build a type from its parameters and publish it through Out before filling it in, so
 * types that refer to each other can be built without endless recursion.
 */
#include "UObject/Class.h"

#include "ObjectRegistry.h"
#include "UObject/GCObject.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "Templates/Casts.h"
#include "DisplayNames.h"
#include "Misc/ConfigCacheIni.h"

#include <algorithm>
#include <vector>

DEFINE_LOG_CATEGORY(LogClass);

namespace
{
	const FString& EmptyString()
	{
		// GetMetaData returns a reference, so a missing key needs a string that outlives the call.
		static const FString Empty;
		return Empty;
	}
} // namespace

UClass* UField::GetOwnerClass() const
{
	// The walk starts at the field itself, so a class is its own owner class.
	for (const UObject* Object = this; Object; Object = Object->GetOuter())
	{
		if (Object->IsA(UClass::StaticClass()))
		{
			return (UClass*)Object;
		}
	}
	return nullptr;
}

UStruct* UField::GetOwnerStruct() const
{
	// Stops at the nearest struct outwards, beginning with this field, so a struct gets itself
	// back.
	for (const UObject* Object = this; Object; Object = Object->GetOuter())
	{
		if (Object->IsA(UStruct::StaticClass()))
		{
			return (UStruct*)Object;
		}
	}
	return nullptr;
}

// The result points into MetaDataMap, so do not hold it across a change to the metadata. Null
// means the key is absent or None.
const FString* UField::FindMetaData(const FName& Key) const
{
	return Key.IsNone() ? nullptr : MetaDataMap.Find(Key);
}

const FString& UField::GetMetaData(const TCHAR* Key) const
{
	const FString* Value = FindMetaData(Key);
	return Value ? *Value : EmptyString();
}

const FString& UField::GetMetaData(const FName& Key) const
{
	const FString* Value = FindMetaData(Key);
	return Value ? *Value : EmptyString();
}

void UField::SetMetaData(const FName& Key, const FString& InValue)
{
	MetaDataMap.Add(Key, InValue);
}

void UField::RemoveMetaData(const TCHAR* Key)
{
	MetaDataMap.Remove(FName(Key));
}

bool UField::GetBoolMetaData(const TCHAR* Key) const
{
	// A missing key reads as an empty string and so as false; "TRUE" counts as true, but "1" does
	// not.
	return GetMetaData(Key).Equals(TEXT("true"), ESearchCase::IgnoreCase);
}

FText UField::GetDisplayNameText() const
{
	if (const FString* DisplayName = FindMetaData(TEXT("DisplayName")))
	{
		return FText::FromString(*DisplayName);
	}
	return FText::FromString(HostNameToDisplayString(GetName(), false));
}

// Tries ShortTooltip if a short text is wanted, then ToolTip, and finally a readable form of the
// name, so a type without metadata still gets a text.
FText UField::GetToolTipText(bool bShortTooltip) const
{
	if (bShortTooltip)
	{
		if (const FString* Short = FindMetaData(TEXT("ShortTooltip")))
		{
			return FText::FromString(*Short);
		}
	}
	const FString* ToolTip = FindMetaData(TEXT("ToolTip"));
	return ToolTip ? FText::FromString(*ToolTip) : FText::FromString(HostNameToDisplayString(GetName(), false));
}

UStruct::~UStruct()
{
	FField* Field = ChildProperties;
	while (Field)
	{
		// Read before the delete, because the link lives inside the field being freed.
		FField* Next = Field->Next;
		delete Field;
		Field = Next;
	}
	ChildProperties = nullptr;
}

// A struct counts as a child of itself, and nothing is a child of null.
bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	if (!SomeBase)
	{
		return false;
	}
	for (const UStruct* Struct = this; Struct; Struct = Struct->GetSuperStruct())
	{
		if (Struct == SomeBase)
		{
			return true;
		}
	}
	return false;
}

// Puts the property at the front, so adding A, B and C leaves the list as C, B, A. AppendProperty
// keeps the order of the calls instead. Either way the struct now owns the property and deletes it
// in its destructor, and PropertyLink does not show it until the next link.
void UStruct::AddCppProperty(FProperty* Property)
{
	Property->Next = ChildProperties;
	ChildProperties = Property;
}

void UStruct::AppendProperty(FProperty* Property)
{
	// Tail points at the link to fill rather than at a field, so an empty list needs no special
	// case.
	FField** Tail = &ChildProperties;
	while (*Tail)
	{
		Tail = &(*Tail)->Next;
	}
	Property->Next = nullptr;
	*Tail = Property;
}

void UStruct::StaticLink(bool bRelinkExistingProperties)
{
	HostLinkStruct(this);
}

FProperty* UStruct::FindPropertyByName(FName InName) const
{
	// A struct's own properties come before those of its super, so a name used in both finds the
	// derived one. Before linking, the struct's own properties are not found.
	for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		if (Property->GetFName() == InName)
		{
			return Property;
		}
	}
	return nullptr;
}

namespace
{
	// A type's links to other types are followed but never cleared: a live type cannot lose its super.
	void AddTypeReference(UObject* Type, const UObject* Referencer, FReferenceCollector& Collector)
	{
		// Type is a local copy of the pointer, so if the collector nulls its argument, the field
		// it came from keeps its value.
		Collector.AddReferencedObject(Type, Referencer);
	}

	// The types a property's values are made of (an enum or a class built at run time, for instance).
	void AddPropertyTypeReferences(const FProperty* Property, const UObject* Owner, FReferenceCollector& Collector)
	{
		if (const FByteProperty* Byte = CastField<FByteProperty>(Property))
		{
			AddTypeReference(Byte->Enum, Owner, Collector);
		}
		else if (const FEnumProperty* Enum = CastField<FEnumProperty>(Property))
		{
			AddTypeReference(Enum->GetEnum(), Owner, Collector);
		}
		else if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
		{
			AddTypeReference(Struct->Struct, Owner, Collector);
		}
		else if (const FObjectPropertyBase* Object = CastField<FObjectPropertyBase>(Property))
		{
			AddTypeReference(Object->PropertyClass, Owner, Collector);
			// Class and soft class properties are object properties as well, so they are told
			// apart inside this branch; their MetaClass is reported in addition to PropertyClass.
			if (const FClassProperty* Class = CastField<FClassProperty>(Property))
			{
				AddTypeReference(Class->MetaClass, Owner, Collector);
			}
			else if (const FSoftClassProperty* SoftClass = CastField<FSoftClassProperty>(Property))
			{
				AddTypeReference(SoftClass->MetaClass, Owner, Collector);
			}
		}
		else if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			// Containers are followed into their elements, so an array of sets of a struct still
			// reports that struct.
			AddPropertyTypeReferences(Array->Inner, Owner, Collector);
		}
		else if (const FSetProperty* Set = CastField<FSetProperty>(Property))
		{
			AddPropertyTypeReferences(Set->ElementProp, Owner, Collector);
		}
	}
} // namespace

// The object comes in as InThis because a class holds this function as a plain pointer,
// ClassAddReferencedObjects. It reports the super, the child fields and the types used by the
// struct's own properties; inherited properties are left to the super, which is itself reported.
void UStruct::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UStruct* This = (UStruct*)InThis;
	AddTypeReference(This->SuperStruct, This, Collector);
	for (UField* Field = This->Children; Field; Field = Field->Next)
	{
		AddTypeReference(Field, This, Collector);
	}
	for (FField* Field = This->ChildProperties; Field; Field = Field->Next)
	{
		if (const FProperty* Property = CastField<FProperty>(Field))
		{
			AddPropertyTypeReferences(Property, This, Collector);
		}
	}
	Super::AddReferencedObjects(InThis, Collector);
}

void UClass::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UClass* This = (UClass*)InThis;
	// Uses the same helper as the type links, so the collector cannot clear the class's default
	// object either.
	AddTypeReference(This->ClassDefaultObject, This, Collector);
	AddTypeReference(This->ClassWithin, This, Collector);
	Super::AddReferencedObjects(InThis, Collector);
}

// Dest must be raw memory for ArrayDim elements of GetStructureSize() bytes. PropertyLink runs on
// into the super's properties, so inherited values are initialised in the same pass.
void UStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		uint8* Element = (uint8*)Dest + Index * GetStructureSize();
		for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			Property->InitializeValue_InContainer(Element);
		}
	}
}

// Ends the values' lifetimes but does not free Dest, which still belongs to the caller.
void UStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		uint8* Element = (uint8*)Dest + Index * GetStructureSize();
		for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			Property->DestroyValue_InContainer(Element);
		}
	}
}

// Lays out a run-time struct and rebuilds PropertyLink for any struct. Native types keep the
// offsets, size and alignment they already have, since those describe real C++ objects. The super
// must be linked already, because its size, alignment and property chain are read here.
void HostLinkStruct(UStruct* Struct)
{
	UStruct* Super = Struct->GetSuperStruct();
	for (FField* Field = Struct->ChildProperties; Field; Field = Field->Next)
	{
		// An enum property learns its size from its underlying property, which is made after it.
		FEnumProperty* EnumProperty = CastField<FEnumProperty>(Field);
		if (EnumProperty && EnumProperty->GetUnderlyingProperty())
		{
			// Must come before the layout below, which advances by each property's size.
			EnumProperty->ElementSize = EnumProperty->GetUnderlyingProperty()->ElementSize;
		}
	}
	// A class is native by its flag and a script struct by having C++ operations. Any other struct
	// is laid out here.
	const bool bNative = Struct->IsA(UClass::StaticClass()) ? ((UClass*)Struct)->HasAnyClassFlags(CLASS_Native)
	                     : Struct->IsA(UScriptStruct::StaticClass())
	                         ? (((UScriptStruct*)Struct)->GetCppStructOps() != nullptr)
	                         : false;
	if (!bNative)
	{
		// Properties made at run time go after the super struct's storage, each at its alignment.
		int32 Offset = Super ? Super->GetPropertiesSize() : 0;
		int32 Alignment = Super ? Super->GetMinAlignment() : 1;
		for (FField* Field = Struct->ChildProperties; Field; Field = Field->Next)
		{
			FProperty* Property = CastField<FProperty>(Field);
			if (!Property)
			{
				continue;
			}
			const int32 PropertyAlignment = std::max(1, Property->GetMinAlignment());
			// Rounds up to the next multiple of the alignment. After a super of 12 bytes, an
			// 8-byte property aligned to 8 goes to (12 + 7) / 8 * 8 = 16 and ends at 24; a 1-byte
			// property then sits at 24 and ends at 25.
			Offset = (Offset + PropertyAlignment - 1) / PropertyAlignment * PropertyAlignment;
			Property->SetOffset_Internal(Offset);
			Offset += Property->GetSize();
			Alignment = std::max(Alignment, PropertyAlignment);
		}
		Struct->MinAlignment = Alignment;
		// The size is padded to a multiple of the alignment so that each element of an array is
		// aligned too: an end of 25 with alignment 8 gives 32.
		Struct->PropertiesSize = (Offset + Alignment - 1) / Alignment * Alignment;
	}
	// Link points at the pointer to fill next, so the chain is rewritten from its head on every
	// call and linking again adds no duplicates. The last link joins the super's chain, which is
	// shared rather than copied; with no own properties, PropertyLink is simply the super's.
	FProperty** Link = &Struct->PropertyLink;
	for (FField* Field = Struct->ChildProperties; Field; Field = Field->Next)
	{
		if (FProperty* Property = CastField<FProperty>(Field))
		{
			*Link = Property;
			Link = &Property->PropertyLinkNext;
		}
	}
	*Link = Super ? Super->PropertyLink : nullptr;
}

UScriptStruct::~UScriptStruct()
{
	delete CppStructOps;
}

// Takes ownership of InOps and deletes the operations held before. Size and alignment come from
// the C++ type; passing null leaves them as they were.
void UScriptStruct::SetCppStructOps(ICppStructOps* InOps)
{
	delete CppStructOps;
	CppStructOps = InOps;
	if (InOps)
	{
		PropertiesSize = InOps->GetSize();
		MinAlignment = InOps->GetAlignment();
	}
}

void UScriptStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	// The C++ constructor also sets up members that have no reflected property, which the property
	// walk would leave untouched.
	if (CppStructOps)
	{
		for (int32 Index = 0; Index < ArrayDim; ++Index)
		{
			CppStructOps->Construct((uint8*)Dest + Index * GetStructureSize());
		}
		return;
	}
	UStruct::InitializeStruct(Dest, ArrayDim);
}

void UScriptStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	// Mirrors InitializeStruct: what the C++ constructor made, the C++ destructor must end.
	if (CppStructOps)
	{
		for (int32 Index = 0; Index < ArrayDim; ++Index)
		{
			CppStructOps->Destruct((uint8*)Dest + Index * GetStructureSize());
		}
		return;
	}
	UStruct::DestroyStruct(Dest, ArrayDim);
}

void UScriptStruct::CopyScriptStruct(void* Dest, void const* Src, int32 ArrayDim) const
{
	// Copy returns false when the operations do not do the copy, and the properties are then
	// copied one by one.
	if (CppStructOps && CppStructOps->Copy(Dest, Src, ArrayDim))
	{
		return;
	}
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			Property->CopyCompleteValue_InContainer((uint8*)Dest + Index * GetStructureSize(),
			                                        (const uint8*)Src + Index * GetStructureSize());
		}
	}
}

// Resets the elements in place. They must be live beforehand, since they are destroyed first, and
// they are live again afterwards.
void UScriptStruct::ClearScriptStruct(void* Dest, int32 ArrayDim) const
{
	DestroyStruct(Dest, ArrayDim);
	InitializeStruct(Dest, ArrayDim);
}

bool UScriptStruct::CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const
{
	bool bResult = false;
	// Identical's return value says whether it could compare at all; the answer itself is in
	// bResult. Without such an answer the properties decide, and the first difference ends the
	// walk.
	if (CppStructOps && CppStructOps->HasIdentical() && CppStructOps->Identical(A, B, PortFlags, bResult))
	{
		return bResult;
	}
	for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		if (!Property->Identical_InContainer(A, B, 0, PortFlags))
		{
			return false;
		}
	}
	return true;
}

UFunction* UClass::FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper) const
{
	// Starts at the most derived class, so an override hides the function it overrides. If supers
	// are excluded, the step yields null and the loop ends after this class.
	for (const UClass* Class = this; Class;
	     Class = IncludeSuper == EIncludeSuperFlag::IncludeSuper ? Class->GetSuperClass() : nullptr)
	{
		if (UFunction* const* Found = Class->FuncMap.Find(InName))
		{
			return *Found;
		}
	}
	return nullptr;
}

UClass* UFunction::GetOwnerClass() const
{
	return UField::GetOwnerClass();
}

void UClass::AddFunctionToFunctionMap(UFunction* Function, FName FuncName)
{
	// Adding a name that is already in the map replaces the earlier function.
	FuncMap.Add(FuncName, Function);
}

// Returns null only if there is no default object yet and creation was not asked for, or if
// creating it gives none.
UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
	if (!ClassDefaultObject && bCreateIfNeeded)
	{
		return CreateDefaultObject();
	}
	return ClassDefaultObject;
}

UObject* UClass::CreateDefaultObject() const
{
	return FObjectRegistry::Get().GetOrCreateDefaultObject(const_cast<UClass*>(this));
}

// For a class named Door this gives "Default__Door".
FName UClass::GetDefaultObjectName() const
{
	return FName(*(FString(TEXT("Default__")) + GetName()));
}

// Turns the class's config name into an ini file name. The common names map to global files that
// are already known; any other name is passed to LoadGlobalIniFile, which supplies the file name.
// A class without a config name gets an empty string.
FString UClass::GetConfigName() const
{
	if (ClassConfigName.IsNone())
	{
		return FString();
	}
	const FString Name = ClassConfigName.ToString();
	if (Name.Equals(TEXT("Engine"), ESearchCase::IgnoreCase))
	{
		return GEngineIni;
	}
	if (Name.Equals(TEXT("Editor"), ESearchCase::IgnoreCase))
	{
		return GEditorIni;
	}
	if (Name.Equals(TEXT("Game"), ESearchCase::IgnoreCase))
	{
		return GGameIni;
	}
	if (Name.Equals(TEXT("EditorPerProjectUserSettings"), ESearchCase::IgnoreCase) ||
	    Name.Equals(TEXT("EditorUserSettings"), ESearchCase::IgnoreCase))
	{
		return GEditorPerProjectIni;
	}
	FString Filename;
	FConfigCacheIni::LoadGlobalIniFile(Filename, *Name);
	return Filename;
}

FString UClass::GetPrefixCPP() const
{
	for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
	{
		// The package is checked along with the name, so a class called Actor in some other
		// package does not give the prefix "A".
		if (Class->GetFName() == FName(TEXT("Actor")) && Class->GetOuter() &&
		    Class->GetOuter()->GetFName() == FName(TEXT("/Script/Engine")))
		{
			return TEXT("A");
		}
	}
	return TEXT("U");
}

UClass* UClass::GetNativeClass() const
{
	// Climbs past classes made at run time to the first compiled one, which may be this class;
	// null if there is none.
	const UClass* Class = this;
	while (Class && !Class->HasAnyClassFlags(CLASS_Native))
	{
		Class = Class->GetSuperClass();
	}
	return const_cast<UClass*>(Class);
}

void UClass::StaticLink(bool bRelinkExistingProperties)
{
	HostLinkStruct(this);
}

// Registration of compiled-in types.
namespace HostReflection
{
	namespace
	{
		// A type of the same name from a library that was unloaded and loaded again: it keeps its objects
		// (whose code is gone) under another name, cannot make new ones, and is never destroyed.
		void RetireReplacedType(UObject* Existing, UPackage* Package)
		{
			// Keeps the detached operations without deleting them: running their destructor would
			// call code that went away with the library.
			static std::vector<UScriptStruct::ICppStructOps*>* RetiredOps =
			    new std::vector<UScriptStruct::ICppStructOps*>();
			static int32 Counter = 0;
			FObjectRegistry& Registry = FObjectRegistry::Get();
			const FString OldName = Existing->GetName();
			// The counter keeps the names of repeated retirements apart. An internal number is one
			// above the printed suffix, so the first retired Door becomes "Door_REPLACED_0".
			Registry.ChangeNameAndOuter(Existing, FName(*(OldName + TEXT("_REPLACED")), ++Counter), Package);
			Existing->AddToRoot();
			if (UClass* Class = Cast<UClass>(Existing))
			{
				Class->ClassFlags = EClassFlags(Class->ClassFlags | CLASS_NewerVersionExists);
				Class->ClassConstructor = nullptr;
				if (UObject* Default = Class->ClassDefaultObject)
				{
					// The default object has to give up its name too, or the new class's own
					// "Default__" object would clash with it.
					Registry.ChangeNameAndOuter(Default, FName(*(Default->GetName() + TEXT("_REPLACED")), Counter),
					                            Default->GetOuter());
					Default->AddToRoot();
				}
			}
			else if (UScriptStruct* Struct = Cast<UScriptStruct>(Existing))
			{
				// With its operations detached, the old struct falls back to its properties, and
				// its destructor has nothing of the library's to delete.
				RetiredOps->push_back(Struct->DetachCppStructOps());
			}
			UE_LOG(LogClass, Log,
			       TEXT("%s.%s was registered again (its library was loaded again); the earlier type is retired"),
			       *Package->GetName(), *OldName);
		}

		UObject* FindExistingType(UPackage* Package, const TCHAR* Name)
		{
			return FObjectRegistry::Get().FindFast(nullptr, Package, FName(Name), false, false, RF_NoFlags);
		}

		// The /Script package of a type; found without processing pending registrations, so that a type
		// under construction is never started a second time.
		UPackage* ScriptPackage(const TCHAR* Name)
		{
			const FName PackageName(Name);
			UPackage* Package = (UPackage*)FObjectRegistry::Get().FindFast(UPackage::StaticClass(), nullptr,
			                                                               PackageName, false, false, RF_NoFlags);
			if (!Package)
			{
				Package = NewObject<UPackage>(nullptr, PackageName,
				                              EObjectFlags(RF_Public | RF_Standalone | RF_MarkAsNative));
				Package->SetPackageFlags(PKG_CompiledIn);
				Package->MarkAsFullyLoaded();
			}
			return Package;
		}

		// A new native type object in Package, after retiring the type of that name an earlier registration left.
		template <typename TypeClass> TypeClass* NewNativeType(UPackage* Package, const TCHAR* Name)
		{
			// The old type must be renamed first, because the new one takes the same name in the
			// same package.
			if (UObject* Existing = FindExistingType(Package, Name))
			{
				RetireReplacedType(Existing, Package);
			}
			return NewObject<TypeClass>(Package, FName(Name),
			                            EObjectFlags(RF_Public | RF_Standalone | RF_MarkAsNative));
		}
	} // namespace

	// Only queues the function; the type is built when the registry gets to it. The destructor
	// withdraws the entry, so an unloaded library leaves no pointer to its code in the queue.
	FCompiledInRegistration::FCompiledInRegistration(UObject* (*InRegister)()) : Register(InRegister)
	{
		FObjectRegistry::Get().AddPendingRegistration(Register);
	}

	FCompiledInRegistration::~FCompiledInRegistration()
	{
		FObjectRegistry::Get().RemovePendingRegistration(Register);
	}

	void ConstructNativeClass(UClass*& Out, const FNativeClassParams& Params)
	{
		UPackage* Package = ScriptPackage(Params.PackageName);
		// Tested after ScriptPackage because creating a package calls NewObject, which may itself
		// construct native types, this one included.
		if (Out)
		{
			return;
		}
		UClass* Class = NewNativeType<UClass>(Package, Params.Name);
		// Set before the super, the within class or the properties are asked for: if any of them
		// needs this class in turn, it finds the unfinished object instead of starting another.
		Out = Class;
		Class->ClassFlags = EClassFlags(Params.ClassFlags | CLASS_Native);
		Class->ClassCastFlags = Params.CastFlags;
		Class->ClassConstructor = Params.Constructor;
		Class->ClassAddReferencedObjects = Params.AddReferencedObjects;
		Class->PropertiesSize = (int32)Params.Size;
		Class->MinAlignment = (int32)Params.Alignment;
		UClass* Super = Params.SuperClass ? Params.SuperClass() : nullptr;
		// A root class may name itself as its super; kept, that would make walks up the super
		// chain, such as IsChildOf, endless.
		if (Super == Class)
		{
			Super = nullptr;
		}
		Class->SetSuperStruct(Super);
		if (Super)
		{
			// Only the flags in CLASS_Inherit pass down, but all cast flags do, so a derived class
			// also carries the cast flags of its bases.
			Class->ClassFlags = EClassFlags(Class->ClassFlags | (Super->ClassFlags & CLASS_Inherit));
			Class->ClassCastFlags = EClassCastFlags(Class->ClassCastFlags | Super->ClassCastFlags);
			Class->ClassConfigName = Super->ClassConfigName;
			Class->ClassWithin = Super->ClassWithin;
		}
		// Comes after the inherited values so that the class's own config name, and likewise its
		// within class below, wins over the super's.
		if (Params.ConfigName && *Params.ConfigName)
		{
			Class->ClassConfigName = FName(Params.ConfigName);
		}
		if (Params.WithinClass)
		{
			Class->ClassWithin = Params.WithinClass();
		}
		if (Params.Build)
		{
			Params.Build(Class);
		}
		// Must follow Build, which may add the properties that are linked here.
		HostLinkStruct(Class);
	}

	void ConstructNativeStruct(UScriptStruct*& Out, const FNativeStructParams& Params)
	{
		UPackage* Package = ScriptPackage(Params.PackageName);
		if (Out)
		{
			return;
		}
		UScriptStruct* Struct = NewNativeType<UScriptStruct>(Package, Params.Name);
		Out = Struct;
		Struct->StructFlags = EStructFlags(Params.StructFlags | STRUCT_Native);
		// Has to come before HostLinkStruct, which takes a struct without operations for a
		// run-time one and would move its properties to new offsets. It also sets the size and
		// alignment.
		Struct->SetCppStructOps(Params.CreateOps());
		if (Params.SuperStruct)
		{
			Struct->SetSuperStruct(Params.SuperStruct());
		}
		if (Params.Build)
		{
			Params.Build(Struct);
		}
		HostLinkStruct(Struct);
	}

	void ConstructNativeEnum(UEnum*& Out, const FNativeEnumParams& Params)
	{
		UPackage* Package = ScriptPackage(Params.PackageName);
		if (Out)
		{
			return;
		}
		UEnum* Enum = NewNativeType<UEnum>(Package, Params.Name);
		Out = Enum;
		TArray<TPair<FName, int64>> Names;
		for (int32 Index = 0; Index < Params.NumEntries; ++Index)
		{
			// Entries keep the order of the parameters and their explicit values, so gaps between
			// values and repeated values are passed on unchanged.
			Names.Emplace(FName(Params.Entries[Index].Name), Params.Entries[Index].Value);
		}
		Enum->SetCppType(FString(Params.CppType));
		Enum->SetEnums(Names, Params.CppForm);
		if (Params.Build)
		{
			Params.Build(Enum);
		}
	}

	UFunction* AddNativeFunction(UClass* Class, const TCHAR* Name, EFunctionFlags Flags)
	{
		UFunction* Function = NewObject<UFunction>(Class, FName(Name), EObjectFlags(RF_Public | RF_MarkAsNative));
		Function->FunctionFlags = Flags;
		// Goes to the end so that Children lists functions in the order they were added; the
		// function map then serves lookup by name.
		UField** Tail = &Class->Children;
		while (*Tail)
		{
			Tail = &(*Tail)->Next;
		}
		*Tail = Function;
		Class->AddFunctionToFunctionMap(Function, Function->GetFName());
		return Function;
	}

	// Finds where the compiler put a bit-field, whose address C++ cannot take. SetBit sets the bit
	// in zeroed memory, and the first byte that is no longer zero gives the offset and its value
	// the mask: if byte 5 becomes 4, the results are 5 and 4. SetBit must therefore change nothing
	// but that bit.
	void FindBitfieldBit(void (*SetBit)(void*), SIZE_T OwnerSize, SIZE_T OwnerAlignment, int32& OutOffset,
	                     uint8& OutMask)
	{
		// The extra bytes leave room to move Storage up to an aligned address. With alignment 8
		// and a buffer starting 3 past a boundary, it moves by 5, and OwnerSize bytes still fit
		// behind it.
		std::vector<uint8> Buffer(OwnerSize + OwnerAlignment, 0);
		uint8* Storage = Buffer.data();
		while ((UPTRINT)Storage % OwnerAlignment)
		{
			++Storage;
		}
		SetBit(Storage);
		for (SIZE_T Index = 0; Index < OwnerSize; ++Index)
		{
			if (Storage[Index])
			{
				OutOffset = (int32)Index;
				OutMask = Storage[Index];
				return;
			}
		}
		// Reached only if SetBit left all the bytes zero.
		checkf(false, TEXT("Cannot find the bit of a bit-field property"));
	}
} // namespace HostReflection
