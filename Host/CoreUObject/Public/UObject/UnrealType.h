// Stands in for the engine's UObject/UnrealType.h: the FProperty family (reflected members and their values), container
// helpers, field iteration and the property-changed event. Text values (ExportTextItem/ImportText) follow the engine's
// text format: numbers, True/False, enum names, quoted strings, "(A=...,B=...)" structs, "(x,y)" arrays and sets,
// object paths or None.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Class.h"
#include "UObject/Field.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/PropertyPortFlags.h"

#include <type_traits>

// Describes the values inside objects and structs at run time, so that code without the C++ type
// can find, copy, compare, print and parse them. A property turns a container address into a value
// address from its offset; the public value functions on FProperty then hand over to protected
// virtual hooks that each kind of property fills in. Arrays and sets are reached through tables of
// plain functions made per container type, which the two script helpers call. TFieldIterator walks
// the fields a struct declares and then its super structs, and the lookups by name are built on
// it. The change events at the end tell which property an edit touched and how.
class FReferenceCollector;
class FOutputDevice;

COREUOBJECT_API DECLARE_LOG_CATEGORY_EXTERN(LogProperty, Log, All);

// A reflected member of a struct or class: where its value lives (offset, size), its flags and metadata,
// and the operations on its value.
class COREUOBJECT_API FProperty : public FField
{
	DECLARE_FIELD(FProperty, FField, CASTCLASS_FProperty)

public:
	// A property of a struct built at run time; StaticLink gives it its offset.
	FProperty(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags);
	// A property of a native type at a known offset.
	FProperty(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags,
	          int32 InOffset, EPropertyFlags InFlags);

	// Number of elements in a fixed C-style member array, 1 for an ordinary member. A float[3] has
	// ArrayDim 3 and ElementSize 4, so GetSize() gives 12. A TArray member is one element here;
	// its own length is part of the value.
	int32 ArrayDim = 1;
	// Bytes of one element, and the stride between the elements of a fixed array. It is 0 until a
	// derived constructor fills it in, and while it is 0 each ArrayIndex resolves to the same
	// address.
	int32 ElementSize = 0;
	EPropertyFlags PropertyFlags = CPF_None;
	uint16 RepIndex = 0;
	FName RepNotifyFunc;
	// The next property of the struct's PropertyLink chain (own properties, then the super struct's).
	FProperty* PropertyLinkNext = nullptr;

	// The offset getters down to GetOffset_ReplaceWith_ContainerPtrToValuePtr return the same
	// number, the byte distance from the start of the container to element 0. The suffix only
	// tells the reader what the caller wants it for.
	FORCEINLINE int32 GetOffset_ForInternal() const { return Offset_Internal; }
	FORCEINLINE int32 GetOffset_ForDebug() const { return Offset_Internal; }
	FORCEINLINE int32 GetOffset_ForUFunction() const { return Offset_Internal; }
	FORCEINLINE int32 GetOffset_ForGC() const { return Offset_Internal; }
	FORCEINLINE int32 GetOffset_ReplaceWith_ContainerPtrToValuePtr() const { return Offset_Internal; }
	FORCEINLINE int32 GetSize() const { return ArrayDim * ElementSize; }
	// Alignment for callers that lay out storage. A kind whose value needs more than byte
	// alignment must override it, as the kinds below do.
	virtual int32 GetMinAlignment() const { return 1; }

	FORCEINLINE EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
	// Adds flags and leaves those already set in place, so it cannot be used to replace the whole
	// set; call ClearPropertyFlags first for that.
	FORCEINLINE void SetPropertyFlags(EPropertyFlags NewFlags)
	{
		PropertyFlags = EPropertyFlags(PropertyFlags | NewFlags);
	}
	FORCEINLINE void ClearPropertyFlags(EPropertyFlags NewFlags)
	{
		PropertyFlags = EPropertyFlags(PropertyFlags & ~NewFlags);
	}
	// CPF_AllFlags as the argument is a special case that means "no filter": the answer is then
	// true even for a property that has no flag at all. An argument of 0 gives false.
	FORCEINLINE bool HasAnyPropertyFlags(uint64 FlagsToCheck) const
	{
		return (PropertyFlags & FlagsToCheck) != 0 || FlagsToCheck == CPF_AllFlags;
	}
	// Every requested bit must be present. An argument of 0 asks for nothing and therefore gives
	// true, the opposite of HasAnyPropertyFlags(0).
	FORCEINLINE bool HasAllPropertyFlags(uint64 FlagsToCheck) const
	{
		return (PropertyFlags & FlagsToCheck) == FlagsToCheck;
	}

	template <typename ValueType = void>
	FORCEINLINE ValueType* ContainerPtrToValuePtr(void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		// The sum is done on bytes, so the offset and the stride are not scaled by ValueType. With
		// offset 16 and ElementSize 4, index 2 gives 16 + 4 * 2 = 24 bytes past the container. The
		// index is not compared with ArrayDim and the container is not tested for null; both are
		// up to the caller.
		return (ValueType*)((uint8*)ContainerPtr + Offset_Internal + ElementSize * ArrayIndex);
	}
	// Same arithmetic for a read-only container; the result keeps the const, so a value reached
	// this way cannot be written without a cast.
	template <typename ValueType = void>
	FORCEINLINE const ValueType* ContainerPtrToValuePtr(const void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		return (const ValueType*)((const uint8*)ContainerPtr + Offset_Internal + ElementSize * ArrayIndex);
	}
	template <typename ValueType = void>
	FORCEINLINE ValueType* ContainerPtrToValuePtrForDefaults(UStruct* ContainerClass, void* ContainerPtr,
	                                                         int32 ArrayIndex = 0) const
	{
		return ContainerPtrToValuePtr<ValueType>(ContainerPtr, ArrayIndex);
	}

	// The C++ type ("float", "FString", "TArray", "FVector" ...); ExtendedTypeText receives "<FString>" for containers.
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const = 0;
	virtual FString GetCPPMacroType(FString& ExtendedTypeText) const { return GetCPPType(&ExtendedTypeText); }
	bool SameType(const FProperty* Other) const;

	// Value operations on one element (Dest, Src point at the value, not the container).
	void InitializeValue(void* Dest) const { InitializeValueInternal(Dest); }
	// Passes the address of element 0, because an implementation such as the one in TProperty goes
	// on from there over all ArrayDim elements. The storage must not hold a constructed value yet.
	void InitializeValue_InContainer(void* Dest) const { InitializeValueInternal(ContainerPtrToValuePtr<void>(Dest)); }
	void DestroyValue(void* Dest) const { DestroyValueInternal(Dest); }
	// The counterpart of InitializeValue_InContainer. Afterwards the bytes are raw storage again
	// and must be initialised before they are assigned to or read.
	void DestroyValue_InContainer(void* Dest) const { DestroyValueInternal(ContainerPtrToValuePtr<void>(Dest)); }
	void ClearValue(void* Data) const { ClearValueInternal(Data); }
	// Clearing resets a value that stays constructed, unlike destroying it. In TProperty it
	// touches only the addressed element, so a fixed array of three needs a call for each of the
	// indices 0, 1 and 2.
	void ClearValue_InContainer(void* Data, int32 ArrayIndex = 0) const
	{
		ClearValueInternal(ContainerPtrToValuePtr<void>(Data, ArrayIndex));
	}
	void CopySingleValue(void* Dest, void const* Src) const;
	void CopyCompleteValue(void* Dest, void const* Src) const;
	// The one offset of this property is applied to both pointers, so Dest and Src must be
	// containers of the same layout, with this property's owner at their start.
	void CopyCompleteValue_InContainer(void* Dest, void const* Src) const
	{
		CopyCompleteValue(ContainerPtrToValuePtr<void>(Dest), ContainerPtrToValuePtr<void>(Src));
	}
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const;
	bool Identical_InContainer(const void* A, const void* B, int32 ArrayIndex = 0, uint32 PortFlags = 0) const;

