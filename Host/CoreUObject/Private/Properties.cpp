/*
 * Implements reflected properties, which copy, compare, clear and convert to and from text a value
 * known only by its address. Constructing a property attaches it to its owner, and FProperty's
 * public methods then forward to virtual functions that each value type overrides where raw bytes
 * are not enough. Structs recurse: a struct property hands its value to UScriptStruct, which walks
 * its PropertyLink chain and calls back into each member's property. Text import passes a cursor
 * along, returning the position after the consumed text or null on failure. Reference collection
 * follows the same recursive walk.
 */
#include "UObject/UnrealType.h"

#include "ObjectRegistry.h"
#include "PropertyText.h"
#include "UObject/GCObject.h"
#include "UObject/Package.h"

#include <cstring>

DEFINE_LOG_CATEGORY(LogProperty);

using namespace HostPropertyText;

IMPLEMENT_FIELD(FProperty)
IMPLEMENT_FIELD(FNumericProperty)
IMPLEMENT_FIELD(FInt8Property)
IMPLEMENT_FIELD(FInt16Property)
IMPLEMENT_FIELD(FIntProperty)
IMPLEMENT_FIELD(FInt64Property)
IMPLEMENT_FIELD(FUInt16Property)
IMPLEMENT_FIELD(FUInt32Property)
IMPLEMENT_FIELD(FUInt64Property)
IMPLEMENT_FIELD(FFloatProperty)
IMPLEMENT_FIELD(FDoubleProperty)
IMPLEMENT_FIELD(FByteProperty)
IMPLEMENT_FIELD(FBoolProperty)
IMPLEMENT_FIELD(FStrProperty)
IMPLEMENT_FIELD(FNameProperty)
IMPLEMENT_FIELD(FTextProperty)
IMPLEMENT_FIELD(FEnumProperty)
IMPLEMENT_FIELD(FStructProperty)
IMPLEMENT_FIELD(FObjectPropertyBase)
IMPLEMENT_FIELD(FObjectProperty)
IMPLEMENT_FIELD(FClassProperty)
IMPLEMENT_FIELD(FWeakObjectProperty)
IMPLEMENT_FIELD(FSoftObjectProperty)
IMPLEMENT_FIELD(FSoftClassProperty)

FProperty::FProperty(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
    : FField(InClass, InOwner, InName, InObjectFlags)
{
	Init();
}

FProperty::FProperty(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags,
                     int32 InOffset, EPropertyFlags InFlags)
    : FField(InClass, InOwner, InName, InObjectFlags), PropertyFlags(InFlags), Offset_Internal(InOffset)
{
	Init();
}

// Runs inside the base constructor, so the owner receives a property whose derived members are not
// set up yet. An AddCppProperty override may store the pointer and query the field class, but must
// not use sizes or virtual functions of the derived type. A property with no owner stays
// unattached.
void FProperty::Init()
{
	const FFieldVariant& Owner = GetOwnerVariant();
	if (Owner.IsUObject())
	{
		UStruct* OwnerStruct = Owner.Get<UStruct>();
		checkf(OwnerStruct, TEXT("The owner of property %s is not a struct"), *GetName());
		OwnerStruct->AddCppProperty(this);
	}
	else if (FField* OwnerField = Owner.ToField())
	{
		OwnerField->AddCppProperty(this);
	}
}

// Compares the field class alone: two struct properties match here even if they describe different
// structs. A null Other gives false.
bool FProperty::SameType(const FProperty* Other) const
{
	return Other && GetClass() == Other->GetClass();
}

void FProperty::CopySingleValue(void* Dest, void const* Src) const
{
	// Copying a value onto itself is skipped, because memcpy on overlapping memory is undefined.
	// This method copies one element; CopyCompleteValue covers all ArrayDim elements of a static
	// array.
	if (Dest != Src)
	{
		CopyValuesInternal(Dest, Src, 1);
	}
}

void FProperty::CopyCompleteValue(void* Dest, void const* Src) const
{
	if (Dest != Src)
	{
		CopyValuesInternal(Dest, Src, ArrayDim);
	}
}

// B may be null, meaning there is nothing to compare with. Each override decides what that equals:
// the base treats it as different, while bool, enum and object properties treat it as false, zero
// or null.
bool FProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return IdenticalInternal(A, B, PortFlags);
}

