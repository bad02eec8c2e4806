// Small text helpers shared by the show, the schema store and the exports.

#pragma once

#include <cstdint>
#include <string>

namespace VantrixServer
{
	// 64-bit FNV-1a hash of the bytes.
	uint64_t HashBytes(const std::string& Bytes);

	// ASCII lower case; other bytes unchanged.
	std::string ToLower(std::string Text);

	// An absolute, lexically normal form of a file path, with symbolic links of its existing part
	// resolved; relative paths are taken from the current folder.
	std::string NormalisePath(const std::string& Path);

	// The value of a hex digit of either case, or -1 when C is not one.
	inline int HexDigitValue(char C)
	{
		if (C >= '0' && C <= '9')
		{
			return C - '0';
		}
		if (C >= 'a' && C <= 'f')
		{
			return C - 'a' + 10;
		}
		if (C >= 'A' && C <= 'F')
		{
			return C - 'A' + 10;
		}
		return -1;
	}

	// A name reduced to letters, digits, '-' and '_' (every other byte becomes '_'; "stream" when empty),
	// so that no show can name a file outside the folder it is written in. Stream images and contact
	// sheets are named with it.
	std::string ImageFileName(const std::string& Name);

	// "0x" followed by 16 hex digits.
	std::string ToHex(uint64_t Value);
	// Reads the form ToHex writes (or plain hex digits); false when it is not one.
	bool FromHex(const std::string& Text, uint64_t& OutValue);
} // namespace VantrixServer
