// Makes a project folder of a test the engine's current project without starting an engine: its project file, the
// configuration read from it and its Content folder mounted as /Game/.

#pragma once

#include <filesystem>

namespace PivoraTest
{
	void UseProjectFolder(const std::filesystem::path& ProjectFile);
} // namespace PivoraTest