bool FProperty::Identical_InContainer(const void* A, const void* B, int32 ArrayIndex, uint32 PortFlags) const
{
	// The offset is applied to B only when B is set; otherwise a null container would turn into a
	// small non-null address and defeat the null handling in IdenticalInternal.
	return Identical(ContainerPtrToValuePtr<void>(A, ArrayIndex),
	                 B ? ContainerPtrToValuePtr<void>(B, ArrayIndex) : nullptr, PortFlags);
}

bool FProperty::ExportText_Direct(FString& ValueStr, const void* Data, const void* Delta, UObject* Parent,
                                  int32 PortFlags, UObject* ExportRootScope) const
{
	ExportTextItem(ValueStr, Data, Delta, Parent, PortFlags, ExportRootScope);
	return true;
}

bool FProperty::ExportText_InContainer(int32 Index, FString& ValueStr, const void* Data, const void* Delta,
                                       UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Data and Delta are containers here, whereas ExportText_Direct takes the addresses of the
	// values themselves. As above, a null Delta has to stay null.
	return ExportText_Direct(ValueStr, ContainerPtrToValuePtr<void>(Data, Index),
	                         Delta ? ContainerPtrToValuePtr<void>(Delta, Index) : nullptr, Parent, PortFlags,
	                         ExportRootScope);
}

const TCHAR* FProperty::ImportText(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
                                   FOutputDevice* ErrorText) const
{
	// Passing null through lets a caller feed the result of one import into the next without
	// testing in between.
	if (!Buffer)
	{
		return nullptr;
	}
	return ImportText_Internal(Buffer, Data, PortFlags, OwnerObject, ErrorText);
}

void FProperty::InitializeValueInternal(void* Dest) const
{
	// Initialisation covers the whole static array, while ClearValueInternal below resets a single
	// element.
	std::memset(Dest, 0, (size_t)GetSize());
}

void FProperty::ClearValueInternal(void* Data) const
{
	std::memset(Data, 0, (size_t)ElementSize);
}

void FProperty::CopyValuesInternal(void* Dest, void const* Src, int32 Count) const
{
	// Valid only for values that can be copied as bytes. Types that own memory or share a byte
	// with neighbours need an override.
	std::memcpy(Dest, Src, (size_t)(ElementSize * Count));
}

bool FProperty::IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const
{
	// Compares raw bytes, so a type whose equal values may be stored differently has to override
	// this.
	return B && std::memcmp(A, B, (size_t)ElementSize) == 0;
}

// Byte (with an optional enum).
FString FByteProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	if (Enum)
	{
		return FString(TEXT("TEnumAsByte<")) + Enum->CppType() + TEXT(">");
	}
	return TEXT("uint8");
}

void FByteProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
                                   UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const uint8 Value = *(const uint8*)PropertyValue;
	// A value without an enumerator falls through to its number, which ImportEnumValue can read
	// back.
	if (Enum)
	{
		const FString Name = Enum->GetNameStringByValue(Value);
		if (!Name.IsEmpty())
		{
			ValueStr += Name;
			return;
		}
	}
	ValueStr += HostReflection::NumberToString(Value);
}

namespace
{
	// Reads an enumerator ("Maps", "EType::Maps") or a number into Value.
	const TCHAR* ImportEnumValue(const UEnum* Enum, const TCHAR* Buffer, int64& Value)
	{
		FString Word;
		const TCHAR* End = ReadWord(Buffer, Word);
		// An empty word may mean that the token is quoted, so the quoted form is tried next.
		// Anything else that yields no word is an error.
		if (Word.IsEmpty())
		{
			if (*SkipSpaces(Buffer) == '"')
			{
				End = ReadQuoted(SkipSpaces(Buffer), Word);
				if (!End)
				{
					return nullptr;
				}
			}
			else
			{
				return nullptr;
			}
		}
		if (Enum)
		{
			// Names are tried before numbers. A number is accepted even if no enumerator has that
			// value.
			const int32 Index = Enum->GetIndexByNameString(Word);
			if (Index != INDEX_NONE)
			{
				Value = Enum->GetValueByIndex(Index);
				return End;
			}
		}
		// The number is parsed from Word, a separate copy, so AfterNumber does not point into
		// Buffer and cannot be returned. It serves to check that nothing follows the digits: 12 is
		// accepted, 12abc is not.
		const TCHAR* AfterNumber = HostReflection::ImportNumber(*Word, Value);
		if (!AfterNumber || *SkipSpaces(AfterNumber))
		{
			return nullptr;
		}
		return End;
	}
} // namespace

