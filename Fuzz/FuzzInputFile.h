// The file a harness hands its reader: each input's bytes are written to one file in a temporary folder of the
// process's own, which goes when the process exits. The folder is in memory (/dev/shm) where the machine has one: on a
// disk, rewriting a file flushes it to the disk each time, which costs more than most readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

class FFuzzInputFile
{
public:
	/** Makes the temporary folder; the input file is RelativePath in it (its folders are made too). */
	explicit FFuzzInputFile(const std::filesystem::path& RelativePath);
	~FFuzzInputFile();

	FFuzzInputFile(const FFuzzInputFile&) = delete;
	FFuzzInputFile& operator=(const FFuzzInputFile&) = delete;

	/** Replaces the input file's contents with the input's bytes. */
	void Write(const uint8_t* Data, size_t Size) const { WriteFile(File, Data, Size); }

	const std::filesystem::path& Folder() const { return Directory; }
	const std::filesystem::path& Path() const { return File; }

	/** Writes Size bytes to Path; a file that cannot be written stops the run. */
	static void WriteFile(const std::filesystem::path& Path, const void* Data, size_t Size);

private:
	std::filesystem::path Directory;
	std::filesystem::path File;
};
