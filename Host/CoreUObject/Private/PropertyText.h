// Reading and writing the engine's text form of property values.
#pragma once

#include "CoreMinimal.h"

namespace HostPropertyText
{
	const TCHAR* SkipSpaces(const TCHAR* Buffer);
	// A quoted string with the engine's escapes (\" \\ \n \t); null when the closing quote is missing.
	const TCHAR* ReadQuoted(const TCHAR* Buffer, FString& Out);
	// "Text" (quoted) or, unquoted, the text up to the next ',' or ')' outside parentheses when
	// bDelimited, else the rest of the buffer; surrounding blanks are dropped.
	const TCHAR* ReadValue(const TCHAR* Buffer, FString& Out, bool bDelimited);
	// A bare word (letters, digits, '_', ':', '/', '.', '-', '+').
	const TCHAR* ReadWord(const TCHAR* Buffer, FString& Out);
	FString Quote(const FString& Text);
} // namespace HostPropertyText
