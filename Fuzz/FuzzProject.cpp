#include "FuzzProject.h"

#include "FuzzInputFile.h"

#include "Containers/StringConv.h"
#include "Engine/GameEngine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <vector>

namespace FuzzProject
{
	namespace
	{
		std::unique_ptr<FFuzzInputFile> GInput;
		std::vector<char*> GArguments;

		// libFuzzer reads its flags after LLVMFuzzerInitialize, from the arguments as left here; a flag the command
		// line gives comes after this default and wins.
		void DefaultLeakCheckToTheEnd(int* Argc, char*** Argv)
		{
			static char DetectLeaks[] = "-detect_leaks=0";
			GArguments.assign(*Argv, *Argv + *Argc);
			GArguments.insert(GArguments.begin() + 1, DetectLeaks);
			GArguments.push_back(nullptr);
			*Argc = int(GArguments.size()) - 1;
			*Argv = GArguments.data();
		}

		void Stop()
		{
			if (GEngine)
			{
				GEngine->PreExit();
			}
			CollectGarbage(RF_NoFlags);
			GInput.reset();
		}
	} // namespace

	void Start(int* Argc, char*** Argv, const char* Extension)
	{
		DefaultLeakCheckToTheEnd(Argc, Argv);
		GInput = std::make_unique<FFuzzInputFile>(std::string("FuzzProject/Content/Fuzz/Input") + Extension);
		const std::filesystem::path Root = GInput->Folder() / "FuzzProject";
		const std::filesystem::path Source(HOST_SOURCE_DIR);
		// The demo's content first; the tests' content adds what the demo lacks (the first file of a name is kept).
		std::vector<std::filesystem::path> Contents = {Source / "Examples/PivoraDemo/Content"};
		for (const std::filesystem::directory_entry& Tests : std::filesystem::directory_iterator(Source / "Tests"))
		{
			if (std::filesystem::is_directory(Tests.path() / "Fixtures/Content"))
			{
				Contents.push_back(Tests.path() / "Fixtures/Content");
			}
		}
		std::sort(Contents.begin() + 1, Contents.end());
		for (const std::filesystem::path& Content : Contents)
		{
			std::filesystem::copy(Content, Root / "Content",
			                      std::filesystem::copy_options::recursive |
			                          std::filesystem::copy_options::skip_existing);
		}
		const std::string Project =
		    "{\n\t\"FileVersion\": 3,\n\t\"EngineAssociation\": \"4.26\",\n\t\"Modules\": []\n}\n";
		FFuzzInputFile::WriteFile(Root / "FuzzProject.uproject", Project.data(), Project.size());

		FPaths::SetProjectFilePath(FString(UTF8_TO_TCHAR((Root / "FuzzProject.uproject").c_str())));
		FConfigCacheIni::InitializeConfigSystem();
		FPackageName::RegisterMountPoint(TEXT("/Game/"), FPaths::ProjectContentDir());
		// The plugin's classes (channel definitions, the status widget, ...) are what the project's maps are made of:
		// its library is loaded for them, and only for them, so the module is not started. It stays loaded to the end.
		if (!dlopen(HOST_BINARY_DIR "/bin/modules/libPivora.so", RTLD_NOW | RTLD_GLOBAL))
		{
			std::fprintf(stderr, "%s\n", dlerror());
			std::abort();
		}
		ProcessNewlyLoadedUObjects();
		NewObject<UGameEngine>(GetTransientPackage())->Init(nullptr);
		std::atexit(&Stop);
	}

	FString WriteInput(const uint8_t* Data, size_t Size)
	{
		GInput->Write(Data, Size);
		return TEXT("/Game/Fuzz/Input");
	}

	void CollectLoadedObjects()
	{
		CollectGarbage(RF_NoFlags);
	}
} // namespace FuzzProject
