// The shader cache on disk: one file of SPIR-V words per key, where the key is a 128-bit hash of the preprocessed
// source and the compiler options. Files are written whole and renamed into place, so a reader (another job or another
// process) sees either no file or a complete one; a file that fails its checks is ignored and rewritten.
#pragma once

#include "CoreMinimal.h"

namespace ShaderCache
{
	/** The key of a compile: a hash of the preprocessed source bytes and the option text, in hex. */
	FString MakeKey(const TArray<uint8>& PreprocessedSource, const FString& Options);

	/** The cached code for the key; false when there is none or the file is damaged. */
	bool Load(const FString& Directory, const FString& Key, TArray<uint32>& OutCode);

	/** Stores the code under the key; a failure to write only costs a later recompile (logged as a warning). */
	void Store(const FString& Directory, const FString& Key, const TArray<uint32>& Code);
} // namespace ShaderCache
