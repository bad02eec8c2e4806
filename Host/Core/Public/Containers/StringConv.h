// Stands in for the engine's string conversions: TCHAR_TO_ANSI maps every UTF-16 unit above 0x7F to '?', ANSI_TO_TCHAR
// maps each byte to one character of the same value, and the UTF-8 pair converts properly (invalid input becomes '?').
#pragma once

#include "CoreTypes.h"

#include <string>
#include <type_traits>

namespace StringConvDetail
{
	CORE_API void TcharToAnsi(const TCHAR* Src, int32 Len, std::string& Out);
	CORE_API void AnsiToTchar(const ANSICHAR* Src, int32 Len, std::u16string& Out);
	// UTF-16 to UTF-8; a lone surrogate is written as Replacement.
	CORE_API void TcharToUtf8(const TCHAR* Src, int32 Len, std::string& Out, char32_t Replacement = U'?');
	// UTF-8 to UTF-16; each byte of a malformed, overlong or surrogate sequence becomes Replacement.
	CORE_API void Utf8ToTchar(const ANSICHAR* Src, int32 Len, std::u16string& Out, TCHAR Replacement = u'?');

	// Src must be non-null and end in a null; the one-argument constructor tests for null before
	// it calls this. The terminator is not counted: "abc" gives 3 and "" gives 0.
	template <typename CharType> int32 Length(const CharType* Src)
	{
		int32 Len = 0;
		while (Src[Len])
		{
			++Len;
		}
		return Len;
	}
} // namespace StringConvDetail

struct FTCHARToANSI_Convert
{
	typedef TCHAR FromType;
	typedef ANSICHAR ToType;
	static void Convert(const FromType* Src, int32 Len, std::basic_string<ToType>& Out)
	{
		StringConvDetail::TcharToAnsi(Src, Len, Out);
	}
};

struct FANSIToTCHAR_Convert
{
	typedef ANSICHAR FromType;
	typedef TCHAR ToType;
	static void Convert(const FromType* Src, int32 Len, std::basic_string<ToType>& Out)
	{
		StringConvDetail::AnsiToTchar(Src, Len, Out);
	}
};

struct FTCHARToUTF8_Convert
{
	typedef TCHAR FromType;
	typedef ANSICHAR ToType;
	static void Convert(const FromType* Src, int32 Len, std::basic_string<ToType>& Out)
	{
		StringConvDetail::TcharToUtf8(Src, Len, Out);
	}
};

struct FUTF8ToTCHAR_Convert
{
	typedef ANSICHAR FromType;
	typedef TCHAR ToType;
	static void Convert(const FromType* Src, int32 Len, std::basic_string<ToType>& Out)
	{
		StringConvDetail::Utf8ToTchar(Src, Len, Out);
	}
};

// Copies the text even though no conversion is needed, so the result does not depend on the source
// staying alive and behaves like that of the other converters.
template <typename CharType> struct TPassthruConvert
{
	typedef CharType FromType;
	typedef CharType ToType;
	static void Convert(const FromType* Src, int32 Len, std::basic_string<ToType>& Out)
	{
		Out.assign(Src, static_cast<size_t>(Len));
	}
};

/** Holds the converted, null-terminated text for as long as the object lives; a null source gives a null Get(). */
template <typename Converter> class TStringConversion
{
public:
	typedef typename Converter::FromType FromType;
	typedef typename Converter::ToType ToType;

	// bNull is recorded apart from Buffer because a null source and an empty one both leave Buffer
	// empty, and Get() has to tell them apart.
	explicit TStringConversion(const FromType* Source) : bNull(Source == nullptr)
	{
		if (Source)
		{
			Converter::Convert(Source, StringConvDetail::Length(Source), Buffer);
		}
	}

	// SourceLen counts source units, not output units. The source is not measured here, so text
	// without a terminator, such as a slice of a longer string, can be passed.
	TStringConversion(const FromType* Source, int32 SourceLen) : bNull(Source == nullptr)
	{
		if (Source)
		{
			Converter::Convert(Source, SourceLen, Buffer);
		}
	}

	// Accepts a pointer to another character type of the same size, for example const UTF8CHAR*
	// where FromType is ANSICHAR, and reads it as FromType. The is_same test leaves exact matches
	// to the plain constructor.
	template <typename SourceCharType>
	explicit TStringConversion(const SourceCharType* Source) requires(sizeof(SourceCharType) == sizeof(FromType) &&
	                                                                  !std::is_same_v<SourceCharType, FromType>)
	    : TStringConversion(reinterpret_cast<const FromType*>(Source))
	{
	}

	// Not copyable, so each Get() pointer belongs to one object. StringCast can still return one
	// by value, because C++17 builds the returned temporary directly in the caller's place.
	TStringConversion(const TStringConversion&) = delete;
	TStringConversion& operator=(const TStringConversion&) = delete;

	// The pointer leads into Buffer and dies with this object; copy the text if it has to last
	// longer.
	const ToType* Get() const { return bNull ? nullptr : Buffer.c_str(); }
	// Counts output units without the terminator, so it can differ from the source length: the
	// single TCHAR U+00E9 becomes two UTF-8 bytes. A null source gives 0, as an empty one does.
	int32 Length() const { return static_cast<int32>(Buffer.size()); }

private:
	std::basic_string<ToType> Buffer;
	bool bNull;
};

