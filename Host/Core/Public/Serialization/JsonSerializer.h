// Stands in for the engine's FJsonSerializer: JSON text to FJsonObject/FJsonValue trees and back.
// Reading is strict JSON nested at most 512 deep; anything else fails with a message on the reader.
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonWriter.h"

// Converts between JSON text and value trees in both directions. Reading runs from a Deserialize
// overload through ParseReader, which hands the reader's text to Parse and puts the error text
// back on the reader; the object and array overloads then check the root's type. Writing runs from
// a Serialize overload into WriteObject, WriteArray and WriteValue, which call one another down
// the tree while the writer tracks commas, indentation and open brackets. The class holds no state
// of its own.
class CORE_API FJsonSerializer
{
public:
	template <class CharType>
	static bool Deserialize(const TSharedRef<TJsonReader<CharType>>& Reader, TSharedPtr<FJsonObject>& OutObject)
	{
		// Parsing into a local keeps OutObject unchanged when the text is invalid or its root is
		// not an object.
		TSharedPtr<FJsonValue> Value;
		if (!ParseReader(Reader, Value))
		{
			return false;
		}
		if (Value->Type != EJson::Object)
		{
			// Must come after ParseReader, which overwrites the reader's message even when parsing
			// succeeds.
			Reader->SetErrorMessage(TEXT("The JSON text is not an object."));
			return false;
		}
		OutObject = Value->AsObject();
		return true;
	}

	template <class CharType>
	static bool Deserialize(const TSharedRef<TJsonReader<CharType>>& Reader, TArray<TSharedPtr<FJsonValue>>& OutArray)
	{
		TSharedPtr<FJsonValue> Value;
		if (!ParseReader(Reader, Value))
		{
			return false;
		}
		if (Value->Type != EJson::Array)
		{
			Reader->SetErrorMessage(TEXT("The JSON text is not an array."));
			return false;
		}
		OutArray = Value->AsArray();
		return true;
	}

	template <class CharType>
	static bool Deserialize(const TSharedRef<TJsonReader<CharType>>& Reader, TSharedPtr<FJsonValue>& OutValue)
	{
		// The root type is not checked here, and OutValue goes straight to Parse without a local
		// in between.
		return ParseReader(Reader, OutValue);
	}

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedRef<FJsonObject>& Object,
	                      const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		WriteObject(*Writer, nullptr, Object.Get());
		// Close only tests that no level is open. Serializing into an array the caller has already
		// started leaves one level open, so this returns false unless bCloseWriter is false, which
		// skips the test and returns true.
		return !bCloseWriter || Writer->Close();
	}

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TArray<TSharedPtr<FJsonValue>>& Array,
	                      const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		WriteArray(*Writer, nullptr, Array);
		return !bCloseWriter || Writer->Close();
	}

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedPtr<FJsonValue>& Value, const FString& Identifier,
	                      const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		// An empty Identifier means an unnamed value, as needed at the root or inside an array.
		WriteValue(*Writer, Identifier.IsEmpty() ? nullptr : &Identifier, Value);
		return !bCloseWriter || Writer->Close();
	}

private:
	// Parses the whole text into one value; false with the reason in OutError.
	static bool Parse(const FString& Text, TSharedPtr<FJsonValue>& OutValue, FString& OutError);

	template <class CharType>
	static bool ParseReader(const TSharedRef<TJsonReader<CharType>>& Reader, TSharedPtr<FJsonValue>& OutValue)
	{
		FString Error;
		const bool bParsed = Parse(Reader->GetText(), OutValue, Error);
		Reader->SetErrorMessage(Error);
		return bParsed;
	}

	template <class WriterType>
	static void WriteObject(WriterType& Writer, const FString* Identifier, const FJsonObject& Object)
	{
		if (Identifier)
		{
			Writer.WriteObjectStart(*Identifier);
		}
		else
		{
			Writer.WriteObjectStart();
		}
		for (const auto& Pair : Object.Values)
		{
			// The key is passed even when it is empty, since each member of an object needs a
			// name.
			WriteValue(Writer, &Pair.Key, Pair.Value);
		}
		Writer.WriteObjectEnd();
	}

	template <class WriterType>
	static void WriteArray(WriterType& Writer, const FString* Identifier, const TArray<TSharedPtr<FJsonValue>>& Array)
	{
		if (Identifier)
		{
			Writer.WriteArrayStart(*Identifier);
		}
		else
		{
			Writer.WriteArrayStart();
		}
		for (const TSharedPtr<FJsonValue>& Item : Array)
		{
			WriteValue(Writer, nullptr, Item);
		}
		Writer.WriteArrayEnd();
	}

	template <class WriterType>
	static void WriteValue(WriterType& Writer, const FString* Identifier, const TSharedPtr<FJsonValue>& Value)
	{
		// A null pointer counts as JSON null, so such a member or array item is written rather
		// than dropped, and array positions are kept.
		const EJson Type = Value.IsValid() ? Value->Type : EJson::Null;
		switch (Type)
		{
		case EJson::String:
			Identifier ? Writer.WriteValue(*Identifier, Value->AsString()) : Writer.WriteValue(Value->AsString());
			break;
		case EJson::Number:
			Identifier ? Writer.WriteValue(*Identifier, Value->AsNumber()) : Writer.WriteValue(Value->AsNumber());
			break;
		case EJson::Boolean:
			Identifier ? Writer.WriteValue(*Identifier, Value->AsBool()) : Writer.WriteValue(Value->AsBool());
			break;
		case EJson::Array:
			WriteArray(Writer, Identifier, Value->AsArray());
			break;
		case EJson::Object:
			// An object value may hold no object; it becomes null, because WriteObject takes a
			// reference.
			if (Value->AsObject().IsValid())
			{
				WriteObject(Writer, Identifier, *Value->AsObject());
			}
			else
			{
				Identifier ? Writer.WriteNull(*Identifier) : Writer.WriteNull();
			}
			break;
		default:
			Identifier ? Writer.WriteNull(*Identifier) : Writer.WriteNull();
			break;
		}
	}
};