const TCHAR* FByteProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
                                                FOutputDevice* ErrorText) const
{
	int64 Value = 0;
	const TCHAR* End = ImportEnumValue(Enum, Buffer, Value);
	// Data is written only after a successful parse, so a failed import keeps the previous value.
	if (End)
	{
		*(uint8*)Data = (uint8)Value;
	}
	return End;
}

// Bool.
FBoolProperty::FBoolProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
    : FProperty(StaticClass(), InOwner, InName, InObjectFlags)
{
	SetBoolSize(sizeof(bool), true);
}

FBoolProperty::FBoolProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
                             EPropertyFlags InFlags, uint32 InBitMask, uint32 InElementSize, bool bIsNativeBool)
    : FProperty(StaticClass(), InOwner, InName, InObjectFlags, InOffset, InFlags)
{
	SetBoolSize(InElementSize, bIsNativeBool, InBitMask);
}

// Sets the sizes and masks used to reach the value. A native bool occupies its storage alone, so
// its field mask covers the whole byte; a bit field's masks select just its own bit.
void FBoolProperty::SetBoolSize(const uint32 InSize, const bool bIsNativeBool, const uint32 InBitMask)
{
	if (bIsNativeBool)
	{
		FieldSize = (uint8)InSize;
		ElementSize = (int32)InSize;
		ByteOffset = 0;
		ByteMask = 1;
		FieldMask = 0xff;
		return;
	}
	// Bit fields are described by the byte that holds the bit (the generated code gives its offset).
	const uint32 Mask = InBitMask ? InBitMask : 1;
	// Reduces the mask to one byte and counts the bytes skipped. For 0x400, one shift leaves 0x4,
	// so ByteOffset is 1 and both masks are 4. For 0x10000, two shifts give offset 2 and mask 1.
	uint32 Byte = 0;
	uint32 Shifted = Mask;
	while (Shifted > 0xff)
	{
		Shifted >>= 8;
		++Byte;
	}
	FieldSize = (uint8)InSize;
	ElementSize = (int32)InSize;
	ByteOffset = (uint8)Byte;
	ByteMask = (uint8)Shifted;
	FieldMask = (uint8)Shifted;
}

FString FBoolProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return IsNativeBool() ? FString(TEXT("bool")) : FString(TEXT("uint8"));
}

void FBoolProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
                                   UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += GetPropertyValue(PropertyValue) ? TEXT("True") : TEXT("False");
}

const TCHAR* FBoolProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
                                                FOutputDevice* ErrorText) const
{
	FString Word;
	const TCHAR* End = ReadWord(Buffer, Word);
	// The whole word has to match, so Truest is rejected. An unrecognised or empty word returns
	// null and leaves Data as it was.
	if (Word.Equals(TEXT("True"), ESearchCase::IgnoreCase) || Word.Equals(TEXT("Yes"), ESearchCase::IgnoreCase) ||
	    Word.Equals(TEXT("On"), ESearchCase::IgnoreCase) || Word == TEXT("1"))
	{
		SetPropertyValue(Data, true);
		return End;
	}
	if (Word.Equals(TEXT("False"), ESearchCase::IgnoreCase) || Word.Equals(TEXT("No"), ESearchCase::IgnoreCase) ||
	    Word.Equals(TEXT("Off"), ESearchCase::IgnoreCase) || Word == TEXT("0"))
	{
		SetPropertyValue(Data, false);
		return End;
	}
	return nullptr;
}

void FBoolProperty::InitializeValueInternal(void* Dest) const
{
	// Goes through SetPropertyValue instead of clearing memory, because a bit field can share its
	// byte with other flags that must survive.
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		SetPropertyValue((uint8*)Dest + Index * ElementSize, false);
	}
}

void FBoolProperty::ClearValueInternal(void* Data) const
{
	SetPropertyValue(Data, false);
}

