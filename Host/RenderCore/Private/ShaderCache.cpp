/*
 * Derives cache keys from compile inputs and saves compiled words as self-checking binary files.
 * Store and Load share one byte layout through AppendWord and ReadWord, so a change to it has to
 * be made on both sides together with a new format version. The only state kept between calls is
 * the counter that makes temporary file names distinct.
 */
#include "ShaderCache.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformTLS.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "ShaderCompilerCore.h"

#include <atomic>
#include <cstring>

namespace
{
	// File layout: magic, format version, word count, the words, then a 64-bit FNV-1a checksum of the words' bytes.
	constexpr uint32 FileMagic = 0x43535650; // "PVSC"
	constexpr uint32 FileVersion = 1;
	constexpr int32 HeaderBytes = 12;
	constexpr int32 ChecksumBytes = 8;

	using uint128 = unsigned __int128;

	uint64 Checksum(const uint8* Bytes, SIZE_T Count)
	{
		uint64 Hash = 0xcbf29ce484222325ull;
		for (SIZE_T Index = 0; Index < Count; ++Index)
		{
			Hash = (Hash ^ Bytes[Index]) * 0x100000001b3ull;
		}
		return Hash;
	}

	// Does the same xor-then-multiply step as Checksum, but modulo 2^128. The running hash is
	// passed in and out, so several buffers can be chained into one key.
	void Hash128(uint128& Hash, const uint8* Bytes, SIZE_T Count)
	{
		const uint128 Prime = (static_cast<uint128>(1) << 88) | 0x13b;
		for (SIZE_T Index = 0; Index < Count; ++Index)
		{
			Hash = (Hash ^ Bytes[Index]) * Prime;
		}
	}

	FString CacheFile(const FString& Directory, const FString& Key)
	{
		return FPaths::Combine(Directory, Key + TEXT(".spv"));
	}

	// Writes the low byte first whatever the machine's byte order, matching ReadWord.
	void AppendWord(TArray<uint8>& Bytes, uint32 Word)
	{
		for (int32 Byte = 0; Byte < 4; ++Byte)
		{
			Bytes.Add(static_cast<uint8>(Word >> (8 * Byte)));
		}
	}

	// The caller must have checked that four bytes exist at Offset. Each byte is widened before
	// the shift, because a plain byte would be promoted to signed int and could overflow when
	// shifted by 24.
	uint32 ReadWord(const TArray<uint8>& Bytes, int32 Offset)
	{
		uint32 Word = 0;
		for (int32 Byte = 0; Byte < 4; ++Byte)
		{
			Word |= static_cast<uint32>(Bytes[Offset + Byte]) << (8 * Byte);
		}
		return Word;
	}
} // namespace

namespace ShaderCache
{
	FString MakeKey(const TArray<uint8>& PreprocessedSource, const FString& Options)
	{
		uint128 Hash = (static_cast<uint128>(0x6c62272e07bb0142ull) << 64) | 0x62b821756295c58dull;
		const FTCHARToUTF8 OptionBytes(*Options);
		Hash128(Hash, reinterpret_cast<const uint8*>(OptionBytes.Get()), OptionBytes.Length());
		// The zero byte marks where the options end. Without it, options "ab" with source "c"
		// would hash the same bytes as options "a" with source "bc".
		const uint8 Separator = 0;
		Hash128(Hash, &Separator, 1);
		Hash128(Hash, PreprocessedSource.GetData(), PreprocessedSource.Num());
		return FString::Printf(TEXT("%016llx%016llx"), static_cast<unsigned long long>(Hash >> 64),
		                       static_cast<unsigned long long>(Hash));
	}

	bool Load(const FString& Directory, const FString& Key, TArray<uint32>& OutCode)
	{
		TArray<uint8> Bytes;
		const FString Filename = CacheFile(Directory, Key);
		if (!FPaths::FileExists(Filename) || !FFileHelper::LoadFileToArray(Bytes, *Filename))
		{
			return false;
		}
		// The size test comes first so that the header reads stay inside the array. The minimum of
		// 20 bytes is a file holding zero words.
		if (Bytes.Num() < HeaderBytes + ChecksumBytes || ReadWord(Bytes, 0) != FileMagic ||
		    ReadWord(Bytes, 4) != FileVersion)
		{
			UE_LOG(LogShaders, Warning, TEXT("Ignoring damaged shader cache file '%s'"), *Filename);
			return false;
		}
		const uint32 WordCount = ReadWord(Bytes, 8);
		// Widened to 64 bits because the count comes from the file: 0x40000000 words times 4 would
		// wrap to 0 in 32 bits. Three words must give exactly 12 + 12 + 8 = 32 bytes.
		const int64 CodeBytes = static_cast<int64>(WordCount) * 4;
		if (HeaderBytes + CodeBytes + ChecksumBytes != Bytes.Num())
		{
			UE_LOG(LogShaders, Warning, TEXT("Ignoring damaged shader cache file '%s'"), *Filename);
			return false;
		}
		const uint64 Stored =
		    static_cast<uint64>(ReadWord(Bytes, HeaderBytes + static_cast<int32>(CodeBytes))) |
		    (static_cast<uint64>(ReadWord(Bytes, HeaderBytes + static_cast<int32>(CodeBytes) + 4)) << 32);
		if (Stored != Checksum(Bytes.GetData() + HeaderBytes, static_cast<SIZE_T>(CodeBytes)))
		{
			UE_LOG(LogShaders, Warning, TEXT("Ignoring damaged shader cache file '%s'"), *Filename);
			return false;
		}
		// OutCode is first touched here, after all checks have passed, so a failed load leaves the
		// caller's array as it was.
		OutCode.SetNumUninitialized(static_cast<int32>(WordCount));
		for (uint32 Index = 0; Index < WordCount; ++Index)
		{
			OutCode[static_cast<int32>(Index)] = ReadWord(Bytes, HeaderBytes + static_cast<int32>(Index) * 4);
		}
		return true;
	}

	void Store(const FString& Directory, const FString& Key, const TArray<uint32>& Code)
	{
		TArray<uint8> Bytes;
		AppendWord(Bytes, FileMagic);
		AppendWord(Bytes, FileVersion);
		AppendWord(Bytes, static_cast<uint32>(Code.Num()));
		for (const uint32 Word : Code)
		{
			AppendWord(Bytes, Word);
		}
		// Covers the words only and must be taken before the sum itself is appended. The header is
		// checked by Load field by field.
		const uint64 Sum = Checksum(Bytes.GetData() + HeaderBytes, static_cast<SIZE_T>(Code.Num()) * 4);
		AppendWord(Bytes, static_cast<uint32>(Sum));
		AppendWord(Bytes, static_cast<uint32>(Sum >> 32));

		// The process id separates processes and the counter separates threads and repeated stores
		// within one, so two writers of the same key do not share a temporary file.
		static std::atomic<uint32> TempCounter{0};
		const FString Filename = CacheFile(Directory, Key);
		const FString TempFilename = FString::Printf(TEXT("%s.%u.%u.tmp"), *Filename,
		                                             FPlatformProcess::GetCurrentProcessId(), TempCounter.fetch_add(1));
		// The final name appears only through the move, which may replace an existing file. If
		// either step fails, the temporary file is removed.
		if (!FFileHelper::SaveArrayToFile(Bytes, *TempFilename) ||
		    !IFileManager::Get().Move(*Filename, *TempFilename, true))
		{
			IFileManager::Get().Delete(*TempFilename);
			UE_LOG(LogShaders, Warning, TEXT("Couldn't write shader cache file '%s'"), *Filename);
		}
	}
} // namespace ShaderCache
