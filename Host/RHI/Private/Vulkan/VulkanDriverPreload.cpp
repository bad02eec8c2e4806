#include "VulkanDriverPreload.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	/** The "library_path" value of an ICD manifest; empty when the file has none. */
	std::string LibraryPathOfManifest(const std::filesystem::path& Manifest)
	{
		std::ifstream File(Manifest);
		std::stringstream Text;
		Text << File.rdbuf();
		const std::string Json = Text.str();
		const size_t Key = Json.find("\"library_path\"");
		if (Key == std::string::npos)
		{
			return {};
		}
		const size_t Open = Json.find('"', Json.find(':', Key));
		const size_t Close = Open == std::string::npos ? Open : Json.find('"', Open + 1);
		return Close == std::string::npos ? std::string() : Json.substr(Open + 1, Close - Open - 1);
	}

	std::vector<std::string> CandidateLibraries()
	{
		std::vector<std::string> Candidates;
		for (const char* Folder : {"/usr/share/vulkan/icd.d", "/etc/vulkan/icd.d", "/usr/local/share/vulkan/icd.d"})
		{
			std::error_code Error;
			for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Folder, Error))
			{
				if (Entry.path().filename().string().rfind("lvp_icd", 0) == 0)
				{
					const std::string Library = LibraryPathOfManifest(Entry.path());
					if (!Library.empty())
					{
						Candidates.push_back(Library);
					}
				}
			}
		}
		Candidates.push_back("/usr/lib/x86_64-linux-gnu/libvulkan_lvp.so");
		Candidates.push_back("/usr/lib/aarch64-linux-gnu/libvulkan_lvp.so");
		Candidates.push_back("libvulkan_lvp.so");
		return Candidates;
	}
} // namespace

void PreloadCpuVulkanDriver()
{
	for (const std::string& Library : CandidateLibraries())
	{
		// The handle is deliberately never closed: RTLD_NODELETE keeps the library mapped even after the loader's
		// dlclose, and this reference keeps it open.
		if (dlopen(Library.c_str(), RTLD_NOW | RTLD_NODELETE))
		{
			return;
		}
	}
}