void FBoolProperty::CopyValuesInternal(void* Dest, void const* Src, int32 Count) const
{
	// Copies element by element for the same reason: a memcpy would also overwrite the
	// neighbouring bits in Dest.
	for (int32 Index = 0; Index < Count; ++Index)
	{
		SetPropertyValue((uint8*)Dest + Index * ElementSize, GetPropertyValue((const uint8*)Src + Index * ElementSize));
	}
}

bool FBoolProperty::IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const
{
	// A missing B counts as false, so an unset flag is identical to having nothing to compare
	// with.
	return GetPropertyValue(A) == (B ? GetPropertyValue(B) : false);
}

// Strings, names, texts.
void FStrProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
                                  UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FString& Value = *(const FString*)PropertyValue;
	// Quoting keeps commas and brackets inside the string from being taken for struct syntax.
	// UScriptStruct::ExportText sets the flag for every member.
	ValueStr += (PortFlags & PPF_Delimited) ? Quote(Value) : Value;
}

const TCHAR* FStrProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
                                               FOutputDevice* ErrorText) const
{
	FString Value;
	// Reads with the same flag that governs export, so both sides agree on quoting. The result
	// goes to a local first, so a failure leaves Data intact.
	const TCHAR* End = ReadValue(Buffer, Value, (PortFlags & PPF_Delimited) != 0);
	if (End)
	{
		*(FString*)Data = Value;
	}
	return End;
}

void FNameProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
                                   UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FString Value = ((const FName*)PropertyValue)->ToString();
	ValueStr += (PortFlags & PPF_Delimited) ? Quote(Value) : Value;
}

const TCHAR* FNameProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
                                                FOutputDevice* ErrorText) const
{
	FString Value;
	const TCHAR* End = ReadValue(Buffer, Value, (PortFlags & PPF_Delimited) != 0);
	// Empty text becomes the default FName, which is None.
	if (End)
	{
		*(FName*)Data = Value.IsEmpty() ? FName() : FName(*Value);
	}
	return End;
}

void FTextProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
                                   UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Only the display string is exported; a localisation key is not part of the text, and import
	// builds a plain text from the string.
	const FString& Value = ((const FText*)PropertyValue)->ToString();
	ValueStr += (PortFlags & PPF_Delimited) ? Quote(Value) : Value;
}

const TCHAR* FTextProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
                                                FOutputDevice* ErrorText) const
{
	FString Value;
	const TCHAR* End = ReadValue(Buffer, Value, (PortFlags & PPF_Delimited) != 0);
	if (End)
	{
		*(FText*)Data = FText::FromString(Value);
	}
	return End;
}

bool FTextProperty::IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const
{
	// Compares the display strings with case taken into account, which the == operator of FString
	// would ignore. Comparing bytes would not do, since equal texts can sit in separate storage.
	return B && ((const FText*)A)->ToString().Equals(((const FText*)B)->ToString(), ESearchCase::CaseSensitive);
}

// Enum.
FEnumProperty::FEnumProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, UEnum* InEnum)
    : FProperty(StaticClass(), InOwner, InName, InObjectFlags), Enum(InEnum)
{
}

// UnderlyingProp is not a parameter: it arrives later, when a numeric property is constructed with
// this one as its owner and Init calls AddCppProperty.
FEnumProperty::FEnumProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
                             EPropertyFlags InFlags, UEnum* InEnum)
    : FProperty(StaticClass(), InOwner, InName, InObjectFlags, InOffset, InFlags), Enum(InEnum)
{
}

FEnumProperty::~FEnumProperty()
{
	// The enum property owns its underlying property; deleting null is harmless if none was
	// attached.
	delete UnderlyingProp;
}

void FEnumProperty::AddCppProperty(FProperty* Property)
{
	// One underlying property at most; a second one would replace the first, which would then
	// never be deleted.
	checkf(!UnderlyingProp, TEXT("Enum property %s already has an underlying property"), *GetName());
	// IsA can be used this early because the field class was already passed to the FField
	// constructor. The cast below goes through void and keeps the address, so FProperty has to sit
	// at the very start of FNumericProperty.
	checkf(Property->IsA(FNumericProperty::StaticClass()), TEXT("The underlying property of %s must be numeric"),
	       *GetName());
	// Called while the underlying property is still being constructed: no checked downcast, and its
	// size is taken when the owner is linked.
	UnderlyingProp = reinterpret_cast<FNumericProperty*>(static_cast<void*>(Property));
}