typedef TStringConversion<FTCHARToUTF8_Convert> FTCHARToUTF8;
typedef TStringConversion<FUTF8ToTCHAR_Convert> FUTF8ToTCHAR;
typedef TStringConversion<FTCHARToANSI_Convert> FTCHARToANSI;
typedef TStringConversion<FANSIToTCHAR_Convert> FANSIToTCHAR;

namespace StringConvDetail
{
	// Picks the converter by target type first, then source type. The general template has no
	// body, so an unsupported pair fails to compile.
	template <typename To, typename From> struct TConverterFor;
	template <> struct TConverterFor<ANSICHAR, TCHAR>
	{
		typedef FTCHARToANSI_Convert Type;
	};
	template <> struct TConverterFor<TCHAR, ANSICHAR>
	{
		typedef FANSIToTCHAR_Convert Type;
	};
	// UTF8CHAR serves here as a tag that selects UTF-8 instead of ANSI. The converter still writes
	// ANSICHAR units, so Get() on the result returns const ANSICHAR*, not const UTF8CHAR*.
	template <> struct TConverterFor<UTF8CHAR, TCHAR>
	{
		typedef FTCHARToUTF8_Convert Type;
	};
	template <> struct TConverterFor<TCHAR, UTF8CHAR>
	{
		typedef FUTF8ToTCHAR_Convert Type;
	};
	template <typename Same> struct TConverterFor<Same, Same>
	{
		typedef TPassthruConvert<Same> Type;
	};
} // namespace StringConvDetail

template <typename To, typename From>
TStringConversion<typename StringConvDetail::TConverterFor<To, std::remove_cv_t<From>>::Type>
StringCast(const From* Str)
{
	typedef typename StringConvDetail::TConverterFor<To, std::remove_cv_t<From>>::Type Converter;
	// The cast is needed when From is UTF8CHAR, because the UTF-8 converter declares its FromType
	// as ANSICHAR. For the other pairs it changes nothing.
	return TStringConversion<Converter>(reinterpret_cast<const typename Converter::FromType*>(Str));
}

template <typename To, typename From>
TStringConversion<typename StringConvDetail::TConverterFor<To, std::remove_cv_t<From>>::Type>
StringCast(const From* Str, int32 Len)
{
	typedef typename StringConvDetail::TConverterFor<To, std::remove_cv_t<From>>::Type Converter;
	return TStringConversion<Converter>(reinterpret_cast<const typename Converter::FromType*>(Str), Len);
}

// The converted text sits in a temporary that is destroyed at the end of the full expression. Use
// the macro directly as a call argument; a pointer kept in a variable dangles from the next
// statement on. The static_cast rejects a str of an unrelated pointer type.
#define TCHAR_TO_ANSI(str) (ANSICHAR*)StringCast<ANSICHAR>(static_cast<const TCHAR*>(str)).Get()
#define ANSI_TO_TCHAR(str) (TCHAR*)StringCast<TCHAR>(static_cast<const ANSICHAR*>(str)).Get()
// Same temporary lifetime as TCHAR_TO_ANSI. The C-style cast on str also lets through pointers to
// other character types, so the caller must make sure the data really is in the expected encoding.
#define TCHAR_TO_UTF8(str) (ANSICHAR*)FTCHARToUTF8((const TCHAR*)(str)).Get()
#define UTF8_TO_TCHAR(str) (TCHAR*)FUTF8ToTCHAR((const ANSICHAR*)(str)).Get()
// Only the pointer type changes: nothing is converted or copied, so the result lives as long as
// str does. This relies on both types having the same width and encoding.
#define TCHAR_TO_WCHAR(str) ((const WIDECHAR*)(str))
#define WCHAR_TO_TCHAR(str) ((const TCHAR*)(str))
