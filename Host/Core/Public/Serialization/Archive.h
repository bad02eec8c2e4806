// Stands in for the engine's FArchive: a byte stream that either saves or loads, with the engine's
// operator<< for 32-bit integers and for bool (four bytes, 0 or 1); values are little-endian.
#pragma once

#include "CoreTypes.h"

class FArchive
{
public:
	virtual ~FArchive() = default;

	/** Moves Length bytes between Data and the stream, in the archive's direction. */
	virtual void Serialize(void* Data, int64 Length) = 0;

	bool IsLoading() const { return bIsLoading; }
	bool IsSaving() const { return !bIsLoading; }
	bool IsPersistent() const { return bIsPersistent; }
	/** True once a load asked for more bytes than the stream held. */
	bool IsError() const { return bIsError; }
	void SetError() { bIsError = true; }

	friend FArchive& operator<<(FArchive& Ar, uint32& Value)
	{
		uint8 Bytes[4];
		if (Ar.IsSaving())
		{
			for (int32 Index = 0; Index < 4; ++Index)
			{
				Bytes[Index] = uint8(Value >> (8 * Index));
			}
		}
		Ar.Serialize(Bytes, 4);
		if (Ar.IsLoading())
		{
			Value = 0;
			for (int32 Index = 0; Index < 4; ++Index)
			{
				Value |= uint32(Bytes[Index]) << (8 * Index);
			}
		}
		return Ar;
	}

	friend FArchive& operator<<(FArchive& Ar, bool& Value)
	{
		uint32 Word = Value ? 1u : 0u;
		Ar << Word;
		if (Ar.IsLoading())
		{
			Value = Word != 0;
		}
		return Ar;
	}

protected:
	FArchive(bool bInIsLoading, bool bInIsPersistent) : bIsLoading(bInIsLoading), bIsPersistent(bInIsPersistent) {}

private:
	bool bIsLoading;
	bool bIsPersistent;
	bool bIsError = false;
};
