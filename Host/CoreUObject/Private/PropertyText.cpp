/*
 * Turns property values into text and back by scanning null-terminated TCHAR buffers. The reading
 * functions take a position and return the one just after what they consumed, so calls can be
 * chained; those that can fail return null instead. ImportNumber picks ImportInteger or
 * ImportReal, which both let NumberText copy the candidate characters and then give back what the
 * C parser did not use. NumberToString goes the other way through Format.
 */
#include "PropertyText.h"

#include "UObject/UnrealType.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace HostPropertyText
{
	const TCHAR* SkipSpaces(const TCHAR* Buffer)
	{
		while (*Buffer == ' ' || *Buffer == '\t' || *Buffer == '\r' || *Buffer == '\n')
		{
			++Buffer;
		}
		return Buffer;
	}

	const TCHAR* ReadQuoted(const TCHAR* Buffer, FString& Out)
	{
		Out.Reset();
		if (*Buffer != '"')
		{
			return nullptr;
		}
		++Buffer;
		while (*Buffer && *Buffer != '"')
		{
			// The test of Buffer[1] keeps a backslash at the very end from stepping over the
			// terminator; it is copied as it is, and the missing quote then gives null.
			if (*Buffer == '\\' && Buffer[1])
			{
				++Buffer;
				switch (*Buffer)
				{
				case 'n':
					Out.AppendChar('\n');
					break;
				case 't':
					Out.AppendChar('\t');
					break;
				case 'r':
					Out.AppendChar('\r');
					break;
				// Covers the escaped quote and backslash, which stand for themselves, and drops
				// the backslash of an unknown escape.
				default:
					Out.AppendChar(*Buffer);
					break;
				}
				++Buffer;
				continue;
			}
			Out.AppendChar(*Buffer++);
		}
		if (*Buffer != '"')
		{
			return nullptr;
		}
		return Buffer + 1;
	}

	const TCHAR* ReadValue(const TCHAR* Buffer, FString& Out, bool bDelimited)
	{
		Buffer = SkipSpaces(Buffer);
		// Quoted text keeps its inner blanks, since the trim below is not reached, and bDelimited
		// plays no part.
		if (*Buffer == '"')
		{
			return ReadQuoted(Buffer, Out);
		}
		Out.Reset();
		int32 Depth = 0;
		while (*Buffer)
		{
			// From "(X=1,Y=2),Z" a delimited read takes "(X=1,Y=2)": Depth is 1 at the first comma
			// and 0 at the second. The delimiter itself is left for the caller.
			if (bDelimited && Depth == 0 && (*Buffer == ',' || *Buffer == ')'))
			{
				break;
			}
			if (*Buffer == '(')
			{
				++Depth;
			}
			else if (*Buffer == ')')
			{
				--Depth;
			}
			Out.AppendChar(*Buffer++);
		}
		Out.TrimStartAndEndInline();
		return Buffer;
	}

	// Does not fail: without a word character Out is empty and the position after the blanks comes
	// back. The apostrophe is accepted too, so Class'/Path.Object' is one word.
	const TCHAR* ReadWord(const TCHAR* Buffer, FString& Out)
	{
		Buffer = SkipSpaces(Buffer);
		Out.Reset();
		while ((*Buffer >= 'a' && *Buffer <= 'z') || (*Buffer >= 'A' && *Buffer <= 'Z') ||
		       (*Buffer >= '0' && *Buffer <= '9') || *Buffer == '_' || *Buffer == ':' || *Buffer == '/' ||
		       *Buffer == '.' || *Buffer == '-' || *Buffer == '+' || *Buffer == '\'')
		{
			Out.AppendChar(*Buffer++);
		}
		return Buffer;
	}

	// Counterpart of ReadQuoted: what is escaped here is what that function decodes, so the text
	// reads back unchanged.
	FString Quote(const FString& Text)
	{
		FString Result(TEXT("\""));
		for (const TCHAR C : Text)
		{
			switch (C)
			{
			case '"':
				Result += TEXT("\\\"");
				break;
			case '\\':
				Result += TEXT("\\\\");
				break;
			case '\n':
				Result += TEXT("\\n");
				break;
			case '\t':
				Result += TEXT("\\t");
				break;
			case '\r':
				Result += TEXT("\\r");
				break;
			default:
				Result.AppendChar(C);
				break;
			}
		}
		Result.AppendChar('"');
		return Result;
	}
} // namespace HostPropertyText

namespace
{
	// The ASCII run of a number at the start of Buffer (after blanks).
	const TCHAR* NumberText(const TCHAR* Buffer, std::string& Out)
	{
		Buffer = HostPropertyText::SkipSpaces(Buffer);
		Out.clear();
		// Wide enough for decimal, exponent and hex forms, so it may also take letters that are
		// not part of the number, which the callers hand back.
		while ((*Buffer >= '0' && *Buffer <= '9') || *Buffer == '-' || *Buffer == '+' || *Buffer == '.' ||
		       *Buffer == 'e' || *Buffer == 'E' || *Buffer == 'x' || *Buffer == 'X' ||
		       (*Buffer >= 'a' && *Buffer <= 'f') || (*Buffer >= 'A' && *Buffer <= 'F'))
		{
			Out.push_back((char)*Buffer++);
		}
		return Buffer;
	}

