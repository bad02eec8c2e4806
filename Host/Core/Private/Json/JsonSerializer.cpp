#include "Serialization/JsonSerializer.h"

#include "Misc/Parse.h"

#include <charconv>
#include <string>

namespace
{
	constexpr int32 MaxJsonDepth = 512;

	// A strict recursive-descent JSON parser over UTF-16 text.
	class FJsonParser
	{
	public:
		FJsonParser(const TCHAR* InText, int32 InLength) : Text(InText), Length(InLength) {}

		bool ParseDocument(TSharedPtr<FJsonValue>& OutValue)
		{
			SkipWhitespace();
			if (!ParseValue(OutValue, 0))
			{
				return false;
			}
			SkipWhitespace();
			if (Position < Length)
			{
				return Fail(TEXT("Unexpected text after the JSON value"));
			}
			return true;
		}

		FString Error;

	private:
		bool Fail(const TCHAR* Reason)
		{
			int32 Line = 1;
			int32 Column = 1;
			for (int32 Index = 0; Index < Position && Index < Length; ++Index)
			{
				if (Text[Index] == TEXT('\n'))
				{
					++Line;
					Column = 1;
				}
				else
				{
					++Column;
				}
			}
			Error = FString::Printf(TEXT("%s. Line: %d Ch: %d"), Reason, Line, Column);
			return false;
		}

		void SkipWhitespace()
		{
			while (Position < Length && (Text[Position] == TEXT(' ') || Text[Position] == TEXT('\t') ||
			                             Text[Position] == TEXT('\n') || Text[Position] == TEXT('\r')))
			{
				++Position;
			}
		}

		bool Match(const TCHAR* Word)
		{
			int32 Index = 0;
			while (Word[Index])
			{
				if (Position + Index >= Length || Text[Position + Index] != Word[Index])
				{
					return false;
				}
				++Index;
			}
			Position += Index;
			return true;
		}

		bool ParseValue(TSharedPtr<FJsonValue>& OutValue, int32 Depth)
		{
			if (Position >= Length)
			{
				return Fail(TEXT("Unexpected end of input"));
			}
			const TCHAR Char = Text[Position];
			if (Char == TEXT('{'))
			{
				return ParseObject(OutValue, Depth + 1);
			}
			if (Char == TEXT('['))
			{
				return ParseArray(OutValue, Depth + 1);
			}
			if (Char == TEXT('"'))
			{
				FString String;
				if (!ParseString(String))
				{
					return false;
				}
				OutValue = MakeShared<FJsonValueString>(String);
				return true;
			}
			if (Char == TEXT('-') || (Char >= TEXT('0') && Char <= TEXT('9')))
			{
				return ParseNumber(OutValue);
			}
			if (Match(TEXT("true")))
			{
				OutValue = MakeShared<FJsonValueBoolean>(true);
				return true;
			}
			if (Match(TEXT("false")))
			{
				OutValue = MakeShared<FJsonValueBoolean>(false);
				return true;
			}
			if (Match(TEXT("null")))
			{
				OutValue = MakeShared<FJsonValueNull>();
				return true;
			}
			return Fail(TEXT("Invalid Json Token"));
		}

		bool ParseObject(TSharedPtr<FJsonValue>& OutValue, int32 Depth)
		{
			if (Depth > MaxJsonDepth)
			{
				return Fail(TEXT("Json nested too deeply"));
			}
			++Position;
			TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
			SkipWhitespace();
			if (Position < Length && Text[Position] == TEXT('}'))
			{
				++Position;
				OutValue = MakeShared<FJsonValueObject>(Object);
				return true;
			}
			for (;;)
			{
				SkipWhitespace();
				if (Position >= Length || Text[Position] != TEXT('"'))
				{
					return Fail(TEXT("Expected a field name"));
				}
				FString Key;
				if (!ParseString(Key))
				{
					return false;
				}
				SkipWhitespace();
				if (Position >= Length || Text[Position] != TEXT(':'))
				{
					return Fail(TEXT("Expected ':' after a field name"));
				}
				++Position;
				SkipWhitespace();
				TSharedPtr<FJsonValue> Value;
				if (!ParseValue(Value, Depth))
				{
					return false;
				}
				Object->Values.Add(Key, Value);
				SkipWhitespace();
				if (Position < Length && Text[Position] == TEXT(','))
				{
					++Position;
					continue;
				}
				if (Position < Length && Text[Position] == TEXT('}'))
				{
					++Position;
					OutValue = MakeShared<FJsonValueObject>(Object);
					return true;
				}
				return Fail(TEXT("Expected ',' or '}' in an object"));
			}
		}

