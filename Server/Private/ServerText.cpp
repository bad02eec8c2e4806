/*
 * Holds the hashing, case, path, hex and file name conversions, as functions that share no state.
 */
#include "ServerText.h"

#include <cstdio>
#include <filesystem>

namespace VantrixServer
{
	uint64_t HashBytes(const std::string& Bytes)
	{
		uint64_t Hash = 14695981039346656037ull;
		for (const char C : Bytes)
		{
			// The cast keeps bytes from 0x80 up from being sign-extended into the upper bits. The
			// XOR has to come before the multiplication, which wraps modulo 2^64; swapping them
			// changes the hashes.
			Hash ^= static_cast<unsigned char>(C);
			Hash *= 1099511628211ull;
		}
		return Hash;
	}

	std::string ToLower(std::string Text)
	{
		for (char& C : Text)
		{
			if (C >= 'A' && C <= 'Z')
			{
				C = char(C - 'A' + 'a');
			}
		}
		return Text;
	}

	std::string NormalisePath(const std::string& Path)
	{
		if (Path.empty())
		{
			return Path;
		}
		std::error_code Error;
		std::filesystem::path Absolute = std::filesystem::absolute(std::filesystem::path(Path), Error);
		if (Error)
		{
			return std::filesystem::path(Path).lexically_normal().string();
		}
		// Accepts paths whose last parts do not exist yet; on an error the purely textual form is
		// used instead.
		std::filesystem::path Canonical = std::filesystem::weakly_canonical(Absolute, Error);
		return (Error ? Absolute.lexically_normal() : Canonical).string();
	}

	std::string ToHex(uint64_t Value)
	{
		char Buffer[24];
		std::snprintf(Buffer, sizeof(Buffer), "0x%016llx", static_cast<unsigned long long>(Value));
		return Buffer;
	}

	bool FromHex(const std::string& Text, uint64_t& OutValue)
	{
		// The prefix counts only when something follows it, so "0x" alone fails at the x.
		size_t Pos = (Text.size() > 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) ? 2 : 0;
		// Sixteen digits fill 64 bits exactly; more would shift the first ones out.
		if (Pos == Text.size() || Text.size() - Pos > 16)
		{
			return false;
		}
		uint64_t Value = 0;
		for (; Pos < Text.size(); ++Pos)
		{
			const int Digit = HexDigitValue(Text[Pos]);
			if (Digit < 0)
			{
				return false;
			}
			Value = (Value << 4) | uint64_t(Digit);
		}
		OutValue = Value;
		return true;
	}

	std::string ImageFileName(const std::string& Name)
	{
		std::string FileName;
		for (const char C : Name)
		{
			const bool bKept =
			    (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '-' || C == '_';
			FileName += bKept ? C : '_';
		}
		return FileName.empty() ? std::string("stream") : FileName;
	}
} // namespace VantrixServer