int32 FEnumProperty::GetMinAlignment() const
{
	// Falls back to 1 until an underlying property is attached. The value methods below have no
	// such fallback and need it in place.
	return UnderlyingProp ? UnderlyingProp->GetMinAlignment() : 1;
}

FString FEnumProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return Enum ? Enum->CppType() : FString(TEXT("uint8"));
}

void FEnumProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
                                   UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Reading through the underlying property handles the storage width, so one lookup serves
	// enums of every size. A value without a name is written as a number.
	const int64 Value = UnderlyingProp->GetSignedIntPropertyValue(PropertyValue);
	const FString Name = Enum ? Enum->GetNameStringByValue(Value) : FString();
	ValueStr += Name.IsEmpty() ? HostReflection::NumberToString(Value) : Name;
}

const TCHAR* FEnumProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
                                                FOutputDevice* ErrorText) const
{
	int64 Value = 0;
	const TCHAR* End = ImportEnumValue(Enum, Buffer, Value);
	if (End)
	{
		UnderlyingProp->SetIntPropertyValue(Data, Value);
	}
	return End;
}

void FEnumProperty::CopyValuesInternal(void* Dest, void const* Src, int32 Count) const
{
	// ElementSize must already hold the underlying type's size, which the constructors above do
	// not set.
	std::memcpy(Dest, Src, (size_t)(ElementSize * Count));
}

bool FEnumProperty::IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const
{
	// A missing B counts as zero, unlike the byte comparison in the base class.
	return UnderlyingProp->GetSignedIntPropertyValue(A) == (B ? UnderlyingProp->GetSignedIntPropertyValue(B) : 0);
}

// Struct.
FStructProperty::FStructProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags,
                                 UScriptStruct* InStruct)
    : FProperty(StaticClass(), InOwner, InName, InObjectFlags), Struct(InStruct)
{
	// The size is read once, at construction, so the struct's layout has to be final before a
	// property of its type is created.
	ElementSize = Struct ? Struct->GetStructureSize() : 0;
}

FStructProperty::FStructProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
                                 EPropertyFlags InFlags, UScriptStruct* InStruct)
    : FProperty(StaticClass(), InOwner, InName, InObjectFlags, InOffset, InFlags), Struct(InStruct)
{
	ElementSize = Struct ? Struct->GetStructureSize() : 0;
}

int32 FStructProperty::GetMinAlignment() const
{
	return Struct ? Struct->GetMinAlignment() : 1;
}

FString FStructProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	// Adds the usual F prefix, so a struct named Vector gives FVector.
	return Struct ? FString(TEXT("F")) + Struct->GetName() : FString();
}

void FStructProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
                                     UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// A null Struct is tolerated by the constructors and type queries, but the methods that handle
	// values dereference it and require it to be set.
	Struct->ExportText(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
}

const TCHAR* FStructProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags,
                                                  UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	return Struct->ImportText(Buffer, Data, OwnerObject, PortFlags, ErrorText, GetName());
}

bool FStructProperty::ContainsObjectReference() const
{
	// Nested structs are covered because their own property runs this same search. The recursion
	// ends because a struct cannot contain itself by value.
	for (FProperty* Property = Struct ? Struct->PropertyLink : nullptr; Property; Property = Property->PropertyLinkNext)
	{
		if (Property->ContainsObjectReference())
		{
			return true;
		}
	}
	return false;
}

void FStructProperty::CollectReferences(void* Value, FReferenceCollector& Collector) const
{
	// Hands the nested struct back to AddPropertyReferences at the end of the file, which calls
	// CollectReferences on its members in turn.
	Collector.AddPropertyReferences(Struct, Value);
}

void FStructProperty::InitializeValueInternal(void* Dest) const
{
	// Initialises all ArrayDim elements in one call, as destruction does below, so callers must
	// not repeat it per element. Clearing handles one element and copying handles Count.
	Struct->InitializeStruct(Dest, ArrayDim);
}

