/*
 * Loads and saves whole files as bytes or text. Loading reads all bytes, picks an encoding from
 * the byte order mark and converts to TCHARs, taking unmarked data as UTF-8. Saving encodes the
 * string in memory as the options ask, then WriteBytes creates the folders and replaces the file.
 * Failures are reported through the return value.
 */
#include "Misc/FileHelper.h"

#include "Containers/StringConv.h"
#include "HAL/FileManager.h"
#include "HAL/HostFilePath.h"

#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
	void DecodeUtf16(std::u16string& Out, const uint8* Bytes, int32 Size, bool bBigEndian)
	{
		Out.reserve(static_cast<std::size_t>(Size / 2));
		// A trailing odd byte is ignored. The bytes 20 AC give U+20AC in big-endian order and
		// U+AC20 in little-endian order.
		for (int32 Index = 0; Index + 1 < Size; Index += 2)
		{
			const uint16 Unit = bBigEndian ? static_cast<uint16>((Bytes[Index] << 8) | Bytes[Index + 1])
			                               : static_cast<uint16>(Bytes[Index] | (Bytes[Index + 1] << 8));
			Out.push_back(static_cast<TCHAR>(Unit));
		}
	}

	// Text read from or written to files marks what it cannot convert with U+FFFD.
	constexpr TCHAR FileReplacementChar = 0xFFFD;

	void DecodeUtf8(std::u16string& Out, const uint8* Bytes, int32 Size)
	{
		StringConvDetail::Utf8ToTchar(reinterpret_cast<const ANSICHAR*>(Bytes), Size, Out, FileReplacementChar);
	}

	bool WriteBytes(const TCHAR* Filename, const char* Bytes, std::size_t Size)
	{
		const fs::path Native = HostFilePath::ToNative(Filename);
		std::error_code Error;
		if (Native.has_parent_path())
		{
			// The error is not examined here; if the folder is unusable, opening the stream fails
			// and the function returns false.
			fs::create_directories(Native.parent_path(), Error);
		}
		std::ofstream Stream(Native, std::ios::binary | std::ios::trunc);
		if (!Stream)
		{
			return false;
		}
		Stream.write(Bytes, static_cast<std::streamsize>(Size));
		// Closing flushes the buffered data, so the state is tested afterwards to catch write
		// errors that appear only then.
		Stream.close();
		return !Stream.fail();
	}
} // namespace

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags)
{
	const fs::path Native = HostFilePath::ToNative(Filename);
	std::error_code Error;
	// Directories and missing paths are turned away here, and the error_code overload keeps the
	// check from throwing.
	if (!fs::is_regular_file(Native, Error))
	{
		return false;
	}
	std::ifstream Stream(Native, std::ios::binary);
	if (!Stream)
	{
		return false;
	}
	Stream.seekg(0, std::ios::end);
	const std::streamoff Size = Stream.tellg();
	// Array sizes are int32, so 0x7FFFFFFF bytes is the largest file accepted. Up to this point
	// Result still has its old contents.
	if (Size < 0 || Size > 0x7FFFFFFF)
	{
		return false;
	}
	Stream.seekg(0, std::ios::beg);
	Result.Reset();
	Result.AddUninitialized(static_cast<int32>(Size));
	Stream.read(reinterpret_cast<char*>(Result.GetData()), Size);
	// A short read returns false, but Result has already been resized.
	return Stream.gcount() == Size;
}

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int32 Size)
{
	std::u16string Chars;
	// The mark is skipped and never becomes part of the text. The size checks come first, so short
	// or empty buffers are not read past their end.
	if (Size >= 2 && Buffer[0] == 0xFF && Buffer[1] == 0xFE)
	{
		DecodeUtf16(Chars, Buffer + 2, Size - 2, false);
	}
	else if (Size >= 2 && Buffer[0] == 0xFE && Buffer[1] == 0xFF)
	{
		DecodeUtf16(Chars, Buffer + 2, Size - 2, true);
	}
	else if (Size >= 3 && Buffer[0] == 0xEF && Buffer[1] == 0xBB && Buffer[2] == 0xBF)
	{
		DecodeUtf8(Chars, Buffer + 3, Size - 3);
	}
	else
	{
		DecodeUtf8(Chars, Buffer, Size);
	}
	Result = FString(static_cast<int32>(Chars.size()), Chars.data());
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags, uint32 ReadFlags)
{
	TArray<uint8> Bytes;
	if (!LoadFileToArray(Bytes, Filename))
	{
		return false;
	}
	BufferToString(Result, Bytes.GetData(), Bytes.Num());
	return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
	FString Text;
	if (!LoadFileToString(Text, Filename))
	{
		return false;
	}
	Result.Reset();
	// Passing false keeps empty lines, so array positions match line positions in the file.
	Text.ParseIntoArrayLines(Result, false);
	return true;
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename, IFileManager* FileManager,
                                  uint32 WriteFlags)
{
	return WriteBytes(Filename, reinterpret_cast<const char*>(Array.GetData()), static_cast<std::size_t>(Array.Num()));
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions,
                                   IFileManager* FileManager, uint32 WriteFlags)
{
	bool bWide = EncodingOptions == EEncodingOptions::ForceUnicode;
	if (EncodingOptions == EEncodingOptions::AutoDetect)
	{
		for (const TCHAR Char : String)
		{
			// One character above 0x7F is enough to switch the whole file to UTF-16; pure ASCII
			// text takes one byte per character.
			bWide = bWide || static_cast<uint16>(Char) > 0x7F;
		}
	}
	std::string Bytes;
	if (bWide)
	{
		// FF FE marks little-endian order, so the low byte of each unit goes first, as
		// BufferToString expects.
		Bytes.push_back(static_cast<char>(0xFF));
		Bytes.push_back(static_cast<char>(0xFE));
		for (const TCHAR Char : String)
		{
			Bytes.push_back(static_cast<char>(static_cast<uint16>(Char) & 0xFF));
			Bytes.push_back(static_cast<char>(static_cast<uint16>(Char) >> 8));
		}
	}
	else if (EncodingOptions == EEncodingOptions::ForceAnsi || EncodingOptions == EEncodingOptions::AutoDetect)
	{
		for (const TCHAR Char : String)
		{
			// Under ForceAnsi, codes up to 0xFF keep their value as one byte and higher ones
			// become '?'. AutoDetect gets here only with ASCII.
			Bytes.push_back(static_cast<uint16>(Char) > 0xFF ? '?' : static_cast<char>(Char));
		}
	}
	else
	{
		if (EncodingOptions == EEncodingOptions::ForceUTF8)
		{
			// Only ForceUTF8 writes the mark; the variant without it is still read back as UTF-8.
			Bytes.append("\xEF\xBB\xBF");
		}
		std::string Encoded;
		StringConvDetail::TcharToUtf8(*String, String.Len(), Encoded, FileReplacementChar);
		Bytes += Encoded;
	}
	return WriteBytes(Filename, Bytes.data(), Bytes.size());
}
