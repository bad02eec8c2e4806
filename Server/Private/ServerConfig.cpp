/*
 * Settles the library's paths, node id and image setting from the process's own arguments and
 * environment. Read fetches the arguments once, then looks each setting up by switch first and by
 * environment variable second. The defaults build on one another: the store folder is derived from
 * the output folder, so the output folder has to be settled first. A source that cannot be read
 * simply counts as unset.
 */
#include "ServerConfig.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <strings.h>
#include <vector>

namespace VantrixServer
{
	namespace
	{
		std::vector<std::string> ReadCommandLine()
		{
			std::vector<std::string> Arguments;
			std::ifstream File("/proc/self/cmdline", std::ios::binary);
			if (!File)
			{
				return Arguments;
			}
			const std::string All((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
			size_t Start = 0;
			while (Start < All.size())
			{
				// A NUL byte ends each argument: "a\0b\0" gives "a", then "b", and the loop stops
				// at Start 4. An empty argument stays in the list as an empty string.
				size_t End = All.find('\0', Start);
				if (End == std::string::npos)
				{
					End = All.size();
				}
				Arguments.push_back(All.substr(Start, End - Start));
				Start = End + 1;
			}
			return Arguments;
		}

		// Value of "-Name=value" (the leading dash may be doubled or missing), surrounding quotes removed.
		std::string FindSwitch(const std::vector<std::string>& Arguments, const char* Name)
		{
			const std::string Prefix = std::string(Name) + "=";
			// Index 0 is the program name, not a switch.
			for (size_t i = 1; i < Arguments.size(); ++i)
			{
				std::string Argument = Arguments[i];
				size_t Skip = 0;
				while (Skip < Argument.size() && Skip < 2 && Argument[Skip] == '-')
				{
					++Skip;
				}
				Argument = Argument.substr(Skip);
				// A bare "-PivoraShow=" does not match, so a later argument can still supply the
				// value; the first match wins.
				if (Argument.size() > Prefix.size() &&
				    strncasecmp(Argument.c_str(), Prefix.c_str(), Prefix.size()) == 0)
				{
					std::string Value = Argument.substr(Prefix.size());
					if (Value.size() >= 2 && Value.front() == '"' && Value.back() == '"')
					{
						Value = Value.substr(1, Value.size() - 2);
					}
					return Value;
				}
			}
			return std::string();
		}

		std::string FromEnvironment(const char* Name)
		{
			const char* Value = std::getenv(Name);
			return Value ? std::string(Value) : std::string();
		}
	} // namespace

	FServerConfig FServerConfig::Read()
	{
		const std::vector<std::string> Arguments = ReadCommandLine();
		auto Pick = [&Arguments](const char* Switch, const char* Variable)
		{
			std::string Value = FindSwitch(Arguments, Switch);
			// A quoted empty value ("") comes back empty too and falls through to the environment.
			return Value.empty() ? FromEnvironment(Variable) : Value;
		};

		FServerConfig Config;
		Config.ShowPath = Pick("PivoraShow", "PIVORA_SHOW");
		Config.NodeId = Pick("PivoraNode", "PIVORA_NODE");
		if (Config.NodeId.empty())
		{
			Config.NodeId = FindSwitch(Arguments, "dc_node");
		}
		Config.OutputDir = Pick("PivoraOutput", "PIVORA_OUTPUT");
		if (Config.OutputDir.empty())
		{
			std::error_code Error;
			const std::filesystem::path Current = std::filesystem::current_path(Error);
			Config.OutputDir = ((Error ? std::filesystem::path(".") : Current) / "vantrix-output").string();
		}
		Config.StoreDir = Pick("PivoraStore", "PIVORA_STORE");
		if (Config.StoreDir.empty())
		{
			Config.StoreDir = (std::filesystem::path(Config.OutputDir) / "store").string();
		}
		Config.ImageEvery = Pick("PivoraImageEvery", "PIVORA_IMAGE_EVERY");
		return Config;
	}
} // namespace VantrixServer
