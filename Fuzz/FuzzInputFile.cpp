/*
 * Owns a uniquely named temporary folder for the object's lifetime; a failed mkdtemp or file write
 * aborts the process.
 */
#include "FuzzInputFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

FFuzzInputFile::FFuzzInputFile(const std::filesystem::path& RelativePath)
{
	std::error_code NoMemoryFolder;
	const std::filesystem::path Memory("/dev/shm");
	const std::filesystem::path Base =
	    std::filesystem::is_directory(Memory, NoMemoryFolder) ? Memory : std::filesystem::temp_directory_path();
	// mkdtemp overwrites the X characters in place, so Template must be writable.
	std::string Template = (Base / "pivora-fuzz-XXXXXX").string();
	if (!mkdtemp(Template.data()))
	{
		std::perror("mkdtemp");
		std::abort();
	}
	Directory = Template;
	File = Directory / RelativePath;
	std::filesystem::create_directories(File.parent_path());
}

FFuzzInputFile::~FFuzzInputFile()
{
	std::error_code Ignored;
	std::filesystem::remove_all(Directory, Ignored);
}

void FFuzzInputFile::WriteFile(const std::filesystem::path& Path, const void* Data, size_t Size)
{
	FILE* Stream = std::fopen(Path.c_str(), "wb");
	const bool bWritten = Stream && (Size == 0 || std::fwrite(Data, 1, Size, Stream) == Size);
	// fclose runs before bWritten is tested: a short write still closes the stream, and a failed
	// flush counts as failure.
	if (!Stream || std::fclose(Stream) != 0 || !bWritten)
	{
		std::perror(Path.c_str());
		std::abort();
	}
}