void FStructProperty::DestroyValueInternal(void* Dest) const
{
	Struct->DestroyStruct(Dest, ArrayDim);
}

void FStructProperty::ClearValueInternal(void* Data) const
{
	Struct->ClearScriptStruct(Data, 1);
}

void FStructProperty::CopyValuesInternal(void* Dest, void const* Src, int32 Count) const
{
	Struct->CopyScriptStruct(Dest, Src, Count);
}

bool FStructProperty::IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const
{
	// A missing B is never identical, even when the struct at A holds only default values.
	return B && Struct->CompareScriptStruct(A, B, PortFlags);
}

void UScriptStruct::ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject,
                               int32 PortFlags, UObject* ExportRootScope, bool bAllowNativeOverride) const
{
	// A native exporter that returns false hands over to the generic form below. ImportText
	// differs: once a native importer exists, its failure is final.
	if (bAllowNativeOverride && CppStructOps && CppStructOps->HasExportTextItem() &&
	    CppStructOps->ExportTextItem(ValueStr, Value, Defaults, OwnerObject, PortFlags, ExportRootScope))
	{
		return;
	}
	ValueStr += TEXT("(");
	bool bFirst = true;
	for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		// Each array element becomes an entry of its own: a member X and a two-element Slots give
		// (X=1,Slots(0)=5,Slots(1)=6). The index is left out for single values.
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			if (!bFirst)
			{
				ValueStr += TEXT(",");
			}
			bFirst = false;
			ValueStr += Property->GetName();
			if (Property->ArrayDim > 1)
			{
				ValueStr += FString::Printf(TEXT("(%d)"), Index);
			}
			ValueStr += TEXT("=");
			// No default is passed on, so members are written whether or not they differ from
			// Defaults. The delimited flag is forced because nested strings need quotes even when
			// the outer call did not ask for them.
			Property->ExportTextItem(ValueStr, Property->ContainerPtrToValuePtr<void>(Value, Index), nullptr,
			                         OwnerObject, PortFlags | PPF_Delimited, ExportRootScope);
		}
	}
	ValueStr += TEXT(")");
}

const TCHAR* UScriptStruct::ImportText(const TCHAR* Buffer, void* Value, UObject* OwnerObject, int32 PortFlags,
                                       FOutputDevice* ErrorText, const FString& StructName,
                                       bool bAllowNativeOverride) const
{
	if (bAllowNativeOverride && CppStructOps && CppStructOps->HasImportTextItem())
	{
		// The importer advances the pointer it is given, so it works on a copy whose final
		// position is returned.
		const TCHAR* Cursor = Buffer;
		if (CppStructOps->ImportTextItem(Cursor, Value, PortFlags, OwnerObject, ErrorText))
		{
			return Cursor;
		}
		return nullptr;
	}
	Buffer = SkipSpaces(Buffer);
	if (*Buffer != '(')
	{
		return nullptr;
	}
	++Buffer;
	for (;;)
	{
		Buffer = SkipSpaces(Buffer);
		// Tested at the top of each round, so both an empty () and a comma before the closing
		// bracket are accepted.
		if (*Buffer == ')')
		{
			return Buffer + 1;
		}
		FString Name;
		// Also stops at an opening bracket, which begins an array index: Slots(1)=6 gives the name
		// Slots and index 1. If the text ends early, the missing equals sign is caught below.
		while (*Buffer && *Buffer != '=' && *Buffer != '(' && *Buffer != ',' && *Buffer != ')')
		{
			Name.AppendChar(*Buffer++);
		}
		Name.TrimStartAndEndInline();
		int32 ArrayIndex = 0;
		if (*Buffer == '(')
		{
			const TCHAR* AfterIndex = HostReflection::ImportNumber(Buffer + 1, ArrayIndex);
			if (!AfterIndex || *SkipSpaces(AfterIndex) != ')')
			{
				return nullptr;
			}
			Buffer = SkipSpaces(AfterIndex) + 1;
		}
		Buffer = SkipSpaces(Buffer);
		if (*Buffer != '=')
		{
			return nullptr;
		}
		++Buffer;
		// FNAME_Find looks up an existing name without creating one, so unknown members in the
		// text do not add entries to the name table.
		FProperty* Property = FindPropertyByName(FName(*Name, FNAME_Find));
		// An index outside the array is handled like an unknown member: its value is read past,
		// not stored.
		if (!Property || ArrayIndex < 0 || ArrayIndex >= Property->ArrayDim)
		{
			// Unknown members are skipped.
			FString Skipped;
			Buffer = ReadValue(Buffer, Skipped, true);
			if (!Buffer)
			{
				return nullptr;
			}
		}
		else
		{
			// Writes straight into Value. If a later member fails, those already read keep their
			// new values, so callers should not use the struct as if it were unchanged.
			Buffer = Property->ImportText(SkipSpaces(Buffer), Property->ContainerPtrToValuePtr<void>(Value, ArrayIndex),
			                              PortFlags | PPF_Delimited, OwnerObject, ErrorText);
			if (!Buffer)
			{
				return nullptr;
			}
		}
		// A value must be followed by a comma or the closing bracket. The bracket is left in place
		// here and consumed at the top of the next round.
		Buffer = SkipSpaces(Buffer);
		if (*Buffer == ',')
		{
			++Buffer;
		}
		else if (*Buffer != ')')
		{
			return nullptr;
		}
	}
}