	// Appends the text form of one element to ValueStr.
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	                            int32 PortFlags, UObject* ExportRootScope = nullptr) const = 0;
	bool ExportText_Direct(FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags,
	                       UObject* ExportRootScope = nullptr) const;
	bool ExportText_InContainer(int32 Index, FString& ValueStr, const void* Data, const void* Delta, UObject* Parent,
	                            int32 PortFlags, UObject* ExportRootScope = nullptr) const;
	// Reads one element from its text form into Data; returns the text after it, null on failure.
	const TCHAR* ImportText(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
	                        FOutputDevice* ErrorText = nullptr) const;

	bool IsEditorOnlyProperty() const { return HasAnyPropertyFlags(CPF_EditorOnly); }
	// True when values of this property hold object references that garbage collection follows.
	virtual bool ContainsObjectReference() const { return false; }
	// Reports the objects referenced by one element (Value points at it); references to objects that
	// are being destroyed are cleared.
	virtual void CollectReferences(void* Value, FReferenceCollector& Collector) const {}
	// True when the value's bytes are all zero once initialised (no construction needed).
	virtual bool HasZeroConstructor() const { return true; }
	// Goes together with DestroyValueInternal, whose default does nothing. A kind whose values own
	// resources has to override both, or callers that ask here first will skip the cleanup.
	virtual bool HasDestructor() const { return false; }

	// Offset of a property of a struct built at run time.
	void SetOffset_Internal(int32 NewOffset) { Offset_Internal = NewOffset; }
	// Chains of the owning struct built by StaticLink.
	FProperty* DestructorLinkNext = nullptr;

protected:
	// The parser of one kind of property. It follows the contract of ImportText: the returned
	// pointer is where the next parser goes on, and null means failure, which is how nested struct
	// and array text can be read piece by piece.
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
	                                         FOutputDevice* ErrorText) const = 0;
	virtual void InitializeValueInternal(void* Dest) const;
	virtual void DestroyValueInternal(void* Dest) const {}
	virtual void ClearValueInternal(void* Data) const;
	// Count is a number of elements, not of bytes, so the same hook can serve one element or a
	// whole fixed array.
	virtual void CopyValuesInternal(void* Dest, void const* Src, int32 Count) const;
	// Compares one element. The TProperty version accepts a null B and then compares A with the
	// type's default value, so an override should be ready for null as well.
	virtual bool IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const;

private:
	void Init();
	int32 Offset_Internal = 0;
};

// A property whose value is a plain C++ value of type InTCppType.
template <typename InTCppType, typename TInPropertyBaseClass> class TProperty : public TInPropertyBaseClass
{
public:
	// The exact C++ type behind the void pointers. The functions below cast to it without a test,
	// so an address that holds another type gives undefined behaviour.
	typedef InTCppType TCppType;
	typedef TInPropertyBaseClass Super;

	// ElementSize is set in the body because it is a member of FProperty, which the base
	// constructors have already finished building. The "this->" is required: the base depends on a
	// template parameter, and the bare name would not be looked up in it.
	TProperty(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
	    : Super(InClass, InOwner, InName, InObjectFlags)
	{
		this->ElementSize = sizeof(TCppType);
	}
	TProperty(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags,
	          int32 InOffset, EPropertyFlags InFlags)
	    : Super(InClass, InOwner, InName, InObjectFlags, InOffset, InFlags)
	{
		this->ElementSize = sizeof(TCppType);
	}

	int32 GetMinAlignment() const override { return alignof(TCppType); }
	// True for types such as int32 or a raw pointer, where zeroed memory already is the default
	// value. A type with its own constructor, such as FString, gives false, and its storage has to
	// go through InitializeValue.
	bool HasZeroConstructor() const override { return std::is_trivially_default_constructible_v<TCppType>; }
	// False for plain numbers and pointers, whose storage can be dropped without running a
	// destructor.
	bool HasDestructor() const override { return !std::is_trivially_destructible_v<TCppType>; }

	// The static accessors take the address of the value itself and add no offset. Use the
	// _InContainer versions below when all you have is the object or struct.
	static FORCEINLINE TCppType const* GetPropertyValuePtr(void const* A) { return (TCppType const*)A; }
	static FORCEINLINE TCppType* GetPropertyValuePtr(void* A) { return (TCppType*)A; }
	static FORCEINLINE TCppType const& GetPropertyValue(void const* A) { return *GetPropertyValuePtr(A); }
	static FORCEINLINE TCppType GetDefaultPropertyValue() { return TCppType(); }
	// This is an assignment, so a live value must already be at A. On raw storage, a type such as
	// FString would try to release whatever the stray bytes point at.
	static FORCEINLINE void SetPropertyValue(void* A, TCppType const& Value) { *GetPropertyValuePtr(A) = Value; }
	FORCEINLINE TCppType const* GetPropertyValuePtr_InContainer(void const* A, int32 ArrayIndex = 0) const
	{
		// The word "template" is needed because the base is a dependent type; without it the "<"
		// after the function name would be parsed as less-than.
		return GetPropertyValuePtr(this->template ContainerPtrToValuePtr<void>(A, ArrayIndex));
	}
	FORCEINLINE TCppType* GetPropertyValuePtr_InContainer(void* A, int32 ArrayIndex = 0) const
	{
		return GetPropertyValuePtr(this->template ContainerPtrToValuePtr<void>(A, ArrayIndex));
	}
	FORCEINLINE TCppType const& GetPropertyValue_InContainer(void const* A, int32 ArrayIndex = 0) const
	{
		return *GetPropertyValuePtr_InContainer(A, ArrayIndex);
	}
	FORCEINLINE void SetPropertyValue_InContainer(void* A, TCppType const& Value, int32 ArrayIndex = 0) const
	{
		*GetPropertyValuePtr_InContainer(A, ArrayIndex) = Value;
	}

protected:
	// Constructs in place, without destroying what was there; running it on a live FString would
	// leak its buffer. The "()" value-initialises, so numbers start at 0 and pointers at null. All
	// ArrayDim elements are built, so Dest has to be element 0 with room for the rest.
	void InitializeValueInternal(void* Dest) const override
	{
		for (int32 Index = 0; Index < this->ArrayDim; ++Index)
		{
			::new ((uint8*)Dest + Index * sizeof(TCppType)) TCppType();
		}
	}
	// Must match InitializeValueInternal one to one: it ends the lifetime of all ArrayDim elements
	// from element 0 onwards, and a second call on the same storage would destroy them twice.
	void DestroyValueInternal(void* Dest) const override
	{
		for (int32 Index = 0; Index < this->ArrayDim; ++Index)
		{
			((TCppType*)Dest + Index)->~TCppType();
		}
	}
	// Assigns a fresh default to a single element, so whatever the old value owned is released by
	// its own assignment operator and the element stays usable.
	void ClearValueInternal(void* Data) const override { *(TCppType*)Data = TCppType(); }
	// Copies by assignment and not byte by byte, so types that own memory get their own copy. The
	// elements in Dest must already be constructed, and Count elements must exist on both sides.
	void CopyValuesInternal(void* Dest, void const* Src, int32 Count) const override
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			((TCppType*)Dest)[Index] = ((const TCppType*)Src)[Index];
		}
	}
	bool IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const override
	{
		// Tests at compile time whether the type has operator==, so that the template can still be
		// instantiated for a type without one.
		if constexpr (requires(const TCppType& L, const TCppType& R) { L == R; })
		{
			// With B null the value is compared with the type's default: an int32 holding 0 is
			// identical to a null B, one holding 5 is not. The two branches of the ?: have
			// different value categories, so a non-null B is copied before the comparison.
			return GetPropertyValue(A) == (B ? GetPropertyValue(B) : GetDefaultPropertyValue());
		}
		else
		{
			// Without operator== equality cannot be shown, so even a value compared with itself
			// counts as different. A kind that needs a real answer has to override this hook.
			return false;
		}
	}
};

// Text forms of numbers as the engine writes them ("1.500000" for floats) and their parsing.
namespace HostReflection
{
	// The types of numeric properties.
	template <typename T>
	concept CPropertyNumber = std::is_same_v<T, int8> || std::is_same_v<T, int16> || std::is_same_v<T, int32> ||
	    std::is_same_v<T, int64> || std::is_same_v<T, uint8> || std::is_same_v<T, uint16> ||
	    std::is_same_v<T, uint32> || std::is_same_v<T, uint64> || std::is_same_v<T, float> || std::is_same_v<T, double>;

