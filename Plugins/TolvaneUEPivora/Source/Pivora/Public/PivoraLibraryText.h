// Text at the library boundary, shared by the runtime and the editor module: text handed to the library is
// null-terminated 8-bit text in which every character outside 7-bit ASCII becomes '?'; 8-bit text from the library
// becomes engine text byte by byte, bytes of 0x80 and above becoming '?'.

#pragma once

#include "CoreMinimal.h"

namespace PVUCHelpers
{
	// Writes the 8-bit form of the first Length units of Text and a terminator into Out, which holds at
	// least Length + 1 characters. A character outside the basic plane (a surrogate pair) gives one '?'.
	PIVORA_API void ToLibraryText(const TCHAR* Text, int32 Length, ANSICHAR* Out);

	// The 8-bit form of Text as a null-terminated array.
	PIVORA_API TArray<ANSICHAR> ToLibraryText(const FString& Text);

	// Engine text of library text; empty for a null or empty text.
	PIVORA_API FString FromLibraryText(const ANSICHAR* Text);
} // namespace PVUCHelpers