// Object references.
namespace
{
	// Null is written as None, which ImportObjectReference reads back as null.
	FString ObjectText(const UObject* Object)
	{
		return Object ? Object->GetPathName() : FString(TEXT("None"));
	}

	// Reads "None", "Path" or "Class'Path'" and finds (or loads) the object.
	const TCHAR* ImportObjectReference(const TCHAR* Buffer, UClass* RequiredClass, UObject*& OutObject, bool bLoad)
	{
		FString Text;
		Buffer = SkipSpaces(Buffer);
		const TCHAR* End = nullptr;
		if (*Buffer == '"')
		{
			End = ReadQuoted(Buffer, Text);
		}
		else
		{
			End = ReadWord(Buffer, Text);
		}
		if (!End || Text.IsEmpty())
		{
			return nullptr;
		}
		int32 Quote = INDEX_NONE;
		// Strips the class prefix. Map'/Game/A.A' has 14 characters with the first quote at 3, so
		// Mid(4, 9) gives /Game/A.A. The prefix is not compared with RequiredClass.
		if (Text.FindChar('\'', Quote) && Text.EndsWith(TEXT("'")))
		{
			Text = Text.Mid(Quote + 1, Text.Len() - Quote - 2);
		}
		// None is a successful result with a null object; a null return value is what signals
		// failure.
		if (Text.Equals(TEXT("None"), ESearchCase::IgnoreCase))
		{
			OutObject = nullptr;
			return End;
		}
		UClass* LookupClass = RequiredClass ? RequiredClass : UObject::StaticClass();
		// Looks among objects in memory before loading anything. The false argument allows
		// instances of subclasses of LookupClass.
		UObject* Found = StaticFindObject(LookupClass, nullptr, *Text, false);
		if (!Found && bLoad)
		{
			Found = StaticLoadObject(LookupClass, nullptr, *Text, nullptr, LOAD_NoWarn);
		}
		// An object that cannot be found fails the import, which also fails the import of an
		// enclosing struct. OutObject is left untouched.
		if (!Found)
		{
			UE_LOG(LogProperty, Warning, TEXT("Cannot find object '%s' of class %s"), *Text, *LookupClass->GetName());
			return nullptr;
		}
		OutObject = Found;
		return End;
	}
} // namespace

void FObjectPropertyBase::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
                                         UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Reads through GetObjectPropertyValue instead of casting the memory, so subclasses that store
	// their reference differently can share this code.
	const FString Text = ObjectText(GetObjectPropertyValue(PropertyValue));
	ValueStr += (PortFlags & PPF_Delimited) ? Quote(Text) : Text;
}

const TCHAR* FObjectPropertyBase::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags,
                                                      UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	UObject* Object = nullptr;
	// The last argument permits loading, so importing text can bring a package into memory.
	const TCHAR* End = ImportObjectReference(Buffer, PropertyClass, Object, true);
	if (End)
	{
		SetObjectPropertyValue(Data, Object);
	}
	return End;
}

