// Stands in for the engine's JSON object converter: reflected property values as JSON (numbers, booleans, enumerator
// names, strings, objects for structs, arrays for arrays and sets, object paths or null for references).
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"

class FProperty;
class UStruct;
class UObject;

namespace HostPropertyJson
{
	// The JSON value of one element (Value points at it).
	COREUOBJECT_API TSharedPtr<FJsonValue> ExportValue(const FProperty* Property, const void* Value);
	// Writes Json into one element; false with a reason naming the property when the value does not fit.
	// Object references are found, or loaded, by path.
	COREUOBJECT_API bool ImportValue(const FProperty* Property, const TSharedPtr<FJsonValue>& Json, void* Value,
	                                 UObject* Owner, FString& OutError);

	// The properties of Struct (and its super structs) in Container as "Name": value; properties with any
	// of SkipFlags are left out, and so are values equal to those in Defaults (when given).
	COREUOBJECT_API TSharedRef<FJsonObject> ExportStruct(const UStruct* Struct, const void* Container,
	                                                     const void* Defaults = nullptr,
	                                                     uint64 SkipFlags = 0x2000 /* CPF_Transient */);
	// Sets the properties named in Json (names compare without regard to case); an unknown name or a
	// value of the wrong kind stops the import with a reason naming the field.
	COREUOBJECT_API bool ImportStruct(const UStruct* Struct, const TSharedPtr<FJsonObject>& Json, void* Container,
	                                  UObject* Owner, FString& OutError);
} // namespace HostPropertyJson
