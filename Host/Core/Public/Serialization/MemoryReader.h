// Stands in for the engine's FMemoryReader: a loading archive over a byte array. A read past the end
// yields zero bytes and sets the archive's error instead of reading outside the array.
#pragma once

#include "Containers/Array.h"
#include "Serialization/Archive.h"

#include <cstring>

class FMemoryReader : public FArchive
{
public:
	explicit FMemoryReader(const TArray<uint8>& InBytes, bool bIsPersistent = false)
	    : FArchive(true, bIsPersistent), Bytes(InBytes)
	{
	}

	virtual void Serialize(void* Data, int64 Length) override
	{
		if (IsError() || Length > int64(Bytes.Num()) - Offset)
		{
			std::memset(Data, 0, size_t(Length));
			SetError();
			return;
		}
		std::memcpy(Data, Bytes.GetData() + Offset, size_t(Length));
		Offset += Length;
	}

private:
	const TArray<uint8>& Bytes;
	int64 Offset = 0;
};
