// Temporary machine folders.

#include "TestSupport/TempMachine.h"

#include "TestSupport/TempDirectory.h"

namespace PivoraTest
{
	FTempMachine::FTempMachine(const std::filesystem::path& Root) : MachineRoot(Root)
	{
		std::filesystem::create_directories(MachineRoot / "C");
	}

	std::filesystem::path FTempMachine::HostPath(const std::string& WindowsPath) const
	{
		std::filesystem::path Path = MachineRoot / std::string(1, WindowsPath.at(0));
		std::string Part;
		for (std::size_t Index = 2; Index <= WindowsPath.size(); ++Index)
		{
			if (Index == WindowsPath.size() || WindowsPath[Index] == '\\' || WindowsPath[Index] == '/')
			{
				if (!Part.empty())
				{
					Path /= Part;
				}
				Part.clear();
			}
			else
			{
				Part += WindowsPath[Index];
			}
		}
		return Path;
	}

	void FTempMachine::WriteInstallation(const std::string& ExePath) const
	{
		WriteRegistry(std::string("Windows Registry Editor Version 5.00\r\n\r\n[") + InstallationKey +
		              "]\r\n\"exe path\"=" + RegistryString(ExePath) + "\r\n");
	}

	void FTempMachine::WriteRegistry(const std::string& Content) const
	{
		WriteTextFile(MachineRoot / "HKEY_CURRENT_USER.reg", Content);
	}

	void FTempMachine::InstallLibrary(const std::string& WindowsPath, const std::filesystem::path& Library) const
	{
		const std::filesystem::path Target = HostPath(WindowsPath);
		std::filesystem::create_directories(Target.parent_path());
		std::filesystem::copy_file(Library, Target, std::filesystem::copy_options::overwrite_existing);
	}

	std::string RegistryString(const std::string& Text)
	{
		std::string Result = "\"";
		for (const char Character : Text)
		{
			if (Character == '\\' || Character == '"')
			{
				Result += '\\';
			}
			Result += Character;
		}
		return Result + "\"";
	}
} // namespace PivoraTest
