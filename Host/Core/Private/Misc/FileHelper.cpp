#include "Misc/FileHelper.h"

#include "HAL/FileManager.h"
#include "HAL/HostFilePath.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
	void AppendCodePoint(TArray<TCHAR>& Out, uint32 CodePoint)
	{
		if (CodePoint >= 0x10000)
		{
			CodePoint -= 0x10000;
			Out.Add(static_cast<TCHAR>(0xD800 + (CodePoint >> 10)));
			Out.Add(static_cast<TCHAR>(0xDC00 + (CodePoint & 0x3FF)));
		}
		else
		{
			Out.Add(static_cast<TCHAR>(CodePoint));
		}
	}

	// UTF-8 to UTF-16; each byte of a malformed, overlong or surrogate sequence becomes U+FFFD.
	void DecodeUtf8(TArray<TCHAR>& Out, const uint8* Bytes, int32 Size)
	{
		int32 Index = 0;
		while (Index < Size)
		{
			const uint8 Lead = Bytes[Index];
			int32 Length = 0;
			uint32 CodePoint = 0;
			uint32 Minimum = 0;
			if (Lead < 0x80)
			{
				Out.Add(static_cast<TCHAR>(Lead));
				++Index;
				continue;
			}
			if ((Lead & 0xE0) == 0xC0)
			{
				Length = 2, CodePoint = Lead & 0x1F, Minimum = 0x80;
			}
			else if ((Lead & 0xF0) == 0xE0)
			{
				Length = 3, CodePoint = Lead & 0x0F, Minimum = 0x800;
			}
			else if ((Lead & 0xF8) == 0xF0)
			{
				Length = 4, CodePoint = Lead & 0x07, Minimum = 0x10000;
			}
			bool bValid = Length > 0 && Index + Length <= Size;
			for (int32 Offset = 1; bValid && Offset < Length; ++Offset)
			{
				const uint8 Continuation = Bytes[Index + Offset];
				bValid = (Continuation & 0xC0) == 0x80;
				CodePoint = (CodePoint << 6) | (Continuation & 0x3F);
			}
			bValid =
			    bValid && CodePoint >= Minimum && CodePoint <= 0x10FFFF && (CodePoint < 0xD800 || CodePoint > 0xDFFF);
			if (bValid)
			{
				AppendCodePoint(Out, CodePoint);
				Index += Length;
			}
			else
			{
				Out.Add(static_cast<TCHAR>(0xFFFD));
				++Index;
			}
		}
	}

	void DecodeUtf16(TArray<TCHAR>& Out, const uint8* Bytes, int32 Size, bool bBigEndian)
	{
		for (int32 Index = 0; Index + 1 < Size; Index += 2)
		{
			const uint16 Unit = bBigEndian ? static_cast<uint16>((Bytes[Index] << 8) | Bytes[Index + 1])
			                               : static_cast<uint16>(Bytes[Index] | (Bytes[Index + 1] << 8));
			Out.Add(static_cast<TCHAR>(Unit));
		}
	}

	void EncodeUtf8(std::string& Out, const FString& Text)
	{
		const TCHAR* Chars = *Text;
		const int32 Length = Text.Len();
		for (int32 Index = 0; Index < Length; ++Index)
		{
			uint32 CodePoint = static_cast<uint16>(Chars[Index]);
			if (CodePoint >= 0xD800 && CodePoint <= 0xDBFF && Index + 1 < Length && Chars[Index + 1] >= 0xDC00 &&
			    Chars[Index + 1] <= 0xDFFF)
			{
				CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (static_cast<uint16>(Chars[Index + 1]) - 0xDC00);
				++Index;
			}
			else if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)
			{
				CodePoint = 0xFFFD;
			}
			if (CodePoint < 0x80)
			{
				Out.push_back(static_cast<char>(CodePoint));
			}
			else if (CodePoint < 0x800)
			{
				Out.push_back(static_cast<char>(0xC0 | (CodePoint >> 6)));
				Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
			}
			else if (CodePoint < 0x10000)
			{
				Out.push_back(static_cast<char>(0xE0 | (CodePoint >> 12)));
				Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
				Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
			}
			else
			{
				Out.push_back(static_cast<char>(0xF0 | (CodePoint >> 18)));
				Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F)));
				Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
				Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
			}
		}
	}

	bool WriteBytes(const TCHAR* Filename, const char* Bytes, std::size_t Size)
	{
		const fs::path Native = HostFilePath::ToNative(Filename);
		std::error_code Error;
		if (Native.has_parent_path())
		{
			fs::create_directories(Native.parent_path(), Error);
		}
		std::ofstream Stream(Native, std::ios::binary | std::ios::trunc);
		if (!Stream)
		{
			return false;
		}
		Stream.write(Bytes, static_cast<std::streamsize>(Size));
		Stream.close();
		return !Stream.fail();
	}
} // namespace

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags)
{
	const fs::path Native = HostFilePath::ToNative(Filename);
	std::error_code Error;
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
	if (Size < 0 || Size > 0x7FFFFFFF)
	{
		return false;
	}
	Stream.seekg(0, std::ios::beg);
	Result.Reset();
	Result.AddUninitialized(static_cast<int32>(Size));
	Stream.read(reinterpret_cast<char*>(Result.GetData()), Size);
	return Stream.gcount() == Size;
}

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int32 Size)
{
	TArray<TCHAR> Chars;
	Chars.Reserve(Size + 1);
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
	Result = FString(Chars.Num(), Chars.GetData());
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
			bWide = bWide || static_cast<uint16>(Char) > 0x7F;
		}
	}
	std::string Bytes;
	if (bWide)
	{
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
			Bytes.push_back(static_cast<uint16>(Char) > 0xFF ? '?' : static_cast<char>(Char));
		}
	}
	else
	{
		if (EncodingOptions == EEncodingOptions::ForceUTF8)
		{
			Bytes.append("\xEF\xBB\xBF");
		}
		EncodeUtf8(Bytes, String);
	}
	return WriteBytes(Filename, Bytes.data(), Bytes.size());
}