	// Only declared here, so each number type in use needs an instantiation in the library. The
	// concept rejects other types, such as bool, when the call is compiled and not at link time.
	template <CPropertyNumber T> COREUOBJECT_API FString NumberToString(T Value);
	// Reads a number at the start of Buffer (skipping blanks); returns the text after it or null.
	template <CPropertyNumber T> COREUOBJECT_API const TCHAR* ImportNumber(const TCHAR* Buffer, T& Value);
	// A forgiving form of ImportNumber: text that holds no number gives 0 and not an error, and
	// whatever follows the number is dropped. "abc" sets 0 and "12 apples" sets 12. Use
	// ImportNumber where failure has to be noticed.
	template <typename T> void ParseNumber(const TCHAR* Text, T& Value)
	{
		if (!ImportNumber(Text, Value))
		{
			Value = T();
		}
	}
} // namespace HostReflection

// Base of the integer and floating-point properties.
class COREUOBJECT_API FNumericProperty : public FProperty
{
	DECLARE_FIELD(FNumericProperty, FProperty, CASTCLASS_FNumericProperty)

public:
	using FProperty::FProperty;

	// The defaults describe a signed integer. TProperty_Numeric overrides all three from the
	// traits of its C++ type, so they matter only for a class that derives from FNumericProperty
	// directly.
	virtual bool IsFloatingPoint() const { return false; }
	virtual bool IsInteger() const { return true; }
	virtual bool IsSigned() const { return true; }
	// Only sees numeric properties bound to an enum. FEnumProperty is not an FNumericProperty, so
	// code that handles every enum member must test for that kind as well.
	bool IsEnum() const { return GetIntPropertyEnum() != nullptr; }
	// The enum of a byte property bound to one; null otherwise.
	virtual UEnum* GetIntPropertyEnum() const { return nullptr; }

	// The two integer setters differ only in signedness, so a call with a plain int, such as a
	// literal 5, is ambiguous and does not compile. Cast the argument to int64 or uint64.
	virtual void SetIntPropertyValue(void* Data, uint64 Value) const = 0;
	virtual void SetIntPropertyValue(void* Data, int64 Value) const = 0;
	virtual void SetFloatingPointPropertyValue(void* Data, double Value) const = 0;
	virtual void SetNumericPropertyValueFromString(void* Data, TCHAR const* Value) const = 0;
	virtual int64 GetSignedIntPropertyValue(void const* Data) const = 0;
	virtual uint64 GetUnsignedIntPropertyValue(void const* Data) const = 0;
	virtual double GetFloatingPointPropertyValue(void const* Data) const = 0;
	virtual FString GetNumericPropertyValueToString(void const* Data) const = 0;
};

// Implements the numeric interface for one C++ type by casting to and from the widest types.
// Storage, copying and comparison come from TProperty, so a concrete numeric property adds little
// more than its class and its type name.
template <typename InTCppType> class TProperty_Numeric : public TProperty<InTCppType, FNumericProperty>
{
public:
	typedef TProperty<InTCppType, FNumericProperty> Super;
	typedef InTCppType TCppType;
	using Super::Super;

	// Taken from the C++ type, so FFloatProperty reports floating point and signed, and
	// FUInt16Property reports integer and unsigned.
	bool IsFloatingPoint() const override { return std::is_floating_point_v<TCppType>; }
	bool IsInteger() const override { return std::is_integral_v<TCppType>; }
	bool IsSigned() const override { return std::is_signed_v<TCppType>; }

	// Narrows without a range check by keeping the low bits: 300 written to a uint8 becomes 300 -
	// 256 = 44, and -1 through the int64 overload becomes 65535 in a uint16. Check the range first
	// if it matters.
	void SetIntPropertyValue(void* Data, uint64 Value) const override { this->SetPropertyValue(Data, (TCppType)Value); }
	void SetIntPropertyValue(void* Data, int64 Value) const override { this->SetPropertyValue(Data, (TCppType)Value); }
	// For an integer type the cast drops the fraction, so 2.9 is stored as 2 and -2.9 as -2. The
	// truncated value must fit the type, since the language leaves the result undefined otherwise.
	void SetFloatingPointPropertyValue(void* Data, double Value) const override
	{
		this->SetPropertyValue(Data, (TCppType)Value);
	}
	// Goes through ParseNumber, so bad text overwrites the value with 0 and the caller is not
	// told. ImportText is the route that reports failure, by returning null.
	void SetNumericPropertyValueFromString(void* Data, TCHAR const* Value) const override
	{
		HostReflection::ParseNumber(Value, *(TCppType*)Data);
	}
	// Floating-point values lose their fraction here, and a uint64 above the int64 maximum reads
	// back as negative. Choose the getter with IsFloatingPoint() and IsSigned() when the kind is
	// not known.
	int64 GetSignedIntPropertyValue(void const* Data) const override { return (int64)this->GetPropertyValue(Data); }
	uint64 GetUnsignedIntPropertyValue(void const* Data) const override { return (uint64)this->GetPropertyValue(Data); }
	// Exact for the integer types up to 32 bits. A 64-bit value beyond 2^53 may be rounded,
	// because a double has 53 bits of precision.
	double GetFloatingPointPropertyValue(void const* Data) const override
	{
		return (double)this->GetPropertyValue(Data);
	}
	FString GetNumericPropertyValueToString(void const* Data) const override
	{
		return HostReflection::NumberToString(this->GetPropertyValue(Data));
	}

	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	                    int32 PortFlags, UObject* ExportRootScope = nullptr) const override
	{
		// Appends, so that struct and array exporters can build one string out of many items. The
		// default value is not consulted: the number is written even when it equals the default.
		ValueStr += HostReflection::NumberToString(this->GetPropertyValue(PropertyValue));
	}

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
	                                 FOutputDevice* ErrorText) const override
	{
		return HostReflection::ImportNumber(Buffer, *(TCppType*)Data);
	}
};

// Declares one concrete numeric property. TCpp is the stored type and TType the string literal
// that GetCPPType returns. Both constructors pass StaticClass(), which is how the field records
// its own kind. DECLARE_FIELD gets 0 here, where the other kinds pass a CASTCLASS flag.
#define HOST_DECLARE_NUMERIC_PROPERTY(TName, TCpp, TType)                                                              \
	class COREUOBJECT_API TName : public TProperty_Numeric<TCpp>                                                       \
	{                                                                                                                  \
		DECLARE_FIELD(TName, TProperty_Numeric<TCpp>, 0)                                                               \
	public:                                                                                                            \
		TName(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)                                  \
		    : Super(StaticClass(), InOwner, InName, InObjectFlags)                                                     \
		{                                                                                                              \
		}                                                                                                              \
		TName(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,                  \
		      EPropertyFlags InFlags)                                                                                  \
		    : Super(StaticClass(), InOwner, InName, InObjectFlags, InOffset, InFlags)                                  \
		{                                                                                                              \
		}                                                                                                              \
		FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override              \
		{                                                                                                              \
			return TEXT(TType);                                                                                        \
		}                                                                                                              \
	};

// There is no uint8 in this list because FByteProperty covers it: a byte may be bound to an enum
// and then needs its own text form.
HOST_DECLARE_NUMERIC_PROPERTY(FInt8Property, int8, "int8")
HOST_DECLARE_NUMERIC_PROPERTY(FInt16Property, int16, "int16")
HOST_DECLARE_NUMERIC_PROPERTY(FIntProperty, int32, "int32")
HOST_DECLARE_NUMERIC_PROPERTY(FInt64Property, int64, "int64")
HOST_DECLARE_NUMERIC_PROPERTY(FUInt16Property, uint16, "uint16")
HOST_DECLARE_NUMERIC_PROPERTY(FUInt32Property, uint32, "uint32")
HOST_DECLARE_NUMERIC_PROPERTY(FUInt64Property, uint64, "uint64")
HOST_DECLARE_NUMERIC_PROPERTY(FFloatProperty, float, "float")
HOST_DECLARE_NUMERIC_PROPERTY(FDoubleProperty, double, "double")

