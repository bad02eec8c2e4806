// Stands in for the engine's FJsonObject: a JSON object's fields by name (names compared without regard to case).
// A missing or mistyped field read with Get...Field logs an Error in LogJson and answers the default.
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonValue.h"

// Keeps a JSON object's fields in one map from name to shared value and offers typed access on top
// of it. The reading methods come in two styles: Get...Field answers a default when the field is
// missing or mistyped, while TryGet...Field reports success through its bool and the result
// through an out parameter. GetField and HasTypedField are templates on the wanted EJson type and
// both start from TryGetField.
class CORE_API FJsonObject
{
public:
	TMap<FString, TSharedPtr<FJsonValue>> Values;

	template <EJson JsonType> TSharedPtr<FJsonValue> GetField(const FString& FieldName) const
	{
		const TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
		// EJson::None as the template argument means any type will do: GetField<EJson::None> takes
		// a string or a number alike, while GetField<EJson::Number> turns down a field holding the
		// string "12", as nothing is converted here.
		if (Field.IsValid() && (JsonType == EJson::None || Field->Type == JsonType))
		{
			return Field;
		}
		ReportMissingField(FieldName);
		// The fallback is a real null value, not an empty pointer, so callers may dereference the
		// result without a check.
		return MakeShared<FJsonValueNull>();
	}

	template <EJson JsonType> bool HasTypedField(const FString& FieldName) const
	{
		const TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
		// None is no wildcard here, unlike in GetField: it matches only a value whose Type is
		// None.
		return Field.IsValid() && Field->Type == JsonType;
	}

	TSharedPtr<FJsonValue> TryGetField(const FString& FieldName) const;
	bool HasField(const FString& FieldName) const;
	void SetField(const FString& FieldName, const TSharedPtr<FJsonValue>& Value);
	void RemoveField(const FString& FieldName);

	double GetNumberField(const FString& FieldName) const;
	bool TryGetNumberField(const FString& FieldName, double& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, float& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, int32& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, uint32& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, int64& OutNumber) const;
	int32 GetIntegerField(const FString& FieldName) const;
	void SetNumberField(const FString& FieldName, double Number);

	FString GetStringField(const FString& FieldName) const;
	bool TryGetStringField(const FString& FieldName, FString& OutString) const;
	bool TryGetStringArrayField(const FString& FieldName, TArray<FString>& OutArray) const;
	void SetStringField(const FString& FieldName, const FString& StringValue);

	bool GetBoolField(const FString& FieldName) const;
	bool TryGetBoolField(const FString& FieldName, bool& OutBool) const;
	void SetBoolField(const FString& FieldName, bool InValue);

	const TArray<TSharedPtr<FJsonValue>>& GetArrayField(const FString& FieldName) const;
	// Hands out the address of an existing array through OutArray, so the pointer is good only
	// while that array lives.
	bool TryGetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>*& OutArray) const;
	void SetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>& Array);

	const TSharedPtr<FJsonObject>& GetObjectField(const FString& FieldName) const;
	bool TryGetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>*& OutObject) const;
	void SetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>& JsonObject);

private:
	static void ReportMissingField(const FString& FieldName);
};
