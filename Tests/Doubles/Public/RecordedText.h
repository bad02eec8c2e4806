// How the library double writes a text argument into its record, shared by the double and by the
// tests that look for a text there: every byte outside printable ASCII and every backslash as \xHH.

#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace PivoraTest
{
	inline std::string EscapeRecordedText(std::string_view Text)
	{
		std::string Result;
		for (const char Character : Text)
		{
			const unsigned char Byte = static_cast<unsigned char>(Character);
			if (Byte < 0x20 || Byte >= 0x7f || Byte == '\\')
			{
				char Hex[8];
				std::snprintf(Hex, sizeof(Hex), "\\x%02x", Byte);
				Result += Hex;
			}
			else
			{
				Result += Character;
			}
		}
		return Result;
	}
} // namespace PivoraTest
