// A folder of its own for one test, removed with everything in it when the object goes.

#pragma once

#include <filesystem>
#include <string>

namespace PivoraTest
{
	class FTempDirectory
	{
	public:
		FTempDirectory();
		~FTempDirectory();
		FTempDirectory(const FTempDirectory&) = delete;
		FTempDirectory& operator=(const FTempDirectory&) = delete;

		const std::filesystem::path& Path() const { return Root; }

		// Writes a file below the folder (parents are made), returning its path.
		std::filesystem::path WriteFile(const std::filesystem::path& Relative, const std::string& Content) const;

	private:
		std::filesystem::path Root;
	};

	// Writes a whole file, making its parent folders.
	void WriteTextFile(const std::filesystem::path& Path, const std::string& Content);
	// Reads a whole file; empty when it cannot be read.
	std::string ReadTextFile(const std::filesystem::path& Path);
} // namespace PivoraTest
