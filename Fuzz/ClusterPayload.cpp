// Feeds arbitrary bytes to the follower's decoder of the frame data payload the way the cluster
// connection delivers it: the bytes are the payload's UTF-16 little-endian characters (a last odd byte
// is dropped), handed to the sync object's DeserializeFromString. An accepted payload goes on into the
// follower's step, so the runtime module is started once, in a temporary project whose devenv.json
// points at the stand-in library (installed in a machine folder of its own) playing the demo show as
// a follower node. No world is loaded, so the frame's scene and cameras are not applied.

#include "CoreMinimal.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "PivoraLink.h"
#include "SyncFrameData.h"
#include "Windows/WindowsMachine.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
	namespace fs = std::filesystem;

	fs::path TempRoot;

	void WriteText(const fs::path& File, const std::string& Text)
	{
		fs::create_directories(File.parent_path());
		std::ofstream(File) << Text;
	}

	void StopModule()
	{
		FModuleManager::Get().UnloadModule(TEXT("Pivora"), true);
		std::error_code Ignored;
		fs::remove_all(TempRoot, Ignored);
	}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
	char Template[] = "/tmp/pivora-fuzz-payload-XXXXXX";
	if (!mkdtemp(Template))
	{
		perror("mkdtemp");
		exit(1);
	}
	TempRoot = Template;
	const fs::path Plugin = TempRoot / "Plugins" / "TolvaneUEPivora";
	fs::create_directories(Plugin);
	fs::copy_file(fs::path(PIVORA_PLUGIN_SOURCE_DIR) / "TolvaneUEPivora.uplugin", Plugin / "TolvaneUEPivora.uplugin");
	fs::create_directory_symlink(fs::path(PIVORA_PLUGIN_SOURCE_DIR) / "Shaders", Plugin / "Shaders");
	// The library is installed on the machine folder's drive C, as the loader wants a full Windows path.
	const fs::path Machine = TempRoot / "machine";
	fs::create_directories(Machine / "C" / "Server");
	fs::copy_file(PIVORA_SERVER_LIBRARY, Machine / "C" / "Server" / "vantrixpivora.dll");
	WriteText(Plugin / "devenv.json", "{ \"dllpath\": \"C:\\\\Server\" }\n");
	const fs::path Project = TempRoot / "Project" / "FuzzProject.uproject";
	WriteText(Project, "{ \"FileVersion\": 3, \"AdditionalPluginDirectories\": [ \"" + (TempRoot / "Plugins").string() +
	                       "\" ] }\n");

	setenv("PIVORA_SHOW", PIVORA_DEMO_SHOW, 1);
	setenv("PIVORA_NODE", "node_side", 1);
	setenv("PIVORA_OUTPUT", (TempRoot / "output").c_str(), 1);
	setenv("PIVORA_IMAGE_EVERY", "0", 1);
	FWindowsMachine::SetRootDirectory(UTF8_TO_TCHAR(Machine.c_str()));
	FPaths::SetProjectFilePath(UTF8_TO_TCHAR(Project.c_str()));
	IPluginManager::Get().RefreshPluginsList();
	if (!FModuleManager::Get().LoadModule(TEXT("Pivora")) || !PivoraLink::isAvailable())
	{
		fprintf(stderr, "FuzzClusterPayload: the runtime module did not start with the stand-in library\n");
		exit(1);
	}
	atexit(StopModule);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	TArray<TCHAR> Chars;
	Chars.Reserve(static_cast<int32>(Size / 2) + 1);
	for (size_t Index = 0; Index + 1 < Size; Index += 2)
	{
		Chars.Add(static_cast<TCHAR>(uint16_t(Data[Index]) | uint16_t(Data[Index + 1]) << 8));
	}
	Chars.Add(TCHAR(0));
	FPivoraSyncFrameData Follower;
	Follower.DeserializeFromString(FString(Chars));
	return 0;
}
