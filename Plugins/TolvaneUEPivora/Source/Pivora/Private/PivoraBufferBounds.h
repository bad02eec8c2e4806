// Checks of a buffer the library filled with records that point into it: every array and text a
// record names must lie inside the buffer before the plugin reads it.

#pragma once

#include "CoreMinimal.h"

#include <cstring>

class FPivoraBufferBounds
{
public:
	explicit FPivoraBufferBounds(const TArray<uint8>& Buffer)
	    : Begin(reinterpret_cast<uintptr_t>(Buffer.GetData())), End(Begin + uintptr_t(Buffer.Num()))
	{
	}

	/** Count elements of Stride bytes at Pointer, suitably aligned, all inside; no elements needs no pointer. */
	bool HoldsArray(const void* Pointer, uint64 Count, uint64 Stride, uint64 Alignment) const
	{
		if (Count == 0)
		{
			return true;
		}
		const uintptr_t Address = reinterpret_cast<uintptr_t>(Pointer);
		if (Address < Begin || Address >= End || Address % Alignment != 0)
		{
			return false;
		}
		return Count <= (End - Address) / Stride;
	}

	/** No text, or a text starting inside and terminated inside. */
	bool HoldsText(const char* Text) const
	{
		if (!Text)
		{
			return true;
		}
		const uintptr_t Address = reinterpret_cast<uintptr_t>(Text);
		return Address >= Begin && Address < End && memchr(Text, 0, End - Address) != nullptr;
	}

	/** An array of text pointers; the pointers are read without assuming their alignment. */
	bool HoldsTexts(const char* const* Texts, uint32 Count) const
	{
		if (!HoldsArray(Texts, Count, sizeof(const char*), 1))
		{
			return false;
		}
		for (uint32 Index = 0; Index < Count; ++Index)
		{
			const char* Text;
			memcpy(&Text, reinterpret_cast<const uint8*>(Texts) + uint64(Index) * sizeof(const char*), sizeof(Text));
			if (!HoldsText(Text))
			{
				return false;
			}
		}
		return true;
	}

private:
	uintptr_t Begin;
	uintptr_t End;
};
