// Temporary folders for tests.

#include "TestSupport/TempDirectory.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace PivoraTest
{
	FTempDirectory::FTempDirectory()
	{
		std::string Pattern = (std::filesystem::temp_directory_path() / "pivora-test-XXXXXX").string();
		if (mkdtemp(Pattern.data()) == nullptr)
		{
			throw std::runtime_error("cannot make a temporary folder");
		}
		Root = Pattern;
	}

	FTempDirectory::~FTempDirectory()
	{
		std::error_code Ignored;
		std::filesystem::remove_all(Root, Ignored);
	}

	std::filesystem::path FTempDirectory::WriteFile(const std::filesystem::path& Relative,
	                                                const std::string& Content) const
	{
		const std::filesystem::path Path = Root / Relative;
		WriteTextFile(Path, Content);
		return Path;
	}

	void WriteTextFile(const std::filesystem::path& Path, const std::string& Content)
	{
		std::filesystem::create_directories(Path.parent_path());
		std::ofstream Stream(Path, std::ios::binary | std::ios::trunc);
		Stream << Content;
		if (!Stream)
		{
			throw std::runtime_error("cannot write " + Path.string());
		}
	}

	std::string ReadTextFile(const std::filesystem::path& Path)
	{
		std::ifstream Stream(Path, std::ios::binary);
		std::ostringstream Content;
		Content << Stream.rdbuf();
		return Content.str();
	}
} // namespace PivoraTest