// uint8, optionally bound to an enum (TEnumAsByte<E>): the text form is then the enumerator name.
class COREUOBJECT_API FByteProperty : public TProperty_Numeric<uint8>
{
	DECLARE_FIELD(FByteProperty, TProperty_Numeric<uint8>, CASTCLASS_FByteProperty)

public:
	// For structs built at run time. Enum stays null here, so the property counts as a plain byte
	// until the caller assigns one.
	FByteProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
	    : Super(StaticClass(), InOwner, InName, InObjectFlags)
	{
	}
	FByteProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
	              EPropertyFlags InFlags, UEnum* InEnum = nullptr)
	    : Super(StaticClass(), InOwner, InName, InObjectFlags, InOffset, InFlags), Enum(InEnum)
	{
	}

	// Null for a plain byte. GetIntPropertyEnum returns it, so setting it is also what makes
	// IsEnum() true.
	UEnum* Enum = nullptr;

	UEnum* GetIntPropertyEnum() const override { return Enum; }
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	                    int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
	                                 FOutputDevice* ErrorText) const override;
};

// bool, or one bit of a bit field (uint8 bFoo : 1), read and written through its byte and mask.
class COREUOBJECT_API FBoolProperty : public FProperty
{
	DECLARE_FIELD(FBoolProperty, FProperty, CASTCLASS_FBoolProperty)

public:
	// A native bool of a struct built at run time.
	FBoolProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags);
	// InBitMask 0 (or 0xFF with bIsNativeBool) for a bool; the bit for a bit field, whose byte is at InOffset.
	FBoolProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
	              EPropertyFlags InFlags, uint32 InBitMask, uint32 InElementSize, bool bIsNativeBool);

	void SetBoolSize(const uint32 InSize, const bool bIsNativeBool = false, const uint32 InBitMask = 0);
	// A mask of 0xff means the whole byte belongs to this value; a bit field has only its own bit
	// in the mask.
	FORCEINLINE bool IsNativeBool() const { return FieldMask == 0xff; }
	FORCEINLINE uint8 GetFieldMask() const { return FieldMask; }
	FORCEINLINE uint8 GetByteMask() const { return ByteMask; }
	FORCEINLINE uint8 GetFieldSize() const { return FieldSize; }
	FORCEINLINE uint8 GetByteOffset() const { return ByteOffset; }

	// A is the address that the property's offset leads to; ByteOffset then picks the byte in
	// which the bit lies. For a native bool the mask covers all eight bits, so any non-zero byte
	// reads as true.
	FORCEINLINE bool GetPropertyValue(void const* A) const
	{
		return ((*((const uint8*)A + ByteOffset)) & FieldMask) != 0;
	}
	FORCEINLINE void SetPropertyValue(void* A, bool Value) const
	{
		// Clears the property's bits and then sets ByteMask if Value is true, so neighbouring
		// flags in the byte survive. With both masks 0x04 and a byte of 0x05, false gives 0x01 and
		// true gives 0x05 again. The byte is read and written back whole, so threads that write
		// different flags of the same byte need a lock.
		uint8* ByteValue = (uint8*)A + ByteOffset;
		*ByteValue = uint8(((*ByteValue) & ~FieldMask) | (Value ? ByteMask : 0));
	}
	FORCEINLINE bool GetPropertyValue_InContainer(void const* A, int32 ArrayIndex = 0) const
	{
		return GetPropertyValue(ContainerPtrToValuePtr<void>(A, ArrayIndex));
	}
	FORCEINLINE void SetPropertyValue_InContainer(void* A, bool Value, int32 ArrayIndex = 0) const
	{
		SetPropertyValue(ContainerPtrToValuePtr<void>(A, ArrayIndex), Value);
	}
	static FORCEINLINE bool GetDefaultPropertyValue() { return false; }

	int32 GetMinAlignment() const override { return FieldSize; }
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	                    int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
	                                 FOutputDevice* ErrorText) const override;
	// The value hooks are specific to bool because a bit field shares its byte with other members:
	// initialising, clearing, copying or comparing whole bytes would take the neighbouring flags
	// along.
	void InitializeValueInternal(void* Dest) const override;
	void ClearValueInternal(void* Data) const override;
	void CopyValuesInternal(void* Dest, void const* Src, int32 Count) const override;
	bool IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const override;

private:
	uint8 FieldSize = 1;
	// Distance from the property's address to the byte that holds the bit; it is added on each
	// read and write.
	uint8 ByteOffset = 0;
	// The bits written for true, whereas FieldMask holds the bits that belong to the property.
	// They are separate so that a native bool can have its whole byte cleared and still be stored
	// as a single value.
	uint8 ByteMask = 1;
	// With this starting value the property stands for bit 0 of a byte, and IsNativeBool() is
	// false until the mask becomes 0xff.
	uint8 FieldMask = 1;
};

// Construction, copying, destruction and comparison come from TProperty by way of FString's own
// operators; only the text form and the type name are defined here.
class COREUOBJECT_API FStrProperty : public TProperty<FString, FProperty>
{
	DECLARE_FIELD(FStrProperty, FProperty, CASTCLASS_FStrProperty)

public:
	// Names TProperty as the base because it is the direct one; FProperty, the parent given to
	// DECLARE_FIELD, is only reached through it. TProperty's constructor is also the step that
	// sets ElementSize.
	FStrProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
	    : TProperty(StaticClass(), InOwner, InName, InObjectFlags)
	{
	}
	FStrProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
	             EPropertyFlags InFlags)
	    : TProperty(StaticClass(), InOwner, InName, InObjectFlags, InOffset, InFlags)
	{
	}
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override
	{
		return TEXT("FString");
	}
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	                    int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
	                                 FOutputDevice* ErrorText) const override;
};

// Built like FStrProperty. It is a separate kind because the stored value is an FName, so code
// that casts the value address must tell the two apart.
class COREUOBJECT_API FNameProperty : public TProperty<FName, FProperty>
{
	DECLARE_FIELD(FNameProperty, FProperty, CASTCLASS_FNameProperty)

public:
	FNameProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
	    : TProperty(StaticClass(), InOwner, InName, InObjectFlags)
	{
	}
	FNameProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
	              EPropertyFlags InFlags)
	    : TProperty(StaticClass(), InOwner, InName, InObjectFlags, InOffset, InFlags)
	{
	}
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override
	{
		return TEXT("FName");
	}
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	                    int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
	                                 FOutputDevice* ErrorText) const override;
};

class COREUOBJECT_API FTextProperty : public TProperty<FText, FProperty>
{
	DECLARE_FIELD(FTextProperty, FProperty, CASTCLASS_FTextProperty)

public:
	FTextProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
	    : TProperty(StaticClass(), InOwner, InName, InObjectFlags)
	{
	}
	FTextProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
	              EPropertyFlags InFlags)
	    : TProperty(StaticClass(), InOwner, InName, InObjectFlags, InOffset, InFlags)
	{
	}
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override
	{
		return TEXT("FText");
	}
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	                    int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
	                                 FOutputDevice* ErrorText) const override;
	// Overridden so that texts get a comparison of their own; the version in TProperty uses
	// operator==, or reports a difference when the type has none.
	bool IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const override;
};

// An enum stored in its underlying integer (enum class E : uint8/int32 ...).
class COREUOBJECT_API FEnumProperty : public FProperty
{
	DECLARE_FIELD(FEnumProperty, FProperty, CASTCLASS_FEnumProperty)

public:
	FEnumProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, UEnum* InEnum = nullptr);
	FEnumProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
	              EPropertyFlags InFlags, UEnum* InEnum);
	~FEnumProperty();

	UEnum* GetEnum() const { return Enum; }
	void SetEnum(UEnum* InEnum) { Enum = InEnum; }
	// The numeric property that describes the stored integer. Use it to read or write the raw
	// number, for example through GetSignedIntPropertyValue; it is null as long as none has been
	// attached.
	FNumericProperty* GetUnderlyingProperty() const { return UnderlyingProp; }

	// The route by which the underlying numeric property is handed over after construction;
	// neither constructor takes it as a parameter.
	void AddCppProperty(FProperty* Property) override;
	int32 GetMinAlignment() const override;
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	                    int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
	                                 FOutputDevice* ErrorText) const override;
	void CopyValuesInternal(void* Dest, void const* Src, int32 Count) const override;
	bool IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const override;

private:
	// Starts as null, separately from Enum: one says how the number is stored, the other which
	// names its values have. Both are needed before a value can be turned into an enumerator name.
	FNumericProperty* UnderlyingProp = nullptr;
	UEnum* Enum = nullptr;
};

