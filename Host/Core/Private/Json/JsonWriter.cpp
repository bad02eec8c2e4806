#include "Serialization/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace JsonWriterText
{
	void AppendQuoted(FString& Out, const FString& Text)
	{
		static const TCHAR HexDigits[] = TEXT("0123456789abcdef");
		Out.AppendChar(TEXT('"'));
		for (const TCHAR Char : Text)
		{
			switch (Char)
			{
			case TEXT('"'):
				Out += TEXT("\\\"");
				break;
			case TEXT('\\'):
				Out += TEXT("\\\\");
				break;
			case TEXT('\b'):
				Out += TEXT("\\b");
				break;
			case TEXT('\f'):
				Out += TEXT("\\f");
				break;
			case TEXT('\n'):
				Out += TEXT("\\n");
				break;
			case TEXT('\r'):
				Out += TEXT("\\r");
				break;
			case TEXT('\t'):
				Out += TEXT("\\t");
				break;
			default:
				if (static_cast<uint16>(Char) < 0x20)
				{
					Out += TEXT("\\u00");
					Out.AppendChar(HexDigits[(Char >> 4) & 0xF]);
					Out.AppendChar(HexDigits[Char & 0xF]);
				}
				else
				{
					Out.AppendChar(Char);
				}
				break;
			}
		}
		Out.AppendChar(TEXT('"'));
	}

	void AppendNumber(FString& Out, double Number)
	{
		if (!std::isfinite(Number))
		{
			// JSON has no infinities or NaN.
			Out += TEXT("null");
			return;
		}
		char Buffer[64];
		const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Number);
		for (const char* Char = Buffer; Char < Result.ptr; ++Char)
		{
			Out.AppendChar(static_cast<TCHAR>(*Char));
		}
	}
} // namespace JsonWriterText
