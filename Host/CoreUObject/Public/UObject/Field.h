// Stands in for the engine's UObject/Field.h: FField, the light-weight base of properties (not objects), its class
// descriptor FFieldClass, owners and metadata.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

// Gives reflected properties a light run-time type system and an ownership chain without making
// them objects. Each field kind has one static descriptor linked to its super kind's descriptor,
// and a field carries a pointer to its own, which IsA and the CastField family test before a
// static_cast. A field's owner is held as a variant that is either an object or another field, so
// typed owner lookups climb through enclosing fields first and then through object outers.
// Metadata sits beside this as a name-to-string map held by pointer.
class FField;
class FProperty;
class UObject;
class UClass;
class UStruct;

// Describes a kind of field (FIntProperty, FStructProperty, ...).
class COREUOBJECT_API FFieldClass
{
public:
	FFieldClass(const TCHAR* InCPPName, FFieldClass* InSuperClass);
	// Copying is deleted because a descriptor's address is its identity: ExactCastField compares
	// descriptor pointers, so a copy would never match.
	FFieldClass(const FFieldClass&) = delete;
	FFieldClass& operator=(const FFieldClass&) = delete;

	FString GetName() const { return Name.ToString(); }
	FName GetFName() const { return Name; }
	FFieldClass* GetSuperClass() const { return SuperClass; }
	bool IsChildOf(const FFieldClass* InClass) const;

private:
	FName Name;
	FFieldClass* SuperClass;
};

#define DECLARE_FIELD(TClass, TSuperClass, TStaticFlags)                                                               \
public:                                                                                                                \
	typedef TSuperClass Super;                                                                                         \
	typedef TClass ThisClass;                                                                                          \
	static FFieldClass* StaticClass();