bool FObjectPropertyBase::IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const
{
	// Compares which object is referenced, not its contents. A missing B equals a null reference.
	return GetObjectPropertyValue(A) == (B ? GetObjectPropertyValue(B) : nullptr);
}

FString FObjectProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	// The prefix comes from the class, so Actor gives AActor* and not UActor*.
	return (PropertyClass ? PropertyClass->GetPrefixCPP() + PropertyClass->GetName() : FString(TEXT("UObject"))) +
	       TEXT("*");
}

void FObjectProperty::CollectReferences(void* Value, FReferenceCollector& Collector) const
{
	// Passes the pointer slot itself rather than a copy, so the collector can change the stored
	// reference.
	Collector.AddReferencedObject(*(UObject**)Value, nullptr, this);
}

FClassProperty::FClassProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags,
                               UClass* InMetaClass)
    : FObjectProperty(InOwner, InName, InObjectFlags, UClass::StaticClass()), MetaClass(InMetaClass)
{
	// The base constructor takes no field class, so the right one is set afterwards; SameType
	// relies on it. During Init the owner still sees the base class. The value is itself a class
	// object, hence UClass as the property class, with MetaClass stored beside it.
	SetClassPrivate(StaticClass());
}

FClassProperty::FClassProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
                               EPropertyFlags InFlags, UClass* InMetaClass)
    : FObjectProperty(InOwner, InName, InObjectFlags, InOffset, InFlags, UClass::StaticClass()), MetaClass(InMetaClass)
{
	SetClassPrivate(StaticClass());
}

FString FClassProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	// Returns the template's bare name, without its argument, and leaves ExtendedTypeText
	// untouched. The weak and soft variants do the same.
	return TEXT("TSubclassOf");
}

FString FWeakObjectProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return TEXT("TWeakObjectPtr");
}

FString FSoftObjectProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return TEXT("TSoftObjectPtr");
}

void FSoftObjectProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
                                         UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Works from the stored path and never resolves it, so the target need not be loaded and its
	// path is kept even if it is not.
	const FSoftObjectPath& Path = ((const FSoftObjectPtr*)PropertyValue)->ToSoftObjectPath();
	const FString Text = Path.IsNull() ? FString(TEXT("None")) : Path.ToString();
	ValueStr += (PortFlags & PPF_Delimited) ? Quote(Text) : Text;
}

const TCHAR* FSoftObjectProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags,
                                                      UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FSoftObjectPath Path;
	const TCHAR* Cursor = Buffer;
	// Unlike the import for other object properties, this stores a path and does not look up an
	// object here. Cursor is advanced by the call, and Data changes only on success.
	if (!Path.ImportTextItem(Cursor, PortFlags, OwnerObject, ErrorText))
	{
		return nullptr;
	}
	*(FSoftObjectPtr*)Data = Path;
	return Cursor;
}

bool FSoftObjectProperty::IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const
{
	// A missing B equals a null soft pointer.
	return B ? *(const FSoftObjectPtr*)A == *(const FSoftObjectPtr*)B : ((const FSoftObjectPtr*)A)->IsNull();
}

FSoftClassProperty::FSoftClassProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags,
                                       int32 InOffset, EPropertyFlags InFlags, UClass* InMetaClass)
    : FSoftObjectProperty(InOwner, InName, InObjectFlags, InOffset, InFlags, UClass::StaticClass()),
      MetaClass(InMetaClass)
{
	// Replaces the field class left by the base constructor, as FClassProperty does.
	SetClassPrivate(StaticClass());
}

FString FSoftClassProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return TEXT("TSoftClassPtr");
}

void FReferenceCollector::AddPropertyReferences(const UStruct* Struct, void* StructValue,
                                                const UObject* ReferencingObject)
{
	for (FProperty* Property = Struct ? Struct->PropertyLink : nullptr; Property; Property = Property->PropertyLinkNext)
	{
		// Skips members that hold no references, so plain data costs only this test. A null Struct
		// ends the loop at once.
		if (!Property->ContainsObjectReference())
		{
			continue;
		}
		// CollectReferences handles a single value, so each element of a static array is passed
		// separately.
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			Property->CollectReferences(Property->ContainerPtrToValuePtr<void>(StructValue, Index), *this);
		}
	}
}
