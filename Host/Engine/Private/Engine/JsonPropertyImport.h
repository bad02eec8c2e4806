// Writing values given as JSON (in level and asset files) into reflected properties.
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonValue.h"

class FProperty;
class UObject;
class UScriptStruct;

namespace HostJson
{
	/** Finds the object a reference value names: an actor of the file's level by name, else an object path. */
	typedef TFunction<UObject*(const FString& Reference)> FObjectResolver;

	/**
	 * Writes Json into the property value at ValuePtr. Accepted forms: bool; numbers (integers must be whole and in
	 * range); enum entries by name or value; strings and names; FVector/FRotator/FVector2D as arrays of numbers, FColor
	 * and FLinearColor as [r, g, b] or [r, g, b, a] (FColor also "#RRGGBB" or "#RRGGBBAA"); other structs as objects of
	 * field values; arrays as JSON arrays; object references as text resolved by Resolver, except that a soft object
	 * reference written as a path ("/Game/...") is kept as that path without loading anything (in a file read for play
	 * in the editor, a path into another map names that map's played copy). False with OutReason on a value that does
	 * not fit.
	 */
	bool ImportValue(const FProperty* Property, void* ValuePtr, const TSharedPtr<FJsonValue>& Json, UObject* Owner,
	                 const FObjectResolver& Resolver, FString& OutReason);

	/** Writes Json into a value of the struct type Struct at ValuePtr, in the forms ImportValue accepts for structs. */
	bool ImportStructValue(const UScriptStruct* Struct, void* ValuePtr, const TSharedPtr<FJsonValue>& Json,
	                       UObject* Owner, const FObjectResolver& Resolver, FString& OutReason);

	/** The JSON type of a value as a word for messages ("string", "number" ...). */
	FString DescribeJson(const TSharedPtr<FJsonValue>& Json);
} // namespace HostJson
