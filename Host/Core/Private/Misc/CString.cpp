/*
 * Parses numbers from wide or narrow strings through the C library. The text is first copied into
 * a plain char string, then given to strtod_l, strtoll or strtoull, and the end position is mapped
 * back onto the caller's string. The CStringDetail overloads only choose the character and result
 * types for the two templates.
 */
#include "Misc/CString.h"

#include <cerrno>
#include <locale.h>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>

namespace
{
	/** Narrows the leading part of a number: everything up to the first character that cannot belong to one. */
	template <typename CharType> std::string NarrowNumber(const CharType* Str, std::size_t& OutConsumedPrefix)
	{
		std::string Narrow;
		std::size_t Index = 0;
		for (; Str[Index]; ++Index)
		{
			const uint32 C = static_cast<uint32>(static_cast<std::make_unsigned_t<CharType>>(Str[Index]));
			// Copying stops at the first non-ASCII character or the terminator; the C parser then
			// decides where the number really ends. Each character becomes one byte, so offsets in
			// Narrow and Str are equal.
			if (C >= 128)
			{
				break;
			}
			Narrow.push_back(static_cast<char>(C));
		}
		OutConsumedPrefix = Index;
		return Narrow;
	}

	template <typename CharType> double ToDoubleImpl(const CharType* Str)
	{
		if (!Str)
		{
			return 0.0;
		}
		std::size_t Prefix = 0;
		const std::string Narrow = NarrowNumber(Str, Prefix);
		// strtod honours the process locale; the engine's numbers always use '.'.
		static const locale_t CLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
		return strtod_l(Narrow.c_str(), nullptr, CLocale);
	}

	template <typename CharType, typename ResultType, typename ParseType>
	ResultType ToIntegerImpl(const CharType* Str, CharType** End, int32 Base, ParseType Parse)
	{
		// Null input yields 0 and a null end pointer.
		if (!Str)
		{
			if (End)
			{
				*End = nullptr;
			}
			return 0;
		}
		std::size_t Prefix = 0;
		const std::string Narrow = NarrowNumber(Str, Prefix);
		char* NarrowEnd = nullptr;
		errno = 0;
		// Out-of-range text is clamped by the parser to the nearest limit of its type, and base 0
		// lets a prefix choose the base, so "0x10" gives 16.
		const ResultType Value = static_cast<ResultType>(Parse(Narrow.c_str(), &NarrowEnd, Base));
		// For "42abc" in base 10 the parser stops after two characters, so End becomes Str + 2. If
		// no digits are found, End equals Str.
		if (End)
		{
			*End = const_cast<CharType*>(Str) + (NarrowEnd - Narrow.c_str());
		}
		return Value;
	}
} // namespace

namespace CStringDetail
{
	double ToDouble(const TCHAR* Str)
	{
		return ToDoubleImpl(Str);
	}
	double ToDouble(const ANSICHAR* Str)
	{
		return ToDoubleImpl(Str);
	}
	int64 ToInt64(const TCHAR* Str, TCHAR** End, int32 Base)
	{
		return ToIntegerImpl<TCHAR, int64>(Str, End, Base, std::strtoll);
	}
	int64 ToInt64(const ANSICHAR* Str, ANSICHAR** End, int32 Base)
	{
		return ToIntegerImpl<ANSICHAR, int64>(Str, End, Base, std::strtoll);
	}
	uint64 ToUInt64(const TCHAR* Str, TCHAR** End, int32 Base)
	{
		return ToIntegerImpl<TCHAR, uint64>(Str, End, Base, std::strtoull);
	}
	uint64 ToUInt64(const ANSICHAR* Str, ANSICHAR** End, int32 Base)
	{
		return ToIntegerImpl<ANSICHAR, uint64>(Str, End, Base, std::strtoull);
	}
} // namespace CStringDetail