// A struct value (FVector, FColor, a USTRUCT ...).
class COREUOBJECT_API FStructProperty : public FProperty
{
	DECLARE_FIELD(FStructProperty, FProperty, CASTCLASS_FStructProperty)

public:
	FStructProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags,
	                UScriptStruct* InStruct = nullptr);
	FStructProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
	                EPropertyFlags InFlags, UScriptStruct* InStruct);

	// Describes the members and layout of the value. It may be null after the run-time
	// constructor, whose parameter defaults to null, and must be set before values are handled.
	UScriptStruct* Struct = nullptr;

	int32 GetMinAlignment() const override;
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	                    int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	bool ContainsObjectReference() const override;
	void CollectReferences(void* Value, FReferenceCollector& Collector) const override;
	// A fixed, cautious answer: some structs start as all zeros and some do not, so callers are
	// told to run InitializeValue in either case. HasDestructor below is fixed to true for the
	// same reason.
	bool HasZeroConstructor() const override { return false; }
	bool HasDestructor() const override { return true; }

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
	                                 FOutputDevice* ErrorText) const override;
	void InitializeValueInternal(void* Dest) const override;
	void DestroyValueInternal(void* Dest) const override;
	void ClearValueInternal(void* Data) const override;
	void CopyValuesInternal(void* Dest, void const* Src, int32 Count) const override;
	bool IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const override;
};

// Base of the object reference properties.
class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
	DECLARE_FIELD(FObjectPropertyBase, FProperty, CASTCLASS_FObjectPropertyBase)

public:
	FObjectPropertyBase(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags,
	                    UClass* InPropertyClass = nullptr)
	    : FProperty(InClass, InOwner, InName, InObjectFlags), PropertyClass(InPropertyClass)
	{
	}
	FObjectPropertyBase(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags,
	                    int32 InOffset, EPropertyFlags InFlags, UClass* InPropertyClass = nullptr)
	    : FProperty(InClass, InOwner, InName, InObjectFlags, InOffset, InFlags), PropertyClass(InPropertyClass)
	{
	}

	// The class that the reference is declared with. The setters in this header store the object
	// without comparing it with this class, so the caller has to check with IsA first when the
	// object's type is not certain.
	UClass* PropertyClass = nullptr;
	void SetPropertyClass(UClass* NewPropertyClass) { PropertyClass = NewPropertyClass; }

	// Reads the reference as an object pointer whatever the storage is: a raw pointer, a weak
	// pointer or a soft pointer. Callers can treat the reference kinds alike and should expect
	// null from any of them.
	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const = 0;
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const = 0;
	UObject* GetObjectPropertyValue_InContainer(const void* ContainerAddress, int32 ArrayIndex = 0) const
	{
		return GetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex));
	}
	// Takes the object or struct that holds the reference, adds the offset and leaves the write to
	// the virtual setter, so a weak or soft property stores its own pointer type and not a raw
	// pointer.
	void SetObjectPropertyValue_InContainer(void* ContainerAddress, UObject* Value, int32 ArrayIndex = 0) const
	{
		SetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex), Value);
	}

	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	                    int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
	                                 FOutputDevice* ErrorText) const override;
	bool IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const override;
};

// UObject* (or a pointer to any UObject class).
class COREUOBJECT_API FObjectProperty : public TProperty<UObject*, FObjectPropertyBase>
{
	DECLARE_FIELD(FObjectProperty, FObjectPropertyBase, CASTCLASS_FObjectProperty)

public:
	FObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, UClass* InClass = nullptr)
	    : TProperty(StaticClass(), InOwner, InName, InObjectFlags)
	{
		// Set here because the constructors that TProperty offers have no parameter for it, so
		// FObjectPropertyBase has just set it to its default of null.
		PropertyClass = InClass;
	}
	FObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
	                EPropertyFlags InFlags, UClass* InClass)
	    : TProperty(StaticClass(), InOwner, InName, InObjectFlags, InOffset, InFlags)
	{
		PropertyClass = InClass;
	}

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override
	{
		// The member may be declared as a pointer to any UObject class, but its bytes are read as
		// a UObject*. A plain pointer gives no sign that its object has been destroyed.
		return *(UObject* const*)PropertyValueAddress;
	}
	void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override
	{
		*(UObject**)PropertyValueAddress = Value;
	}
	// Goes together with CollectReferences below: this answer tells the collector that there is
	// something to follow, and that function reports it. Changing one without the other would lose
	// references or do needless work.
	bool ContainsObjectReference() const override { return true; }
	void CollectReferences(void* Value, FReferenceCollector& Collector) const override;

protected:
	// TProperty sits between this class and FObjectPropertyBase and would otherwise win with its
	// plain operator==. The call goes past it, so the object kinds that do this share one
	// comparison.
	bool IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const override
	{
		return FObjectPropertyBase::IdenticalInternal(A, B, PortFlags);
	}
};

// TSubclassOf<T> / UClass*.
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
	DECLARE_FIELD(FClassProperty, FObjectProperty, CASTCLASS_FClassProperty)

public:
	FClassProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags,
	               UClass* InMetaClass = nullptr);
	FClassProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
	               EPropertyFlags InFlags, UClass* InMetaClass);

	// The T of TSubclassOf<T>: the class that a stored class is meant to derive from. The
	// inherited setter does not test for it, so check with IsChildOf before storing a class from
	// outside.
	UClass* MetaClass = nullptr;
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
};

// TWeakObjectPtr<T>; not followed by garbage collection.
class COREUOBJECT_API FWeakObjectProperty : public TProperty<FWeakObjectPtr, FObjectPropertyBase>
{
	DECLARE_FIELD(FWeakObjectProperty, FObjectPropertyBase, CASTCLASS_FWeakObjectProperty)

public:
	FWeakObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags,
	                    UClass* InClass = nullptr)
	    : TProperty(StaticClass(), InOwner, InName, InObjectFlags)
	{
		PropertyClass = InClass;
	}
	FWeakObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
	                    EPropertyFlags InFlags, UClass* InClass)
	    : TProperty(StaticClass(), InOwner, InName, InObjectFlags, InOffset, InFlags)
	{
		PropertyClass = InClass;
	}

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override
	{
		// Null means either that the pointer was never set or that its object is gone; the stored
		// bytes can differ from an empty pointer in the second case.
		return ((const FWeakObjectPtr*)PropertyValueAddress)->Get();
	}
	// The assignment builds a weak pointer from the object, so storing it does not keep the object
	// alive. ContainsObjectReference keeps the base answer of false for the same reason.
	void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override
	{
		*(FWeakObjectPtr*)PropertyValueAddress = Value;
	}

protected:
	bool IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const override
	{
		return FObjectPropertyBase::IdenticalInternal(A, B, PortFlags);
	}
};

// TSoftObjectPtr<T>; its text form is the object path.
class COREUOBJECT_API FSoftObjectProperty : public TProperty<FSoftObjectPtr, FObjectPropertyBase>
{
	DECLARE_FIELD(FSoftObjectProperty, FObjectPropertyBase, CASTCLASS_FSoftObjectProperty)

public:
	FSoftObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags,
	                    UClass* InClass = nullptr)
	    : TProperty(StaticClass(), InOwner, InName, InObjectFlags)
	{
		PropertyClass = InClass;
	}
	FSoftObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
	                    EPropertyFlags InFlags, UClass* InClass)
	    : TProperty(StaticClass(), InOwner, InName, InObjectFlags, InOffset, InFlags)
	{
		PropertyClass = InClass;
	}

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override
	{
		// Resolves only to an object that is already in memory and does not load one. Null can
		// therefore mean "not loaded", while the path in the pointer is still set.
		return ((const FSoftObjectPtr*)PropertyValueAddress)->Get();
	}
	void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override
	{
		*(FSoftObjectPtr*)PropertyValueAddress = Value;
	}
	// Has its own text form because a soft pointer can name an object that is not loaded: going
	// through the object pointer, as the other kinds can, would turn such a reference into None.
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	                    int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
	                                 FOutputDevice* ErrorText) const override;
	bool IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const override;
};

