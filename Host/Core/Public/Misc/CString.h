// Stands in for the engine's TCString/FCString helpers on null-terminated strings (length, comparison, search, number
// parsing); numbers are parsed in the "C" locale.
#pragma once

#include "CoreTypes.h"
#include "Misc/Char.h"

#include <cstdlib>
#include <string>

namespace CStringDetail
{
	// Overloaded on the character type so that TCString can call one name whatever T it is built
	// with. The integer parsers work in 64 bits, and narrower results are cast by the caller.
	CORE_API double ToDouble(const TCHAR* Str);
	CORE_API double ToDouble(const ANSICHAR* Str);
	CORE_API int64 ToInt64(const TCHAR* Str, TCHAR** End, int32 Base);
	CORE_API int64 ToInt64(const ANSICHAR* Str, ANSICHAR** End, int32 Base);
	CORE_API uint64 ToUInt64(const TCHAR* Str, TCHAR** End, int32 Base);
	CORE_API uint64 ToUInt64(const ANSICHAR* Str, ANSICHAR** End, int32 Base);
} // namespace CStringDetail

// Static helpers shared by all character types. The comparison and search functions are thin
// wrappers over the private Compare and Search, whose bool template argument selects
// case-insensitive matching at compile time. Strings must be non-null and terminated, since they
// are read without a null test.
template <typename T> struct TCString
{
	typedef T CharType;

	static int32 Strlen(const CharType* String)
	{
		int32 Length = 0;
		while (String[Length])
		{
			++Length;
		}
		return Length;
	}

	// ~SIZE_T(0) is the largest count, which in effect means no limit; the terminator ends the
	// comparison.
	static int32 Strcmp(const CharType* A, const CharType* B) { return Compare<false>(A, B, ~SIZE_T(0)); }
	static int32 Strncmp(const CharType* A, const CharType* B, SIZE_T Count) { return Compare<false>(A, B, Count); }
	static int32 Stricmp(const CharType* A, const CharType* B) { return Compare<true>(A, B, ~SIZE_T(0)); }
	static int32 Strnicmp(const CharType* A, const CharType* B, SIZE_T Count) { return Compare<true>(A, B, Count); }

	static const CharType* Strstr(const CharType* String, const CharType* Find) { return Search<false>(String, Find); }
	static const CharType* Stristr(const CharType* String, const CharType* Find) { return Search<true>(String, Find); }

	static const CharType* Strchr(const CharType* String, CharType Char)
	{
		for (;; ++String)
		{
			// Tested before the terminator, so searching for 0 returns a pointer to the end of the
			// string instead of null.
			if (*String == Char)
			{
				return String;
			}
			if (!*String)
			{
				return nullptr;
			}
		}
	}

	static const CharType* Strrchr(const CharType* String, CharType Char)
	{
		const CharType* Last = nullptr;
		for (;; ++String)
		{
			// Also tested before the end check, so searching for 0 finds the terminator.
			if (*String == Char)
			{
				Last = String;
			}
			if (!*String)
			{
				return Last;
			}
		}
	}

	/** Copies at most MaxLen - 1 characters and always terminates the destination. */
	static CharType* Strncpy(CharType* Dest, const CharType* Src, int32 MaxLen)
	{
		int32 Index = 0;
		// MaxLen counts the terminator: with MaxLen 4, "abcdef" is copied as "abc".
		for (; Index < MaxLen - 1 && Src[Index]; ++Index)
		{
			Dest[Index] = Src[Index];
		}
		// With MaxLen of zero or less there is no room even for a terminator, so nothing is
		// written.
		if (MaxLen > 0)
		{
			Dest[Index] = 0;
		}
		return Dest;
	}

	static int32 Atoi(const CharType* String)
	{
		// Parsed as 64 bits and then narrowed, not clamped: 4294967297 becomes 1.
		return static_cast<int32>(CStringDetail::ToInt64(String, nullptr, 10));
	}
	static int64 Atoi64(const CharType* String) { return CStringDetail::ToInt64(String, nullptr, 10); }
	static float Atof(const CharType* String) { return static_cast<float>(CStringDetail::ToDouble(String)); }
	static double Atod(const CharType* String) { return CStringDetail::ToDouble(String); }
	static int32 Strtoi(const CharType* Start, CharType** End, int32 Base)
	{
		return static_cast<int32>(CStringDetail::ToInt64(Start, End, Base));
	}
	static int64 Strtoi64(const CharType* Start, CharType** End, int32 Base)
	{
		return CStringDetail::ToInt64(Start, End, Base);
	}
	static uint64 Strtoui64(const CharType* Start, CharType** End, int32 Base)
	{
		return CStringDetail::ToUInt64(Start, End, Base);
	}

	static bool IsNumeric(const CharType* Str)
	{
		// One leading sign is allowed. After it come digits and at most one dot, so "-1.5" passes
		// while "1.2.3" and "1e5" do not.
		if (*Str == '-' || *Str == '+')
		{
			++Str;
		}
		bool bHasDot = false;
		for (; *Str; ++Str)
		{
			if (*Str == '.')
			{
				if (bHasDot)
				{
					return false;
				}
				bHasDot = true;
			}
			else if (!TChar<CharType>::IsDigit(*Str))
			{
				return false;
			}
		}
		return true;
	}

	/** "True", "Yes" and "On" are true, "False", "No" and "Off" are false (any letter case); anything else is true when
	 * it reads as a non-zero number. */
	static bool ToBool(const CharType* Str)
	{
		// Spelled out by character because a string literal has a fixed character type, while
		// CharType varies.
		static constexpr CharType True[] = {'t', 'r', 'u', 'e', 0};
		static constexpr CharType Yes[] = {'y', 'e', 's', 0};
		static constexpr CharType On[] = {'o', 'n', 0};
		static constexpr CharType False[] = {'f', 'a', 'l', 's', 'e', 0};
		static constexpr CharType No[] = {'n', 'o', 0};
		static constexpr CharType Off[] = {'o', 'f', 'f', 0};
		if (Stricmp(Str, True) == 0 || Stricmp(Str, Yes) == 0 || Stricmp(Str, On) == 0)
		{
			return true;
		}
		if (Stricmp(Str, False) == 0 || Stricmp(Str, No) == 0 || Stricmp(Str, Off) == 0)
		{
			return false;
		}
		return Atoi(Str) != 0;
	}

	static const CharType* Spc(int32 NumSpaces)
	{
		// One buffer per thread and character type: the next call on the same thread overwrites
		// the text and may move it, so use the result before calling again. A negative count gives
		// an empty string.
		static thread_local std::basic_string<CharType> Spaces;
		Spaces.assign(NumSpaces > 0 ? static_cast<SIZE_T>(NumSpaces) : 0, CharType(' '));
		return Spaces.c_str();
	}

private:
	// Compares at most Count characters, stopping at the first difference or at the end of both.
	template <bool bIgnoreCase> static int32 Compare(const CharType* A, const CharType* B, SIZE_T Count)
	{
		for (; Count > 0; --Count, ++A, ++B)
		{
			const CharType CA = bIgnoreCase ? TChar<CharType>::ToLower(*A) : *A;
			const CharType CB = bIgnoreCase ? TChar<CharType>::ToLower(*B) : *B;
			if (CA != CB)
			{
				// The sign gives the order: "abc" against "abd" returns 99 - 100 = -1. If one
				// string is shorter, its terminator differs here and ends the loop.
				return static_cast<int32>(CA) - static_cast<int32>(CB);
			}
			// Both characters are equal at this point, so a zero means both strings ended; going
			// on would read past them.
			if (!CA)
			{
				return 0;
			}
		}
		return 0;
	}

	// The first place Find starts in String; String itself for an empty Find.
	template <bool bIgnoreCase> static const CharType* Search(const CharType* String, const CharType* Find)
	{
		const int32 FindLen = Strlen(Find);
		for (; *String; ++String)
		{
			// Limiting the count to FindLen makes this a prefix test. Near the end of String, its
			// terminator mismatches and stops the read.
			if (Compare<bIgnoreCase>(String, Find, FindLen) == 0)
			{
				return String;
			}
		}
		// An empty Find in a non-empty String already matched at the first character, because a
		// count of zero compares equal. Only an empty String gets here with FindLen 0.
		return FindLen == 0 ? String : nullptr;
	}
};

typedef TCString<TCHAR> FCString;
typedef TCString<ANSICHAR> FCStringAnsi;
typedef TCString<WIDECHAR> FCStringWide;