// The descriptor is a function-local static, built on the first call. Its initialiser calls the
// super kind's StaticClass first, so the chain is complete whatever order source files initialise
// in. The stringised class name, such as "FIntProperty", becomes the descriptor's name.
#define IMPLEMENT_FIELD(TClass)                                                                                        \
	FFieldClass* TClass::StaticClass()                                                                                 \
	{                                                                                                                  \
		static FFieldClass Class(TEXT(#TClass), TClass::Super::StaticClass());                                         \
		return &Class;                                                                                                 \
	}

// The owner of a field: an object (a struct or class) or another field (the inner property of an array).
class COREUOBJECT_API FFieldVariant
{
public:
	// Each constructor sets at most one of the two pointers; the accessors and GetTypedOwner rely
	// on this to tell the owner kinds apart.
	FFieldVariant() = default;
	FFieldVariant(const FField* InField) : Field(const_cast<FField*>(InField)) {}
	FFieldVariant(const UObject* InObject) : Object(const_cast<UObject*>(InObject)) {}
	// A literal nullptr would otherwise be ambiguous between the two pointer constructors.
	FFieldVariant(TYPE_OF_NULLPTR) {}

	// False for an empty variant as well as for a field owner, so test IsValid before treating
	// false as "is a field".
	bool IsUObject() const { return Object != nullptr; }
	bool IsValid() const { return Object != nullptr || Field != nullptr; }
	explicit operator bool() const { return IsValid(); }
	FField* ToField() const { return Field; }
	UObject* ToUObject() const { return Object; }
	FName GetFName() const;
	FString GetName() const;
	bool operator==(const FFieldVariant& Other) const { return Field == Other.Field && Object == Other.Object; }
	bool operator!=(const FFieldVariant& Other) const { return !(*this == Other); }

	template <typename T> T* Get() const;

private:
	FField* Field = nullptr;
	UObject* Object = nullptr;
};

class COREUOBJECT_API FField
{
public:
	// Super names FField itself, which ends the chain. IMPLEMENT_FIELD therefore cannot define
	// this StaticClass, since its initialiser would call itself.
	typedef FField Super;
	typedef FField ThisClass;
	static FFieldClass* StaticClass();

	FField(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags);
	virtual ~FField();
	FField(const FField&) = delete;
	FField& operator=(const FField&) = delete;

	FFieldClass* GetClass() const { return ClassPrivate; }
	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	// "<owner path>:<name>".
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	FString GetFullName() const;
	FString GetAuthoredName() const { return GetName(); }
	EObjectFlags GetFlags() const { return FlagsPrivate; }
	bool HasAnyFlags(EObjectFlags Flags) const { return (FlagsPrivate & Flags) != 0; }

	bool IsA(const FFieldClass* FieldType) const { return ClassPrivate->IsChildOf(FieldType); }
	template <typename T> bool IsA() const { return IsA(T::StaticClass()); }

	const FFieldVariant& GetOwnerVariant() const { return Owner; }
	template <typename T> T* GetOwner() const { return Owner.Get<T>(); }
	// Looks only at the immediate owner, and the check fails both when there is none and when it
	// is of another type.
	template <typename T> T* GetOwnerChecked() const
	{
		T* Result = Owner.Get<T>();
		check(Result);
		return Result;
	}
	// The first owner of type T up the owner chain.
	template <typename T> T* GetTypedOwner() const;
	UObject* GetOwnerUObject() const;
	UStruct* GetOwnerStruct() const;
	UClass* GetOwnerClass() const;

	// The next field declared by the same owner.
	FField* Next = nullptr;

	// Metadata (Category, ClampMin, ClampMax, ToolTip, DisplayName ...).
	bool HasMetaData(const TCHAR* Key) const { return FindMetaData(Key) != nullptr; }
	bool HasMetaData(const FName& Key) const { return FindMetaData(Key) != nullptr; }
	// FNAME_Find looks the key up without adding it to the name table, so asking for unknown keys
	// does not grow the table. The setter below uses the adding form.
	const FString* FindMetaData(const TCHAR* Key) const { return FindMetaData(FName(Key, FNAME_Find)); }
	const FString* FindMetaData(const FName& Key) const;
	// The value, or an empty string when the key is missing.
	const FString& GetMetaData(const TCHAR* Key) const;
	const FString& GetMetaData(const FName& Key) const;
	void SetMetaData(const TCHAR* Key, const TCHAR* InValue) { SetMetaData(FName(Key), FString(InValue)); }
	void SetMetaData(const FName& Key, const TCHAR* InValue) { SetMetaData(Key, FString(InValue)); }
	void SetMetaData(const FName& Key, FString&& InValue);
	// The explicit FString temporary selects the rvalue overload; passing InValue straight on
	// would call this same overload without end.
	void SetMetaData(const FName& Key, const FString& InValue) { SetMetaData(Key, FString(InValue)); }
	void RemoveMetaData(const TCHAR* Key);
	bool GetBoolMetaData(const TCHAR* Key) const;
	int32 GetIntMetaData(const TCHAR* Key) const;
	float GetFloatMetaData(const TCHAR* Key) const;
	const TMap<FName, FString>* GetMetaDataMap() const { return MetaDataMap; }
	void AppendMetaData(const TMap<FName, FString>& MetaDataMapToAppend);
	// DisplayName metadata, else the name made readable ("bShowFlags" -> "Show Flags").
	FText GetDisplayNameText() const;
	// ToolTip metadata, else empty.
	FText GetToolTipText(bool bShortTooltip = false) const;

	// Adds an inner property (arrays, sets, enums); a fatal error for fields that have none.
	virtual void AddCppProperty(FProperty* Property);

protected:
	// For field kinds built on another kind's constructor.
	void SetClassPrivate(FFieldClass* InClass) { ClassPrivate = InClass; }

private:
	// Must describe the real C++ type or a base of it, because the casts trust it and then use an
	// unchecked static_cast.
	FFieldClass* ClassPrivate;
	FFieldVariant Owner;
	FName NamePrivate;
	EObjectFlags FlagsPrivate;
	// Starts null, so code using GetMetaDataMap has to allow for a null map.
	TMap<FName, FString>* MetaDataMap = nullptr;
};

// Defined after FField because it calls a member of it. T picks the branch at compile time: a
// field type tests only Field and any other type only Object, so asking for the wrong kind of
// owner gives null.
template <typename T> T* FFieldVariant::Get() const
{
	if constexpr (std::is_base_of_v<FField, T>)
	{
		return (Field && Field->IsA(T::StaticClass())) ? static_cast<T*>(Field) : nullptr;
	}
	else
	{
		return HostObjectIsA(Object, T::StaticClass()) ? static_cast<T*>(Object) : nullptr;
	}
}

// Starts at the owner, so the field itself is never returned. For the inner property of an array
// property declared in a class, GetTypedOwner<UClass> first sees the array property, which does
// not match, then steps to its owner and returns the class. GetOwner<UClass> on the same inner
// property gives null.
template <typename T> T* FField::GetTypedOwner() const
{
	for (FFieldVariant Current = Owner; Current.IsValid();)
	{
		if (T* Result = Current.Get<T>())
		{
			return Result;
		}
		if (!Current.IsUObject())
		{
			Current = Current.ToField()->GetOwnerVariant();
		}
		else
		{
			// Once the walk reaches an object it follows outers only. A null outer makes the
			// variant invalid, which ends the loop.
			Current = FFieldVariant(HostObjectOuter(Current.ToUObject()));
		}
	}
	return nullptr;
}

template <typename FieldType> FORCEINLINE FieldType* CastField(FField* Src)
{
	return (Src && Src->IsA(FieldType::StaticClass())) ? static_cast<FieldType*>(Src) : nullptr;
}
template <typename FieldType> FORCEINLINE const FieldType* CastField(const FField* Src)
{
	return (Src && Src->IsA(FieldType::StaticClass())) ? static_cast<const FieldType*>(Src) : nullptr;
}
// Accepts the exact kind only: a field of a kind derived from FieldType passes CastField but gives
// null here.
template <typename FieldType> FORCEINLINE FieldType* ExactCastField(FField* Src)
{
	return (Src && Src->GetClass() == FieldType::StaticClass()) ? static_cast<FieldType*>(Src) : nullptr;
}
// Null input fails the check too, because CastField returns null for it.
template <typename FieldType> FORCEINLINE FieldType* CastFieldChecked(FField* Src)
{
	FieldType* Result = CastField<FieldType>(Src);
	checkf(Result, TEXT("CastFieldChecked failed"));
	return Result;
}
template <typename FieldType> FORCEINLINE const FieldType* CastFieldChecked(const FField* Src)
{
	const FieldType* Result = CastField<FieldType>(Src);
	checkf(Result, TEXT("CastFieldChecked failed"));
	return Result;
}
// Only null is let through; a non-null field of the wrong kind still fails the check.
template <typename FieldType> FORCEINLINE FieldType* CastFieldCheckedNullAllowed(FField* Src)
{
	return Src ? CastFieldChecked<FieldType>(Src) : nullptr;
}