// TSoftClassPtr<T>.
class COREUOBJECT_API FSoftClassProperty : public FSoftObjectProperty
{
	DECLARE_FIELD(FSoftClassProperty, FSoftObjectProperty, CASTCLASS_FSoftClassProperty)

public:
	FSoftClassProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
	                   EPropertyFlags InFlags, UClass* InMetaClass);
	// Plays the same part as MetaClass in FClassProperty, for a class named by its path, which may
	// not be loaded yet.
	UClass* MetaClass = nullptr;
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
};

// The type-erased operations on one TArray<T> instantiation (see TScriptArrayOps).
struct FScriptArrayOps
{
	// Each function takes the address of the TArray object itself, not of its first element. The
	// table is what lets FArrayProperty, which is not a template, work on an array whose element
	// type it does not know.
	int32 (*Num)(const void* Array);
	// The result is good only until the array next changes its size, since growing can move the
	// elements to new storage.
	void* (*GetData)(void* Array);
	// Grows (default-constructing) or shrinks to NewNum elements.
	void (*SetNum)(void* Array, int32 NewNum);
	void (*InsertDefaulted)(void* Array, int32 Index, int32 Count);
	void (*RemoveAt)(void* Array, int32 Index, int32 Count);
};

// Makes the functions for one concrete array type. Each casts the void pointer back to ArrayType,
// so a table must only be used with arrays of the type it was made for.
template <typename ArrayType> struct TScriptArrayOps
{
	static int32 Num(const void* Array) { return ((const ArrayType*)Array)->Num(); }
	static void* GetData(void* Array) { return ((ArrayType*)Array)->GetData(); }
	static void SetNum(void* Array, int32 NewNum) { ((ArrayType*)Array)->SetNum(NewNum); }
	static void InsertDefaulted(void* Array, int32 Index, int32 Count)
	{
		// Inserts one element at a time at the same index, which pushes the earlier ones along:
		// [A, B] with Index 1 and Count 2 becomes [A, -, B] and then [A, -, -, B]. The order does
		// not matter, as the new elements are all defaults. The tail moves once per step, and a
		// Count of 0 or less does nothing.
		for (int32 Step = 0; Step < Count; ++Step)
		{
			((ArrayType*)Array)->InsertDefaulted(Index);
		}
	}
	static void RemoveAt(void* Array, int32 Index, int32 Count) { ((ArrayType*)Array)->RemoveAt(Index, Count); }
	// The order must follow the members of FScriptArrayOps. InsertDefaulted and RemoveAt have the
	// same signature, so swapping those two would still compile. The table is static, so
	// properties can keep a pointer to it.
	static constexpr FScriptArrayOps Ops = {&Num, &GetData, &SetNum, &InsertDefaulted, &RemoveAt};
};

// TArray<T>; Inner describes one element.
class COREUOBJECT_API FArrayProperty : public FProperty
{
	DECLARE_FIELD(FArrayProperty, FProperty, CASTCLASS_FArrayProperty)

public:
	// The array's size and alignment are passed in because this class is not a template and cannot
	// use sizeof on the array type. The element property is not a parameter; it is attached
	// afterwards through AddCppProperty.
	FArrayProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
	               EPropertyFlags InFlags, const FScriptArrayOps* InArrayOps, int32 InArraySize,
	               int32 InArrayAlignment);
	~FArrayProperty();

	// Null until an element property is attached. It works on addresses inside the array's data,
	// so reaching element i means stepping i times its ElementSize from the start of the data.
	FProperty* Inner = nullptr;
	const FScriptArrayOps* ArrayOps = nullptr;

	void AddCppProperty(FProperty* Property) override;
	int32 GetMinAlignment() const override { return ArrayAlignment; }
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	                    int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	// An array is worth following only if its elements can hold references; an array of structs
	// passes the question on to the struct's property. An array with no element property yet
	// answers false.
	bool ContainsObjectReference() const override { return Inner && Inner->ContainsObjectReference(); }
	void CollectReferences(void* Value, FReferenceCollector& Collector) const override;
	bool HasZeroConstructor() const override { return false; }
	bool HasDestructor() const override { return true; }

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
	                                 FOutputDevice* ErrorText) const override;
	void InitializeValueInternal(void* Dest) const override;
	void DestroyValueInternal(void* Dest) const override;
	void ClearValueInternal(void* Data) const override;
	void CopyValuesInternal(void* Dest, void const* Src, int32 Count) const override;
	bool IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const override;

private:
	int32 ArrayAlignment;
	// These three act on the TArray object as a whole, while ArrayOps changes the elements of one
	// that already exists. They are null until SetArrayFunctions is called.
	void (*ConstructArray)(void*) = nullptr;
	void (*DestructArray)(void*) = nullptr;
	void (*CopyArray)(void*, const void*) = nullptr;

public:
	// Has to be called after construction and before values of the property are built, copied or
	// destroyed. The parameters match Construct, Destruct and Copy of TContainerPropertyFunctions.
	void SetArrayFunctions(void (*InConstruct)(void*), void (*InDestruct)(void*), void (*InCopy)(void*, const void*))
	{
		ConstructArray = InConstruct;
		DestructArray = InDestruct;
		CopyArray = InCopy;
	}
};

// Reads and changes a TArray through its property.
class COREUOBJECT_API FScriptArrayHelper
{
public:
	// Takes a const pointer but keeps a non-const one, so a helper made over a const array can
	// still change it; use only the reading calls then. Nothing is copied, and both the property
	// and the array must outlive the helper.
	FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray);
	static FScriptArrayHelper CreateHelperFormInnerProperty(FProperty* InInnerProperty, const void* InArray) = delete;

	int32 Num() const { return Property->ArrayOps->Num(Array); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	// Address of an element inside the array's storage. Fetch it again after any call that
	// resizes, inserts or removes, since the elements may have moved.
	uint8* GetRawPtr(int32 Index = 0);
	void Resize(int32 NewNum) { Property->ArrayOps->SetNum(Array, NewNum); }
	int32 AddValue() { return AddValues(1); }
	int32 AddValues(int32 Count);
	void InsertValues(int32 Index, int32 Count = 1) { Property->ArrayOps->InsertDefaulted(Array, Index, Count); }
	void RemoveValues(int32 Index, int32 Count = 1) { Property->ArrayOps->RemoveAt(Array, Index, Count); }
	void EmptyValues(int32 Slack = 0) { Resize(0); }
	void EmptyAndAddValues(int32 Count)
	{
		// Goes through 0 so that no old element survives: with [7, 8] and a Count of 3 the result
		// is three default elements, where a direct Resize(3) would keep 7 and 8 and add one.
		Resize(0);
		Resize(Count);
	}

private:
	const FArrayProperty* Property;
	void* Array;
};

// The type-erased operations on one TSet<T> instantiation (see TScriptSetOps).
struct FScriptSetOps
{
	int32 (*Num)(const void* Set);
	// Calls Visit for every element in the set's order.
	void (*ForEach)(const void* Set, void (*Visit)(const void* Element, void* Context), void* Context);
	// The element is passed by address and must be of the set's element type. Adding an element
	// that is already there does not make the set larger.
	void (*Add)(void* Set, const void* Element);
	bool (*Contains)(const void* Set, const void* Element);
	void (*Remove)(void* Set, const void* Element);
	void (*Empty)(void* Set);
};

template <typename SetType> struct TScriptSetOps
{
	using ElementType = typename SetType::ElementType;
	static int32 Num(const void* Set) { return ((const SetType*)Set)->Num(); }
	// Takes a plain function pointer, which cannot capture anything, so the caller's state travels
	// through Context. The callback must not add or remove elements, as the loop is still walking
	// the set.
	static void ForEach(const void* Set, void (*Visit)(const void*, void*), void* Context)
	{
		for (const ElementType& Element : *(const SetType*)Set)
		{
			// The address points into the set. It is const because the set places elements by
			// their hash, and an element changed in place might no longer be found.
			Visit(&Element, Context);
		}
	}
	static void Add(void* Set, const void* Element) { ((SetType*)Set)->Add(*(const ElementType*)Element); }
	static bool Contains(const void* Set, const void* Element)
	{
		return ((const SetType*)Set)->Contains(*(const ElementType*)Element);
	}
	static void Remove(void* Set, const void* Element) { ((SetType*)Set)->Remove(*(const ElementType*)Element); }
	static void Empty(void* Set) { ((SetType*)Set)->Empty(); }
	// The order must follow the members of FScriptSetOps. Add and Remove have the same signature,
	// so exchanging them would go unnoticed by the compiler.
	static constexpr FScriptSetOps Ops = {&Num, &ForEach, &Add, &Contains, &Remove, &Empty};
};

