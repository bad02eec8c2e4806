// A machine folder of its own for one test: the Windows drives as subfolders (C:\ is <root>/C/) and the
// current user's registry as <root>/HKEY_CURRENT_USER.reg.

#pragma once

#include <filesystem>
#include <string>

namespace PivoraTest
{
	// The registry key under which the server installation records its executable.
	inline constexpr const char* InstallationKey =
	    "HKEY_CURRENT_USER\\Software\\Vantrix Technologies\\Vantrix Production Suite";

	class FTempMachine
	{
	public:
		explicit FTempMachine(const std::filesystem::path& Root);

		const std::filesystem::path& Root() const { return MachineRoot; }

		// The host path of a Windows path on this machine ("C:\a\b" is <root>/C/a/b).
		std::filesystem::path HostPath(const std::string& WindowsPath) const;

		// Records a server installation whose executable is ExePath (a Windows path).
		void WriteInstallation(const std::string& ExePath) const;
		// Writes the registry file as it stands.
		void WriteRegistry(const std::string& Content) const;

		// Copies a library file to a Windows path, such as "C:\Server\bin\vantrixpivora.dll".
		void InstallLibrary(const std::string& WindowsPath, const std::filesystem::path& Library) const;

	private:
		std::filesystem::path MachineRoot;
	};

	// Text as a quoted .reg string value: backslashes and quotes escaped.
	std::string RegistryString(const std::string& Text);
} // namespace PivoraTest