	// Base 0 lets the prefix choose the radix: "0x1F" gives 31 and "010" gives 8. On failure Value
	// is left alone.
	template <typename T> const TCHAR* ImportInteger(const TCHAR* Buffer, T& Value)
	{
		std::string Text;
		const TCHAR* End = NumberText(Buffer, Text);
		if (Text.empty())
		{
			return nullptr;
		}
		char* Parsed = nullptr;
		errno = 0;
		if constexpr (std::is_signed_v<T>)
		{
			long long Number = std::strtoll(Text.c_str(), &Parsed, 0);
			if (Parsed == Text.c_str())
			{
				// "1.5" for an integer: the engine truncates.
				const double Real = std::strtod(Text.c_str(), &Parsed);
				if (Parsed == Text.c_str())
				{
					return nullptr;
				}
				Number = (long long)Real;
			}
			else if (*Parsed == '.' || *Parsed == 'e' || *Parsed == 'E')
			{
				// strtoll stopped inside a real number: of "1e3" it read only 1, so the whole text
				// is parsed again and gives 1000.
				Number = (long long)std::strtod(Text.c_str(), &Parsed);
			}
			Value = (T)Number;
		}
		else
		{
			const bool bNegative = Text[0] == '-';
			unsigned long long Number = bNegative ? (unsigned long long)std::strtoll(Text.c_str(), &Parsed, 0)
			                                      : std::strtoull(Text.c_str(), &Parsed, 0);
			if (Parsed == Text.c_str())
			{
				return nullptr;
			}
			if (*Parsed == '.' || *Parsed == 'e' || *Parsed == 'E')
			{
				// C++ does not define the conversion of a negative real to an unsigned type, hence
				// the step through long long: "-1.5" becomes -1, which is 255 in a uint8.
				Number = (unsigned long long)(long long)std::strtod(Text.c_str(), &Parsed);
			}
			Value = (T)Number;
		}
		// Text matches the buffer one to one, so the unparsed tail gives the way back: of "12ab"
		// two characters were used, and End moves back two, to the 'a'.
		return End - (Text.size() - (size_t)(Parsed - Text.c_str()));
	}

	template <typename T> const TCHAR* ImportReal(const TCHAR* Buffer, T& Value)
	{
		std::string Text;
		const TCHAR* End = NumberText(Buffer, Text);
		if (Text.empty())
		{
			return nullptr;
		}
		char* Parsed = nullptr;
		const double Number = std::strtod(Text.c_str(), &Parsed);
		if (Parsed == Text.c_str())
		{
			return nullptr;
		}
		Value = (T)Number;
		const TCHAR* After = End - (Text.size() - (size_t)(Parsed - Text.c_str()));
		// The engine writes floats with an optional 'f' suffix.
		if (*After == 'f' || *After == 'F')
		{
			++After;
		}
		return After;
	}

	FString Format(const char* Pattern, ...)
	{
		char Buffer[128];
		va_list Args;
		va_start(Args, Pattern);
		std::vsnprintf(Buffer, sizeof(Buffer), Pattern, Args);
		va_end(Args);
		return FString(Buffer);
	}
} // namespace

namespace HostReflection
{
	// Widening to the largest type of each kind lets three formats serve all the number types.
	// Reals get six decimals, so 0.5 gives "0.500000".
	template <CPropertyNumber T> FString NumberToString(T Value)
	{
		if constexpr (std::is_floating_point_v<T>)
		{
			return Format("%f", (double)Value);
		}
		else if constexpr (std::is_signed_v<T>)
		{
			return Format("%lld", (long long)Value);
		}
		else
		{
			return Format("%llu", (unsigned long long)Value);
		}
	}

	template <CPropertyNumber T> const TCHAR* ImportNumber(const TCHAR* Buffer, T& Value)
	{
		if constexpr (std::is_floating_point_v<T>)
		{
			return ImportReal(Buffer, Value);
		}
		else
		{
			return ImportInteger(Buffer, Value);
		}
	}

// The template bodies are in this source file, so a number type used elsewhere must be
// instantiated here or it fails to link.
#define HOST_PROPERTY_NUMBER(Type)                                                                                     \
	template COREUOBJECT_API FString NumberToString<Type>(Type);                                                       \
	template COREUOBJECT_API const TCHAR* ImportNumber<Type>(const TCHAR*, Type&);
	HOST_PROPERTY_NUMBER(int8)
	HOST_PROPERTY_NUMBER(int16)
	HOST_PROPERTY_NUMBER(int32)
	HOST_PROPERTY_NUMBER(int64)
	HOST_PROPERTY_NUMBER(uint8)
	HOST_PROPERTY_NUMBER(uint16)
	HOST_PROPERTY_NUMBER(uint32)
	HOST_PROPERTY_NUMBER(uint64)
	HOST_PROPERTY_NUMBER(float)
	HOST_PROPERTY_NUMBER(double)
#undef HOST_PROPERTY_NUMBER
} // namespace HostReflection
