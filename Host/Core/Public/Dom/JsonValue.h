// Stands in for the engine's FJsonValue family: one JSON value of any type.
// Reading a value as another type logs an Error in LogJson and answers the type's default, as the engine does.
#pragma once

#include "CoreMinimal.h"
#include "Serialization/JsonTypes.h"

// Models a JSON value as an abstract base with one subclass for each kind of content. The base
// declares a TryGet method for each target type that answers false, and a subclass overrides those
// it can satisfy, so a failed conversion needs no code of its own. Each subclass constructor sets
// the Type tag, which FJsonObject compares when a field of a given type is asked for.
class FJsonObject;

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogJson, Log, All);

class CORE_API FJsonValue
{
public:
	virtual ~FJsonValue() = default;

	// Numbers, strings and booleans convert into each other as the engine's do ("12" is 12, true is 1 and "true").
	virtual double AsNumber() const;
	virtual FString AsString() const;
	virtual bool AsBool() const;
	virtual const TArray<TSharedPtr<FJsonValue>>& AsArray() const;
	virtual const TSharedPtr<FJsonObject>& AsObject() const;

	// The base versions answer false and leave the out parameter untouched, so a caller should
	// initialise it or test the result.
	virtual bool TryGetNumber(double& OutNumber) const { return false; }
	// These overloads are not virtual, and a subclass that overrides the double version hides
	// them. Call them through an FJsonValue reference or pointer.
	bool TryGetNumber(float& OutNumber) const;
	bool TryGetNumber(int32& OutNumber) const;
	bool TryGetNumber(uint32& OutNumber) const;
	bool TryGetNumber(int64& OutNumber) const;
	virtual bool TryGetString(FString& OutString) const { return false; }
	virtual bool TryGetBool(bool& OutBool) const { return false; }
	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const { return false; }
	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& Object) const { return false; }

	// None counts as null too, so a value whose Type was not set is also reported as null.
	bool IsNull() const { return Type == EJson::Null || Type == EJson::None; }

	static bool CompareEqual(const FJsonValue& Lhs, const FJsonValue& Rhs);

	// Must agree with the concrete class, since type checks read this tag and not the C++ type.
	EJson Type = EJson::None;

protected:
	FJsonValue() = default;
	virtual FString GetType() const = 0;
	void ErrorMessage(const FString& InType) const;
};

class CORE_API FJsonValueString : public FJsonValue
{
public:
	// Type belongs to the base class, so it is assigned in the body; a member initialiser list
	// cannot name it.
	FJsonValueString(const FString& InString) : Value(InString) { Type = EJson::String; }
	virtual bool TryGetString(FString& OutString) const override;
	virtual bool TryGetNumber(double& OutNumber) const override;
	virtual bool TryGetBool(bool& OutBool) const override;

protected:
	virtual FString GetType() const override { return TEXT("String"); }
	FString Value;
};

class CORE_API FJsonValueNumber : public FJsonValue
{
public:
	FJsonValueNumber(double InNumber) : Value(InNumber) { Type = EJson::Number; }
	virtual bool TryGetNumber(double& OutNumber) const override;
	virtual bool TryGetBool(bool& OutBool) const override;
	virtual bool TryGetString(FString& OutString) const override;

protected:
	virtual FString GetType() const override { return TEXT("Number"); }
	// Whole numbers are exact only up to 2^53: 9007199254740993 is stored as 9007199254740992.
	double Value;
};

class CORE_API FJsonValueBoolean : public FJsonValue
{
public:
	FJsonValueBoolean(bool InBool) : Value(InBool) { Type = EJson::Boolean; }
	virtual bool TryGetNumber(double& OutNumber) const override;
	virtual bool TryGetBool(bool& OutBool) const override;
	virtual bool TryGetString(FString& OutString) const override;

protected:
	virtual FString GetType() const override { return TEXT("Boolean"); }
	bool Value;
};

class CORE_API FJsonValueArray : public FJsonValue
{
public:
	// Copies the array but not its elements: the pointers still share the same values with the
	// caller.
	FJsonValueArray(const TArray<TSharedPtr<FJsonValue>>& InArray) : Value(InArray) { Type = EJson::Array; }
	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const override;

protected:
	virtual FString GetType() const override { return TEXT("Array"); }
	TArray<TSharedPtr<FJsonValue>> Value;
};

class CORE_API FJsonValueObject : public FJsonValue
{
public:
	// Shares the object with the caller, so later changes to its fields show here too. Type
	// becomes Object even for a null pointer.
	FJsonValueObject(TSharedPtr<FJsonObject> InObject) : Value(InObject) { Type = EJson::Object; }
	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const override;

protected:
	virtual FString GetType() const override { return TEXT("Object"); }
	TSharedPtr<FJsonObject> Value;
};

class CORE_API FJsonValueNull : public FJsonValue
{
public:
	FJsonValueNull() { Type = EJson::Null; }

protected:
	virtual FString GetType() const override { return TEXT("Null"); }
};
