// Stands in for the engine's FParse: switches and values in command-line style text.
#pragma once

#include "CoreMinimal.h"

struct CORE_API FParse
{
	// Finds Match (case-insensitive, outside quotes) and reads the value after it: a quoted value up to its
	// closing quote, else up to white space (or a comma or closing parenthesis with bShouldStopOnSeparator).
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator = true);
	// The numeric forms answer true whenever Match is found; the number is read as atoi/atof would.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int32& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int64& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, float& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, double& Value);
	static bool Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff);

	// True when the text holds the switch -Param or /Param (case-insensitive) as a word of its own.
	static bool Param(const TCHAR* Stream, const TCHAR* Param);

	// Reads the next white-space separated token, or a quoted one without its quotes (with UseEscape,
	// \" inside quotes is a quote); advances Str past it. False when no token is left.
	static bool Token(const TCHAR*& Str, FString& Arg, bool UseEscape);
	// The next token, or "" at the end.
	static FString Token(const TCHAR*& Str, bool UseEscape);

	// The value of a hex digit of either case; 0 for any other character (test with FChar::IsHexDigit first).
	static int32 HexDigit(TCHAR c);
};
