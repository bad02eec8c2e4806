// Stands in for the engine's TChar/FChar character classification; case mapping covers ASCII and Latin-1, which is what
// case-insensitive comparison and hashing use.
#pragma once

#include "CoreTypes.h"

#include <type_traits>

// Classifies and converts single characters by numeric code, without using the locale. The two
// case mappings are the base: the upper, lower and alphabetic tests ask whether a mapping changes
// the character, so altering a mapping alters those tests too.
template <typename CharType> struct TChar
{
	static constexpr CharType ToUpper(CharType Char)
	{
		// Made unsigned before widening so that a negative char does not sign-extend: byte 0xE9
		// becomes 233, not a huge value.
		const uint32 C = static_cast<uint32>(static_cast<std::make_unsigned_t<CharType>>(Char));
		// Upper and lower case lie 32 apart in both ranges. 0xF7 is the division sign, not a
		// letter, and 0xFF is left out because its capital is outside Latin-1. One-byte types map
		// ASCII only.
		if ((C >= 'a' && C <= 'z') || (sizeof(CharType) > 1 && C >= 0xE0 && C <= 0xFE && C != 0xF7))
		{
			return static_cast<CharType>(C - 32);
		}
		return Char;
	}

	static constexpr CharType ToLower(CharType Char)
	{
		const uint32 C = static_cast<uint32>(static_cast<std::make_unsigned_t<CharType>>(Char));
		// Mirrors ToUpper's ranges; 0xD7 is the multiplication sign and stays as it is.
		if ((C >= 'A' && C <= 'Z') || (sizeof(CharType) > 1 && C >= 0xC0 && C <= 0xDE && C != 0xD7))
		{
			return static_cast<CharType>(C + 32);
		}
		return Char;
	}

	static constexpr bool IsUpper(CharType Char) { return ToLower(Char) != Char; }
	static constexpr bool IsLower(CharType Char) { return ToUpper(Char) != Char; }
	static constexpr bool IsAlpha(CharType Char) { return IsUpper(Char) || IsLower(Char); }
	static constexpr bool IsDigit(CharType Char) { return Char >= '0' && Char <= '9'; }
	static constexpr bool IsAlnum(CharType Char) { return IsAlpha(Char) || IsDigit(Char); }
	static constexpr bool IsHexDigit(CharType Char)
	{
		return IsDigit(Char) || (Char >= 'a' && Char <= 'f') || (Char >= 'A' && Char <= 'F');
	}
	static constexpr bool IsOctDigit(CharType Char) { return Char >= '0' && Char <= '7'; }
	static constexpr bool IsWhitespace(CharType Char)
	{
		return Char == ' ' || Char == '\t' || Char == '\n' || Char == '\r' || Char == '\v' || Char == '\f';
	}
	static constexpr bool IsLinebreak(CharType Char)
	{
		return Char == '\n' || Char == '\r' || Char == '\v' || Char == '\f';
	}
	static constexpr bool IsPunct(CharType Char)
	{
		return (Char >= 33 && Char <= 47) || (Char >= 58 && Char <= 64) || (Char >= 91 && Char <= 96) ||
		       (Char >= 123 && Char <= 126);
	}
	static constexpr bool IsPrint(CharType Char) { return Char >= 32 && Char != 127; }
	static constexpr bool IsUnderscore(CharType Char) { return Char == '_'; }
	// Meaningful only for '0' to '9', which the caller must ensure: '7' gives 55 - 48 = 7.
	static constexpr int32 ConvertCharDigitToInt(CharType Char) { return static_cast<int32>(Char) - '0'; }
};

typedef TChar<TCHAR> FChar;
typedef TChar<ANSICHAR> FCharAnsi;
typedef TChar<WIDECHAR> FCharWide;
