/*
 * Reads values, switches and tokens out of command-line style text. The Value overloads and Param
 * find their key through one search that ignores case and skips quoted text, while Token walks the
 * string and moves the caller's pointer past what it consumed.
 */
#include "Misc/Parse.h"

namespace
{
	// The first case-insensitive occurrence of Find in Stream outside double quotes, or null.
	const TCHAR* FindOutsideQuotes(const TCHAR* Stream, const TCHAR* Find)
	{
		if (!Stream || !Find || !*Find)
		{
			return nullptr;
		}
		const int32 FindLength = FCString::Strlen(Find);
		bool bInQuotes = false;
		for (const TCHAR* Char = Stream; *Char; ++Char)
		{
			// A quote only flips the state and is never tried as the start of a match.
			if (*Char == TEXT('"'))
			{
				bInQuotes = !bInQuotes;
				continue;
			}
			if (!bInQuotes && FCString::Strnicmp(Char, Find, FindLength) == 0)
			{
				return Char;
			}
		}
		return nullptr;
	}

	// Returns the position just past Match, so the key must include its own '=' if the text has
	// one.
	const TCHAR* FindValue(const TCHAR* Stream, const TCHAR* Match)
	{
		const TCHAR* Found = FindOutsideQuotes(Stream, Match);
		return Found ? Found + FCString::Strlen(Match) : nullptr;
	}
} // namespace

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator)
{
	const TCHAR* Start = FindValue(Stream, Match);
	if (!Start)
	{
		return false;
	}
	const TCHAR* End = Start;
	// A quoted value runs to the next quote, or to the end of the text if none follows, and
	// ignores separators. With Match "log=", the text log="a b" gives a b.
	if (*Start == TEXT('"'))
	{
		++Start;
		End = Start;
		while (*End && *End != TEXT('"'))
		{
			++End;
		}
	}
	else
	{
		while (*End && !FChar::IsWhitespace(*End) &&
		       !(bShouldStopOnSeparator && (*End == TEXT(',') || *End == TEXT(')'))))
		{
			++End;
		}
	}
	Value = FString(static_cast<int32>(End - Start), Start);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int32& Value)
{
	const TCHAR* Start = FindValue(Stream, Match);
	if (Start)
	{
		Value = FCString::Atoi(Start);
	}
	return Start != nullptr;
}

// Parsed as 64 bits so that values above the int32 range, such as 4294967295, survive; larger ones
// keep their low 32 bits.
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value)
{
	const TCHAR* Start = FindValue(Stream, Match);
	if (Start)
	{
		Value = static_cast<uint32>(FCString::Strtoui64(Start, nullptr, 10));
	}
	return Start != nullptr;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int64& Value)
{
	const TCHAR* Start = FindValue(Stream, Match);
	if (Start)
	{
		Value = FCString::Atoi64(Start);
	}
	return Start != nullptr;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, float& Value)
{
	const TCHAR* Start = FindValue(Stream, Match);
	if (Start)
	{
		Value = FCString::Atof(Start);
	}
	return Start != nullptr;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, double& Value)
{
	const TCHAR* Start = FindValue(Stream, Match);
	if (Start)
	{
		Value = FCString::Atod(Start);
	}
	return Start != nullptr;
}

bool FParse::Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff)
{
	FString Text;
	if (!Value(Stream, Match, Text))
	{
		return false;
	}
	OnOff = Text.ToBool();
	return true;
}

bool FParse::Param(const TCHAR* Stream, const TCHAR* Param)
{
	if (!Stream || !Param || !*Param)
	{
		return false;
	}
	const int32 ParamLength = FCString::Strlen(Param);
	// Each retry starts one character after a rejected hit. That hit lay outside quotes, so
	// beginning the search again with bInQuotes false is still right.
	for (const TCHAR* Start = Stream; (Start = FindOutsideQuotes(Start, Param)) != nullptr; ++Start)
	{
		// The tests on Start keep Start[-1] and Start[-2] inside Stream. For "log", the text "game
		// -log" matches, but "x-log" fails the word start and "-logfile" fails the test on After.
		const bool bSwitchMark = Start > Stream && (Start[-1] == TEXT('-') || Start[-1] == TEXT('/'));
		const bool bWordStart = bSwitchMark && (Start - 1 == Stream || FChar::IsWhitespace(Start[-2]));
		const TCHAR After = Start[ParamLength];
		if (bWordStart && (After == 0 || FChar::IsWhitespace(After)))
		{
			return true;
		}
	}
	return false;
}

// Returns false only when nothing but white space is left. An empty pair of quotes gives true with
// an empty Arg, so loops must test the result and not Arg.
bool FParse::Token(const TCHAR*& Str, FString& Arg, bool UseEscape)
{
	Arg.Empty();
	while (*Str && FChar::IsWhitespace(*Str))
	{
		++Str;
	}
	if (!*Str)
	{
		return false;
	}
	if (*Str == TEXT('"'))
	{
		++Str;
		while (*Str && *Str != TEXT('"'))
		{
			// Skipping the backslash makes the append below take the quote as text instead of
			// ending the token.
			if (UseEscape && *Str == TEXT('\\') && Str[1] == TEXT('"'))
			{
				++Str;
			}
			Arg.AppendChar(*Str++);
		}
		if (*Str == TEXT('"'))
		{
			++Str;
		}
	}
	else
	{
		// A quoted part inside the token (-abslog="a b/run.log") keeps its white space and its quotes.
		bool bInQuotes = false;
		while (*Str && (bInQuotes || !FChar::IsWhitespace(*Str)))
		{
			bInQuotes ^= *Str == TEXT('"');
			Arg.AppendChar(*Str++);
		}
	}
	return true;
}

// An empty result may mean the end of the text or an empty quoted token; the other overload tells
// them apart.
FString FParse::Token(const TCHAR*& Str, bool UseEscape)
{
	FString Result;
	Token(Str, Result, UseEscape);
	return Result;
}

// Gives 0 for a character that is not a hex digit, so callers must check the character first if
// that matters.
int32 FParse::HexDigit(TCHAR c)
{
	if (c >= TEXT('0') && c <= TEXT('9'))
	{
		return c - TEXT('0');
	}
	if (c >= TEXT('a') && c <= TEXT('f'))
	{
		return c - TEXT('a') + 10;
	}
	if (c >= TEXT('A') && c <= TEXT('F'))
	{
		return c - TEXT('A') + 10;
	}
	return 0;
}
