// pivora-host: runs a project headless with the engine loop. The arguments form the engine command
// line; see GetLaunchUsage() for the switches the loop itself reads.

#include "CoreMinimal.h"
#include "LaunchEngineLoop.h"

#include <string>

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
	std::u16string CmdLine;
	for (int Index = 1; Index < ArgC; ++Index)
	{
		AppendArgument(CmdLine, ArgV[Index]);
	}
	return GuardedMain(CmdLine.c_str());
}
