// Stands in for the engine's TJsonWriter, print policies and TJsonWriterFactory: JSON text into an FString.
// Numbers are written in the shortest form that reads back the same; the pretty policy indents with tabs.
#pragma once

#include "CoreMinimal.h"
#include "Serialization/JsonTypes.h"

namespace JsonWriterText
{
	// Serves member names as well as string values; the writer adds no quotes itself, so callers
	// pass the bare text.
	CORE_API void AppendQuoted(FString& Out, const FString& Text);
	CORE_API void AppendNumber(FString& Out, double Number);
} // namespace JsonWriterText

// The policies differ only in this compile-time flag, which controls line breaks, tabs and the
// space after a colon.
template <class CharType = TCHAR> struct TPrettyJsonPrintPolicy
{
	static constexpr bool bPretty = true;
};

template <class CharType = TCHAR> struct TCondensedJsonPrintPolicy
{
	static constexpr bool bPretty = false;
};

// Streams JSON straight into the caller's string, keeping one FLevel per open object or array.
// Each value or opening bracket first goes through BeginElement, which writes the separator and
// name. Pretty output for a member a holding [1] puts the name after one tab, the 1 after two and
// the closing bracket after one; condensed output is {"a":[1]}.
template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>> class TJsonWriter
{
public:
	TJsonWriter(FString* const InStream, int32 InitialIndentLevel) : Stream(InStream), BaseIndent(InitialIndentLevel) {}
	virtual ~TJsonWriter() = default;

	void WriteObjectStart() { Open(nullptr, TEXT('{'), false); }
	void WriteObjectStart(const FString& Identifier) { Open(&Identifier, TEXT('{'), false); }
	void WriteObjectEnd() { Close(TEXT('}')); }
	void WriteArrayStart() { Open(nullptr, TEXT('['), true); }
	void WriteArrayStart(const FString& Identifier) { Open(&Identifier, TEXT('['), true); }
	void WriteArrayEnd() { Close(TEXT(']')); }

	void WriteValue(const FString& Value)
	{
		BeginElement(nullptr);
		JsonWriterText::AppendQuoted(*Stream, Value);
	}
	// Without this overload a string literal would convert to bool in preference to FString and
	// come out as true.
	void WriteValue(const TCHAR* Value) { WriteValue(FString(Value)); }
	void WriteValue(bool Value)
	{
		BeginElement(nullptr);
		*Stream += Value ? TEXT("true") : TEXT("false");
	}
	void WriteValue(double Value)
	{
		BeginElement(nullptr);
		JsonWriterText::AppendNumber(*Stream, Value);
	}
	void WriteValue(float Value) { WriteValue(double(Value)); }
	void WriteValue(int32 Value) { WriteValue(double(Value)); }
	void WriteValue(uint32 Value) { WriteValue(double(Value)); }
	// Integers pass through double, which holds whole numbers exactly up to 2^53 in magnitude.
	void WriteValue(int64 Value) { WriteValue(double(Value)); }
	void WriteNull()
	{
		BeginElement(nullptr);
		*Stream += TEXT("null");
	}

	void WriteValue(const FString& Identifier, const FString& Value)
	{
		BeginElement(&Identifier);
		JsonWriterText::AppendQuoted(*Stream, Value);
	}
	void WriteValue(const FString& Identifier, const TCHAR* Value) { WriteValue(Identifier, FString(Value)); }
	void WriteValue(const FString& Identifier, bool Value)
	{
		BeginElement(&Identifier);
		*Stream += Value ? TEXT("true") : TEXT("false");
	}
	void WriteValue(const FString& Identifier, double Value)
	{
		BeginElement(&Identifier);
		JsonWriterText::AppendNumber(*Stream, Value);
	}
	void WriteValue(const FString& Identifier, float Value) { WriteValue(Identifier, double(Value)); }
	void WriteValue(const FString& Identifier, int32 Value) { WriteValue(Identifier, double(Value)); }
	void WriteValue(const FString& Identifier, uint32 Value) { WriteValue(Identifier, double(Value)); }
	void WriteValue(const FString& Identifier, int64 Value) { WriteValue(Identifier, double(Value)); }
	void WriteValue(const FString& Identifier, const TArray<FString>& Array)
	{
		WriteArrayStart(Identifier);
		for (const FString& Item : Array)
		{
			WriteValue(Item);
		}
		WriteArrayEnd();
	}
	void WriteNull(const FString& Identifier)
	{
		BeginElement(&Identifier);
		*Stream += TEXT("null");
	}

	// Ends the document; true when every object and array was closed.
	bool Close() { return Levels.Num() == 0; }

private:
	struct FLevel
	{
		bool bIsArray;
		// Set by the first element; decides both the comma before the next one and whether the
		// closing bracket gets its own line.
		bool bHasElements;
	};

	void NewLine(int32 Depth)
	{
		if (PrintPolicy::bPretty)
		{
			Stream->AppendChar(TEXT('\n'));
			// With BaseIndent 2, members of the root object get three tabs and its closing bracket
			// two.
			for (int32 Index = 0; Index < BaseIndent + Depth; ++Index)
			{
				Stream->AppendChar(TEXT('\t'));
			}
		}
	}

	void BeginElement(const FString* Identifier)
	{
		// A root value has no enclosing level, so it gets no comma or line break, and the initial
		// indent does not apply to it.
		if (Levels.Num() > 0)
		{
			FLevel& Level = Levels[Levels.Num() - 1];
			if (Level.bHasElements)
			{
				Stream->AppendChar(TEXT(','));
			}
			Level.bHasElements = true;
			NewLine(Levels.Num());
		}
		if (Identifier)
		{
			JsonWriterText::AppendQuoted(*Stream, *Identifier);
			*Stream += PrintPolicy::bPretty ? TEXT(": ") : TEXT(":");
		}
	}

	void Open(const FString* Identifier, TCHAR Bracket, bool bIsArray)
	{
		// Runs before the new level is added, so the container counts as an element of its parent
		// and takes the parent's comma and depth.
		BeginElement(Identifier);
		Stream->AppendChar(Bracket);
		Levels.Add(FLevel{bIsArray, false});
	}

	void Close(TCHAR Bracket)
	{
		// An end call with nothing open writes nothing.
		if (Levels.Num() == 0)
		{
			return;
		}
		// Read before the level is removed; the line break comes after, so the bracket lines up
		// with the line that opened it. An empty container stays on one line, as {} or [].
		const bool bHadElements = Levels[Levels.Num() - 1].bHasElements;
		Levels.RemoveAt(Levels.Num() - 1);
		if (bHadElements)
		{
			NewLine(Levels.Num());
		}
		Stream->AppendChar(Bracket);
	}

	// Not owned: the string must outlive the writer. Text is appended to whatever it already
	// holds.
	FString* Stream;
	int32 BaseIndent;
	TArray<FLevel> Levels;
};

template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>> class TJsonWriterFactory
{
public:
	static TSharedRef<TJsonWriter<CharType, PrintPolicy>> Create(FString* const Stream, int32 InitialIndentLevel = 0)
	{
		return MakeShared<TJsonWriter<CharType, PrintPolicy>>(Stream, InitialIndentLevel);
	}
};
