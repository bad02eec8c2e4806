// Pointing the engine at a test's project and machine folder.

#include "TestSupport/TestEngine.h"

#include "TestSupport/LogCapture.h"

#include "Interfaces/IPluginManager.h"
#include "Misc/Paths.h"
#include "Windows/WindowsMachine.h"

namespace PivoraTest
{
	void UseProject(const FTempProject& Project)
	{
		FPaths::SetProjectFilePath(FromUtf8(Project.ProjectFile().string()));
		IPluginManager::Get().RefreshPluginsList();
	}

	void UseMachine(const FTempMachine& Machine)
	{
		FWindowsMachine::SetRootDirectory(FromUtf8(Machine.Root().string()));
	}

	FLibraryInstallation::FLibraryInstallation(const std::filesystem::path& Root, const std::filesystem::path& Double,
	                                           const FTempProjectOptions& Options, bool bRecord)
	    : Project(Root / "project", Options), Machine(Root / "machine"), RecordFile(Root / "record.txt")
	{
		if (bRecord)
		{
			Recording.emplace("PIVORA_DOUBLE_RECORD", RecordFile.string());
		}
		Machine.InstallLibrary("C:\\Server\\bin\\vantrixpivora.dll", Double);
		Machine.WriteInstallation("C:\\Server\\bin\\server.exe");
	}

	void FLibraryInstallation::Use() const
	{
		UseProject(Project);
		UseMachine(Machine);
	}
} // namespace PivoraTest
