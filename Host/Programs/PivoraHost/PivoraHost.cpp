// pivora-host: runs a project headless with the engine loop. The arguments form the engine command
// line; see GetLaunchUsage() for the switches the loop itself reads. With -dc_launch=DIR it runs no
// engine itself but starts one pivora-host per node of the cluster configuration (ClusterLauncher.h).

#include "ClusterLaunchPlan.h"
#include "ClusterLauncher.h"
#include "CoreMinimal.h"
#include "LaunchEngineLoop.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
	/**
	 * Appends one UTF-8 argument as UTF-16. An argument holding white space is quoted as the engine's
	 * command line expects: the value of a -Switch=Value after the '=', else the whole argument.
	 */
	void AppendArgument(std::u16string& CmdLine, const char* Argument)
	{
		const std::u16string Wide = *FString(UTF8_TO_TCHAR(Argument));
		if (!CmdLine.empty())
		{
			CmdLine += u' ';
		}
		if (Wide.find_first_of(u" \t") == std::u16string::npos)
		{
			CmdLine += Wide;
			return;
		}
		const std::size_t Equals = Wide.find(u'=');
		const std::size_t QuoteAt = (Wide[0] == u'-' && Equals != std::u16string::npos) ? Equals + 1 : 0;
		CmdLine += Wide.substr(0, QuoteAt);
		CmdLine += u'"';
		CmdLine += Wide.substr(QuoteAt);
		CmdLine += u'"';
	}
} // namespace

int main(int ArgC, char* ArgV[])
{
	const std::vector<std::string> Arguments(ArgV + 1, ArgV + ArgC);
	if (ClusterLaunch::IsRequested(Arguments))
	{
		const FClusterLaunchPlan Plan = ClusterLaunch::Make(Arguments, std::getenv("PIVORA_NODE") != nullptr);
		if (!Plan.Error.empty())
		{
			std::fprintf(stderr, "LogLaunch: Error: %s\n", Plan.Error.c_str());
			return Plan.ErrorExitCode;
		}
		return ClusterLaunch::Run(Plan);
	}
	std::u16string CmdLine;
	for (int Index = 1; Index < ArgC; ++Index)
	{
		AppendArgument(CmdLine, ArgV[Index]);
	}
	return GuardedMain(CmdLine.c_str());
}
