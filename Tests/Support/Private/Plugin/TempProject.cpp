// Temporary projects that use a copy of the plugin's descriptor folder.

#include "TestSupport/TempProject.h"

#include "TestSupport/TempDirectory.h"

namespace PivoraTest
{
	std::filesystem::path PluginSourceDir()
	{
		return PIVORA_PLUGIN_SOURCE_DIR;
	}

	FTempProject::FTempProject(const std::filesystem::path& Root, const FTempProjectOptions& Options)
	{
		namespace fs = std::filesystem;
		const fs::path Source = PluginSourceDir();
		const fs::path PluginsRoot = Root / "PluginCopies";
		Plugin = PluginsRoot / "TolvaneUEPivora";
		fs::create_directories(Plugin);
		fs::copy_file(Source / "TolvaneUEPivora.uplugin", Plugin / "TolvaneUEPivora.uplugin");
		fs::create_directory_symlink(Source / "Shaders", Plugin / "Shaders");
		// A copy, as the editor writes the level caches into the plugin's content.
		fs::copy(Source / "Content", Plugin / "Content", fs::copy_options::recursive);
		if (Options.bWithoutIcon)
		{
			fs::remove(Plugin / "Content" / "Icon128.uasset");
		}

		std::string Descriptor = "{\n\t\"FileVersion\": 3,\n\t\"EngineAssociation\": \"4.26\",\n\t\"Category\": \"\",\n"
		                         "\t\"Description\": \"A test project\",\n";
		if (Options.bEnableDisplayCluster)
		{
			Descriptor += "\t\"Plugins\": [ { \"Name\": \"nDisplay\", \"Enabled\": true } ],\n";
		}
		Descriptor += "\t\"AdditionalPluginDirectories\": [ \"" + PluginsRoot.string() + "\" ]\n}\n";
		Project = Root / "Project" / "TestProject.uproject";
		WriteTextFile(Project, Descriptor);
	}

	void FTempProject::WriteDevEnv(const std::string& Json) const
	{
		WriteTextFile(Plugin / "devenv.json", Json);
	}

	void FTempProject::WriteProjectFile(const std::filesystem::path& Relative, const std::string& Content) const
	{
		WriteTextFile(Project.parent_path() / Relative, Content);
	}
} // namespace PivoraTest