		bool ParseArray(TSharedPtr<FJsonValue>& OutValue, int32 Depth)
		{
			if (Depth > MaxJsonDepth)
			{
				return Fail(TEXT("Json nested too deeply"));
			}
			++Position;
			TArray<TSharedPtr<FJsonValue>> Items;
			SkipWhitespace();
			if (Position < Length && Text[Position] == TEXT(']'))
			{
				++Position;
				OutValue = MakeShared<FJsonValueArray>(Items);
				return true;
			}
			for (;;)
			{
				SkipWhitespace();
				TSharedPtr<FJsonValue> Value;
				if (!ParseValue(Value, Depth))
				{
					return false;
				}
				Items.Add(Value);
				SkipWhitespace();
				if (Position < Length && Text[Position] == TEXT(','))
				{
					++Position;
					continue;
				}
				if (Position < Length && Text[Position] == TEXT(']'))
				{
					++Position;
					OutValue = MakeShared<FJsonValueArray>(Items);
					return true;
				}
				return Fail(TEXT("Expected ',' or ']' in an array"));
			}
		}

		bool ParseString(FString& OutString)
		{
			++Position;
			TArray<TCHAR> Chars;
			while (Position < Length)
			{
				const TCHAR Char = Text[Position];
				if (Char == TEXT('"'))
				{
					++Position;
					OutString = FString(Chars.Num(), Chars.GetData());
					return true;
				}
				if (static_cast<uint16>(Char) < 0x20)
				{
					return Fail(TEXT("Control character in a string"));
				}
				if (Char != TEXT('\\'))
				{
					Chars.Add(Char);
					++Position;
					continue;
				}
				if (Position + 1 >= Length)
				{
					break;
				}
				const TCHAR Escape = Text[Position + 1];
				Position += 2;
				switch (Escape)
				{
				case TEXT('"'):
					Chars.Add(TEXT('"'));
					break;
				case TEXT('\\'):
					Chars.Add(TEXT('\\'));
					break;
				case TEXT('/'):
					Chars.Add(TEXT('/'));
					break;
				case TEXT('b'):
					Chars.Add(TEXT('\b'));
					break;
				case TEXT('f'):
					Chars.Add(TEXT('\f'));
					break;
				case TEXT('n'):
					Chars.Add(TEXT('\n'));
					break;
				case TEXT('r'):
					Chars.Add(TEXT('\r'));
					break;
				case TEXT('t'):
					Chars.Add(TEXT('\t'));
					break;
				case TEXT('u'):
				{
					int32 Unit = 0;
					for (int32 Index = 0; Index < 4; ++Index)
					{
						if (Position >= Length || !FChar::IsHexDigit(Text[Position]))
						{
							return Fail(TEXT("Invalid \\u escape in a string"));
						}
						Unit = Unit * 16 + FParse::HexDigit(Text[Position]);
						++Position;
					}
					Chars.Add(static_cast<TCHAR>(Unit));
					break;
				}
				default:
					Position -= 1;
					return Fail(TEXT("Invalid escape in a string"));
				}
			}
			return Fail(TEXT("Unterminated string"));
		}

		bool ParseNumber(TSharedPtr<FJsonValue>& OutValue)
		{
			const int32 Start = Position;
			auto IsDigit = [this](int32 Index)
			{ return Index < Length && Text[Index] >= TEXT('0') && Text[Index] <= TEXT('9'); };
			if (Text[Position] == TEXT('-'))
			{
				++Position;
			}
			if (!IsDigit(Position))
			{
				return Fail(TEXT("Invalid number"));
			}
			if (Text[Position] == TEXT('0'))
			{
				++Position;
			}
			else
			{
				while (IsDigit(Position))
				{
					++Position;
				}
			}
			if (Position < Length && Text[Position] == TEXT('.'))
			{
				++Position;
				if (!IsDigit(Position))
				{
					return Fail(TEXT("Invalid number"));
				}
				while (IsDigit(Position))
				{
					++Position;
				}
			}
			if (Position < Length && (Text[Position] == TEXT('e') || Text[Position] == TEXT('E')))
			{
				++Position;
				if (Position < Length && (Text[Position] == TEXT('+') || Text[Position] == TEXT('-')))
				{
					++Position;
				}
				if (!IsDigit(Position))
				{
					return Fail(TEXT("Invalid number"));
				}
				while (IsDigit(Position))
				{
					++Position;
				}
			}
			std::string Ascii;
			for (int32 Index = Start; Index < Position; ++Index)
			{
				Ascii.push_back(static_cast<char>(Text[Index]));
			}
			double Number = 0.0;
			const std::from_chars_result Result = std::from_chars(Ascii.data(), Ascii.data() + Ascii.size(), Number);
			if (Result.ec != std::errc() || Result.ptr != Ascii.data() + Ascii.size())
			{
				Position = Start;
				return Fail(TEXT("Number out of range"));
			}
			OutValue = MakeShared<FJsonValueNumber>(Number);
			return true;
		}

		const TCHAR* Text;
		int32 Length;
		int32 Position = 0;
	};
} // namespace

bool FJsonSerializer::Parse(const FString& Text, TSharedPtr<FJsonValue>& OutValue, FString& OutError)
{
	FJsonParser Parser(*Text, Text.Len());
	TSharedPtr<FJsonValue> Value;
	if (!Parser.ParseDocument(Value))
	{
		OutError = Parser.Error;
		return false;
	}
	OutError.Empty();
	OutValue = Value;
	return true;
}