// TSet<T>; ElementProp describes one element.
class COREUOBJECT_API FSetProperty : public FProperty
{
	DECLARE_FIELD(FSetProperty, FProperty, CASTCLASS_FSetProperty)

public:
	FSetProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
	             EPropertyFlags InFlags, const FScriptSetOps* InSetOps, int32 InSetSize, int32 InSetAlignment);
	~FSetProperty();

	// Null until an element property is attached; ContainsObjectReference tests for that and then
	// answers false.
	FProperty* ElementProp = nullptr;
	const FScriptSetOps* SetOps = nullptr;

	void AddCppProperty(FProperty* Property) override;
	int32 GetMinAlignment() const override { return SetAlignment; }
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	                    int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	bool ContainsObjectReference() const override { return ElementProp && ElementProp->ContainsObjectReference(); }
	void CollectReferences(void* Value, FReferenceCollector& Collector) const override;
	bool HasZeroConstructor() const override { return false; }
	bool HasDestructor() const override { return true; }

	// Serves the same purpose as SetArrayFunctions in FArrayProperty: it supplies what is needed
	// to build, destroy and copy the whole set, which SetOps does not cover.
	void SetSetFunctions(void (*InConstruct)(void*), void (*InDestruct)(void*), void (*InCopy)(void*, const void*))
	{
		ConstructSet = InConstruct;
		DestructSet = InDestruct;
		CopySet = InCopy;
	}

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
	                                 FOutputDevice* ErrorText) const override;
	void InitializeValueInternal(void* Dest) const override;
	void DestroyValueInternal(void* Dest) const override;
	void ClearValueInternal(void* Data) const override;
	void CopyValuesInternal(void* Dest, void const* Src, int32 Count) const override;
	bool IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const override;

private:
	int32 SetAlignment;
	void (*ConstructSet)(void*) = nullptr;
	void (*DestructSet)(void*) = nullptr;
	void (*CopySet)(void*, const void*) = nullptr;
};

// Reads and changes a TSet through its property. Elements are addressed by their position in the
// set's iteration order (0 .. Num() - 1); adding or removing elements renumbers them.
class COREUOBJECT_API FScriptSetHelper
{
public:
	FScriptSetHelper(const FSetProperty* InProperty, const void* InSet);

