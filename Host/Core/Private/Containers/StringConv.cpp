/*
 * Converts counted runs of text between UTF-16 and one-byte or UTF-8 form. Each function replaces
 * whatever Out held and works from Len alone, so the source needs no terminator. The one-byte pair
 * maps unit for unit, while the UTF-8 pair handles surrogates and puts Replacement where the input
 * is malformed.
 */
#include "Containers/StringConv.h"

namespace StringConvDetail
{
	void TcharToAnsi(const TCHAR* Src, int32 Len, std::string& Out)
	{
		Out.resize(static_cast<size_t>(Len));
		for (int32 Index = 0; Index < Len; ++Index)
		{
			// Works on UTF-16 units, so a surrogate pair becomes two question marks.
			Out[static_cast<size_t>(Index)] = Src[Index] <= 0x7f ? static_cast<char>(Src[Index]) : '?';
		}
	}

	void AnsiToTchar(const ANSICHAR* Src, int32 Len, std::u16string& Out)
	{
		Out.resize(static_cast<size_t>(Len));
		for (int32 Index = 0; Index < Len; ++Index)
		{
			// Going through unsigned char prevents sign extension: byte 0xE9 becomes 0x00E9, not
			// 0xFFE9 where char is signed.
			Out[static_cast<size_t>(Index)] = static_cast<TCHAR>(static_cast<unsigned char>(Src[Index]));
		}
	}

	void TcharToUtf8(const TCHAR* Src, int32 Len, std::string& Out, char32_t Replacement)
	{
		Out.clear();
		Out.reserve(static_cast<size_t>(Len));
		for (int32 Index = 0; Index < Len; ++Index)
		{
			uint32 CodePoint = Src[Index];
			if (CodePoint >= 0xD800 && CodePoint <= 0xDBFF && Index + 1 < Len && Src[Index + 1] >= 0xDC00 &&
			    Src[Index + 1] <= 0xDFFF)
			{
				// Example: 0xD83D, 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
				// extra increment skips the low half.
				CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Src[Index + 1] - 0xDC00);
				++Index;
			}
			else if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)
			{
				// An unpaired half is swapped before encoding, so Replacement goes through the
				// same length selection below.
				CodePoint = Replacement;
			}
			if (CodePoint < 0x80)
			{
				Out.push_back(static_cast<char>(CodePoint));
			}
			else if (CodePoint < 0x800)
			{
				Out.push_back(static_cast<char>(0xC0 | (CodePoint >> 6)));
				Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
			}
			else if (CodePoint < 0x10000)
			{
				Out.push_back(static_cast<char>(0xE0 | (CodePoint >> 12)));
				Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
				Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
			}
			else
			{
				Out.push_back(static_cast<char>(0xF0 | (CodePoint >> 18)));
				Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F)));
				Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
				Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
			}
		}
	}

	void Utf8ToTchar(const ANSICHAR* Src, int32 Len, std::u16string& Out, TCHAR Replacement)
	{
		Out.clear();
		Out.reserve(static_cast<size_t>(Len));
		const unsigned char* Bytes = reinterpret_cast<const unsigned char*>(Src);
		int32 Index = 0;
		while (Index < Len)
		{
			const unsigned char Lead = Bytes[Index];
			int32 Extra = 0;
			uint32 CodePoint = 0;
			if (Lead < 0x80)
			{
				CodePoint = Lead;
			}
			else if ((Lead & 0xE0) == 0xC0)
			{
				Extra = 1;
				CodePoint = Lead & 0x1F;
			}
			else if ((Lead & 0xF0) == 0xE0)
			{
				Extra = 2;
				CodePoint = Lead & 0x0F;
			}
			else if ((Lead & 0xF8) == 0xF0)
			{
				Extra = 3;
				CodePoint = Lead & 0x07;
			}
			else
			{
				Out.push_back(Replacement);
				++Index;
				continue;
			}
			bool bValid = true;
			for (int32 Offset = 1; bValid && Offset <= Extra; ++Offset)
			{
				if (Index + Offset >= Len || (Bytes[Index + Offset] & 0xC0) != 0x80)
				{
					bValid = false;
				}
				else
				{
					CodePoint = (CodePoint << 6) | (Bytes[Index + Offset] & 0x3F);
				}
			}
			// Indexed by the number of continuation bytes. A smaller value means an overlong form:
			// C0 80 decodes to 0, below 0x80, and is rejected.
			static constexpr uint32 MinForLength[] = {0, 0x80, 0x800, 0x10000};
			if (!bValid || CodePoint < MinForLength[Extra] || CodePoint > 0x10FFFF ||
			    (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
			{
				Out.push_back(Replacement);
				// Only the lead byte is skipped, so decoding resumes at the next byte. A final E2
				// 82 with its third byte cut off yields two replacements.
				++Index;
				continue;
			}
			if (CodePoint >= 0x10000)
			{
				// Reverses the pairing above: 0x1F600 leaves 0xF600, which splits into 0xD83D and
				// 0xDE00.
				CodePoint -= 0x10000;
				Out.push_back(static_cast<TCHAR>(0xD800 + (CodePoint >> 10)));
				Out.push_back(static_cast<TCHAR>(0xDC00 + (CodePoint & 0x3FF)));
			}
			else
			{
				Out.push_back(static_cast<TCHAR>(CodePoint));
			}
			Index += Extra + 1;
		}
	}
} // namespace StringConvDetail
