// A project of its own for one test: a .uproject whose AdditionalPluginDirectories point at a copy of
// the plugin's descriptor folder, so a test may add devenv.json or take the icon away without touching
// the plugin's sources. The copy has its own descriptor and Content/ (where the editor writes its level
// caches); Shaders/ links to the sources.

#pragma once

#include <filesystem>
#include <string>

namespace PivoraTest
{
	struct FTempProjectOptions
	{
		// Enables the nDisplay plugin (module "DisplayCluster"), as a project using it does.
		bool bEnableDisplayCluster = false;
		// Leaves Icon128.uasset out of the plugin's Content folder.
		bool bWithoutIcon = false;
	};

	class FTempProject
	{
	public:
		FTempProject(const std::filesystem::path& Root, const FTempProjectOptions& Options = {});

		const std::filesystem::path& ProjectFile() const { return Project; }
		// The copy's plugin folder (holding TolvaneUEPivora.uplugin).
		const std::filesystem::path& PluginDir() const { return Plugin; }

		// Writes devenv.json beside the plugin's descriptor.
		void WriteDevEnv(const std::string& Json) const;
		// Writes a file below the project folder, such as Config/DefaultEngine.ini.
		void WriteProjectFile(const std::filesystem::path& Relative, const std::string& Content) const;

	private:
		std::filesystem::path Project;
		std::filesystem::path Plugin;
	};

	// The plugin's source folder.
	std::filesystem::path PluginSourceDir();
} // namespace PivoraTest