	int32 Num() const { return Property->SetOps->Num(Set); }
	// Equal to Num() because the positions have no gaps, so a loop from 0 up to this value meets
	// only valid indices.
	int32 GetMaxIndex() const { return Num(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	// A set has no access by position and SetOps only offers ForEach, so the position stands for
	// the order of that walk. Do not keep the address past a change to the set, and do not alter
	// the parts of an element that its hash depends on.
	uint8* GetElementPtr(int32 Index);
	void AddElement(const void* ElementToAdd);
	// Asks the set itself and so uses the hash lookup, with no need for the list of element
	// addresses.
	bool Contains(const void* Element) const { return Property->SetOps->Contains(Set, Element); }
	void RemoveElement(const void* Element);
	void EmptyElements(int32 Slack = 0);

	FProperty* GetElementProperty() const { return Property->ElementProp; }

private:
	void Refresh();
	const FSetProperty* Property;
	void* Set;
	// Element addresses by position. They point into the set's own storage and are not owned here,
	// so they lose their meaning once the set changes.
	TArray<uint8*> Elements;
};

// Container construction for the generated code.
template <typename ContainerType> struct TContainerPropertyFunctions
{
	// Dest must be raw storage that is large enough and suitably aligned for ContainerType. The
	// order for one value is Construct, then any number of Copy calls, then Destruct.
	static void Construct(void* Dest) { ::new (Dest) ContainerType(); }
	static void Destruct(void* Dest) { ((ContainerType*)Dest)->~ContainerType(); }
	// Assigns, so Dest must have been through Construct. The contents that Dest held before are
	// replaced, not added to.
	static void Copy(void* Dest, const void* Src) { *(ContainerType*)Dest = *(const ContainerType*)Src; }
};

namespace EFieldIteratorFlags
{
	enum SuperClassFlags
	{
		ExcludeSuper = 0,
		IncludeSuper
	};
	enum DeprecatedPropertyFlags
	{
		ExcludeDeprecated,
		IncludeDeprecated
	};
	enum InterfaceClassFlags
	{
		ExcludeInterfaces,
		IncludeInterfaces
	};
} // namespace EFieldIteratorFlags

// Visits the fields of type T of a struct: its own in declaration order, then (IncludeSuper) those of
// each super struct in turn. T is FProperty or one of its kinds, or UFunction.
template <class T> class TFieldIterator
{
public:
	TFieldIterator(
	    const UStruct* InStruct,
	    EFieldIteratorFlags::SuperClassFlags InSuperClassFlags = EFieldIteratorFlags::IncludeSuper,
	    EFieldIteratorFlags::DeprecatedPropertyFlags InDeprecatedFieldFlags = EFieldIteratorFlags::IncludeDeprecated,
	    EFieldIteratorFlags::InterfaceClassFlags InInterfaceFieldFlags = EFieldIteratorFlags::ExcludeInterfaces)
	    : Struct(InStruct), bIncludeSuper(InSuperClassFlags == EFieldIteratorFlags::IncludeSuper),
	      bIncludeDeprecated(InDeprecatedFieldFlags == EFieldIteratorFlags::IncludeDeprecated)
	{
		// A null struct leaves Field null and the iterator is finished from the start. Otherwise
		// the first field may be of the wrong kind or the struct may have none, so Settle has to
		// run before the iterator can be used.
		Field = First(Struct);
		Settle();
	}

	FORCEINLINE explicit operator bool() const { return Field != nullptr; }
	FORCEINLINE bool operator!() const { return Field == nullptr; }
	// Only the field is compared, not the struct or the options. All finished iterators are
	// therefore equal, which is what lets TFieldRange use an iterator over a null struct as its
	// end.
	FORCEINLINE bool operator==(const TFieldIterator& Rhs) const { return Field == Rhs.Field; }
	FORCEINLINE bool operator!=(const TFieldIterator& Rhs) const { return Field != Rhs.Field; }
	// Must not be called on a finished iterator, since Field is followed without a test. Settle
	// then skips what does not match and moves on to the super struct where needed.
	FORCEINLINE void operator++()
	{
		Field = Field->Next;
		Settle();
	}
	// The unchecked cast relies on Settle, which stops only at a field that Accept has found to be
	// a T, or at null.
	FORCEINLINE T* operator*() const { return (T*)Field; }
	FORCEINLINE T* operator->() const { return (T*)Field; }
	// The struct that declares the current field, which is a super struct once the walk has moved
	// up. After a full walk with IncludeSuper it is null.
	FORCEINLINE const UStruct* GetStruct() const { return Struct; }

private:
	using FieldBase = std::conditional_t<std::is_base_of_v<FField, T>, FField, UField>;

	static FieldBase* First(const UStruct* InStruct)
	{
		if (!InStruct)
		{
			return nullptr;
		}
		// Properties and functions hang in two separate lists with different node types, so the
		// choice has to be made at compile time; with an ordinary if, one of the returns would not
		// convert to FieldBase.
		if constexpr (std::is_base_of_v<FField, T>)
		{
			return InStruct->ChildProperties;
		}
		else
		{
			return InStruct->Children;
		}
	}

	bool Accept(FieldBase* Candidate) const
	{
		if constexpr (std::is_base_of_v<FField, T>)
		{
			if (!Candidate->IsA(T::StaticClass()))
			{
				return false;
			}
			// The deprecated flag exists only on properties. If T is the general FField, this
			// block is left out and deprecated properties are returned whatever the option says.
			if constexpr (std::is_base_of_v<FProperty, T>)
			{
				if (!bIncludeDeprecated && static_cast<FProperty*>(Candidate)->HasAnyPropertyFlags(CPF_Deprecated))
				{
					return false;
				}
			}
			return true;
		}
		else
		{
			return Candidate->IsA(T::StaticClass());
		}
	}

	void Settle()
	{
		// Loops because a super struct may itself have nothing to offer. If C derives from B and B
		// from A, and B declares no matching field, the walk goes through B's empty list and stops
		// at A's first match.
		for (;;)
		{
			while (Field && !Accept(Field))
			{
				Field = Field->Next;
			}
			// Stops for one of three reasons: a match was found, super structs are not wanted, or
			// there is no struct to climb from. In the last two cases Field is null, which marks
			// the end.
			if (Field || !bIncludeSuper || !Struct)
			{
				return;
			}
			// Moves the iterator's own struct up, so GetStruct() stays in step with the field and
			// the climb cannot start over from the bottom.
			Struct = Struct->GetSuperStruct();
			if (!Struct)
			{
				return;
			}
			Field = First(Struct);
		}
	}

	const UStruct* Struct;
	FieldBase* Field = nullptr;
	bool bIncludeSuper;
	bool bIncludeDeprecated;
};

// Wraps the iterator for a range-based for loop. It keeps the starting position and hands out
// copies, so the same range can be walked more than once.
template <typename T> struct TFieldRange
{
	TFieldRange(const UStruct* InStruct,
	            EFieldIteratorFlags::SuperClassFlags InSuperClassFlags = EFieldIteratorFlags::IncludeSuper)
	    : Begin(InStruct, InSuperClassFlags)
	{
	}
	friend TFieldIterator<T> begin(const TFieldRange& Range) { return Range.Begin; }
	// An iterator over a null struct is already finished, and it compares equal to any walk that
	// has run out of fields.
	friend TFieldIterator<T> end(const TFieldRange& Range) { return TFieldIterator<T>(nullptr); }
	TFieldIterator<T> Begin;
};

// The property of that name (case-insensitive) declared by Owner or its super structs, if of type T.
template <typename T> T* FindFProperty(const UStruct* Owner, FName FieldName)
{
	// Walks all properties and not just those of type T, so the first one with the name decides.
	// Own properties come before those of super structs, so a redeclared name hides the one
	// further up.
	for (TFieldIterator<FProperty> It(Owner); It; ++It)
	{
		if (It->GetFName() == FieldName)
		{
			// If the name matches but the kind does not, the result is null and the search ends:
			// asking for an FIntProperty named Count finds nothing if the struct declares Count as
			// a float, even if a super struct has an int32 of that name.
			return CastField<T>(*It);
		}
	}
	return nullptr;
}
template <typename T> T* FindFProperty(const UStruct* Owner, const TCHAR* FieldName)
{
	// FNAME_Find looks the text up without adding it to the name table. Text that was never made
	// into a name gives NAME_None, so the search finds nothing and returns null.
	return FindFProperty<T>(Owner, FName(FieldName, FNAME_Find));
}
// Searches properties only, because it forwards to FindFProperty; it cannot be used to find a
// UFunction.
template <typename T> T* FindField(const UStruct* Owner, FName FieldName)
{
	return FindFProperty<T>(Owner, FieldName);
}

namespace EPropertyChangeType
{
	// Each value is a bit of its own, so a change can carry several: ArrayAdd | ValueSet is 2 + 16
	// = 18. Test with & and not with ==. Unspecified is 1 and not 0, so it too can be tested as a
	// bit.
	typedef uint32 Type;
	const Type Unspecified = 1 << 0;
	const Type ArrayAdd = 1 << 1;
	const Type ArrayRemove = 1 << 2;
	const Type ArrayClear = 1 << 3;
	const Type ValueSet = 1 << 4;
	const Type Duplicate = 1 << 5;
	const Type Interactive = 1 << 6;
	const Type Redirected = 1 << 7;
	const Type ArrayMove = 1 << 8;
	const Type ToggleEditable = 1 << 9;
} // namespace EPropertyChangeType

// What changed in an edit: the property, the member of the outermost struct or class that holds it,
// and how it changed.
struct COREUOBJECT_API FPropertyChangedEvent
{
	// Both property pointers start out the same, which is right for a direct member of the object.
	// For an edit inside a struct, SetActiveMemberProperty has to follow: when X of a Location
	// member changes, Property is X and MemberProperty is Location.
	FPropertyChangedEvent(FProperty* InProperty,
	                      EPropertyChangeType::Type InChangeType = EPropertyChangeType::Unspecified,
	                      const TArray<const UObject*>* InTopLevelObjects = nullptr)
	    : Property(InProperty), MemberProperty(InProperty), ChangeType(InChangeType), TopLevelObjects(InTopLevelObjects)
	{
	}

	void SetActiveMemberProperty(FProperty* InActiveMemberProperty) { MemberProperty = InActiveMemberProperty; }
	// Gives NAME_None for an event without a property, so handlers can compare names without
	// testing the pointer first.
	FName GetPropertyName() const { return Property ? Property->GetFName() : NAME_None; }
	FName GetMemberPropertyName() const { return MemberProperty ? MemberProperty->GetFName() : NAME_None; }
	int32 GetNumObjectsBeingEdited() const { return TopLevelObjects ? TopLevelObjects->Num() : 0; }
	// Without a list the result is null for any index. With a list, Index must lie between 0 and
	// GetNumObjectsBeingEdited() - 1.
	const UObject* GetObjectBeingEdited(int32 Index) const
	{
		return TopLevelObjects ? (*TopLevelObjects)[Index] : nullptr;
	}

	FProperty* Property;
	FProperty* MemberProperty;
	EPropertyChangeType::Type ChangeType;
	int32 ObjectIteratorIndex = INDEX_NONE;

private:
	// Points at the caller's array and does not copy it, so the array has to live as long as the
	// event and any copy of the event.
	const TArray<const UObject*>* TopLevelObjects;
};

// The chain of properties from the object's member down to the edited property.
class COREUOBJECT_API FEditPropertyChain
{
public:
	// Puts the property in front of the others, as the new outermost one. Code that climbs from
	// the edited property to the object uses this; code that descends uses AddTail.
	void AddHead(FProperty* Property) { Chain.Insert(Property, 0); }
	void AddTail(FProperty* Property) { Chain.Add(Property); }
	int32 Num() const { return Chain.Num(); }
	FProperty* GetHead() const { return Chain.Num() ? Chain[0] : nullptr; }
	FProperty* GetTail() const { return Chain.Num() ? Chain.Last() : nullptr; }
	// The active member is the outermost property, the one declared by the edited object itself.
	// The edited property is at the other end, in GetTail().
	FProperty* GetActiveMemberNode() const { return GetHead(); }
	const TArray<FProperty*>& GetProperties() const { return Chain; }

private:
	TArray<FProperty*> Chain;
};

struct COREUOBJECT_API FPropertyChangedChainEvent : public FPropertyChangedEvent
{
	// Copies the base event, including its pointer to the list of edited objects, so that list
	// must outlive this event too.
	FPropertyChangedChainEvent(FEditPropertyChain& InPropertyChain, const FPropertyChangedEvent& SrcChangeEvent)
	    : FPropertyChangedEvent(SrcChangeEvent), PropertyChain(InPropertyChain)
	{
	}
	// A reference to the caller's chain: the chain must outlive the event, and later changes to it
	// show up here.
	FEditPropertyChain& PropertyChain;
};

#ifndef GET_MEMBER_NAME_CHECKED
// Turns a member into its FName, with the spelling checked by the compiler: a member that was
// renamed or mistyped no longer builds. The null pointer is not followed, as decltype only
// inspects the type. Going through decltype also lets this work for bit fields, on which sizeof
// cannot be used directly. The member must be accessible from where the macro stands.
#define GET_MEMBER_NAME_CHECKED(ClassName, MemberName)                                                                 \
	((void)sizeof(decltype(((ClassName*)nullptr)->MemberName)), FName(TEXT(#MemberName)))
#endif
#ifndef GET_MEMBER_NAME_STRING_CHECKED
// The same check, but the result is the string literal itself, so no FName is made.
#define GET_MEMBER_NAME_STRING_CHECKED(ClassName, MemberName)                                                          \
	((void)sizeof(decltype(((ClassName*)nullptr)->MemberName)), TEXT(#MemberName))
#endif
