// Points the running engine at a test's own project and machine folder, and installs a library double
// the way the server installation does.

#pragma once

#include "TestSupport/LibraryDoubles.h"
#include "TestSupport/TempMachine.h"
#include "TestSupport/TempProject.h"

#include <memory>
#include <optional>

namespace PivoraTest
{
	// Makes the project the current one and finds its plugins again.
	void UseProject(const FTempProject& Project);
	// Makes the folder the Windows machine of this process.
	void UseMachine(const FTempMachine& Machine);

	// A project and a machine folder below Root on which a library double is installed as
	// C:\Server\bin\vantrixpivora.dll and registered as the server installation (C:\Server\bin\server.exe).
	// While it exists the double records into RecordFile (unless bRecord is false, when it does nothing
	// at all); the engine uses both once Use() ran.
	class FLibraryInstallation
	{
	public:
		FLibraryInstallation(const std::filesystem::path& Root, const std::filesystem::path& Double = RecordingDouble(),
		                     const FTempProjectOptions& Options = {}, bool bRecord = true);
		FLibraryInstallation(const FLibraryInstallation&) = delete;
		FLibraryInstallation& operator=(const FLibraryInstallation&) = delete;

		void Use() const;
		std::vector<std::string> Record() const { return ReadRecord(RecordFile); }

		FTempProject Project;
		FTempMachine Machine;
		std::filesystem::path RecordFile;

	private:
		std::optional<FScopedEnvironment> Recording;
	};
} // namespace PivoraTest
