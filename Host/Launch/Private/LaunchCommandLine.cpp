#include "LaunchCommandLine.h"

#include "Misc/Parse.h"

#include <limits>

namespace
{
	const TCHAR* const FramesSwitch = TEXT("frames=");

	/** A numeric switch, as FParse::Value matches it, and the smallest value it takes. */
	struct FNumericSwitch
	{
		const TCHAR* Name;
		int32 Minimum;
	};
	const FNumericSwitch NumericSwitches[] = {{FramesSwitch, 0}, {TEXT("WriteFramesEvery="), 1}};

	/**
	 * The value of the switch -Name (Name ends with '='), matched only where a switch begins: at the start of the
	 * command line or after white space, behind its '-' or '/'. FParse::Value alone would also match a longer
	 * switch ending in the same letters, such as -WriteFrames=DIR for frames=.
	 */
	bool SwitchValue(const TCHAR* CmdLine, const TCHAR* Name, FString& OutValue)
	{
		for (const TCHAR* Found = FCString::Stristr(CmdLine, Name); Found; Found = FCString::Stristr(Found + 1, Name))
		{
			const bool bSwitchStart = Found - CmdLine >= 1 && (Found[-1] == TEXT('-') || Found[-1] == TEXT('/')) &&
			                          (Found - CmdLine == 1 || FChar::IsWhitespace(Found[-2]));
			if (bSwitchStart)
			{
				return FParse::Value(Found - 1, Name, OutValue);
			}
		}
		return false;
	}

	/** The value of a whole number of 0 or more written in decimal digits only; false for anything else. */
	bool ParseCount(const FString& Text, int32& OutValue)
	{
		if (Text.IsEmpty())
		{
			return false;
		}
		int64 Value = 0;
		for (const TCHAR Char : Text)
		{
			if (!FChar::IsDigit(Char))
			{
				return false;
			}
			Value = Value * 10 + (Char - TEXT('0'));
			if (Value > std::numeric_limits<int32>::max())
			{
				return false;
			}
		}
		OutValue = static_cast<int32>(Value);
		return true;
	}
} // namespace

namespace LaunchCommandLine
{
	bool IsHelpRequested(const TCHAR* CmdLine)
	{
		const TCHAR* Stream = CmdLine;
		FString Argument;
		while (FParse::Token(Stream, Argument, false))
		{
			if (Argument.Equals(TEXT("-help"), ESearchCase::IgnoreCase) ||
			    Argument.Equals(TEXT("--help"), ESearchCase::IgnoreCase) || Argument == TEXT("-?"))
			{
				return true;
			}
		}
		return false;
	}

	bool CheckNumericSwitches(const TCHAR* CmdLine)
	{
		bool bAllGood = true;
		for (const FNumericSwitch& Switch : NumericSwitches)
		{
			FString Text;
			int32 Value = 0;
			if (SwitchValue(CmdLine, Switch.Name, Text) && (!ParseCount(Text, Value) || Value < Switch.Minimum))
			{
				UE_LOG(LogInit, Error, TEXT("Bad value '%s' for -%s: expected a whole number from %d to %d"), *Text,
				       *FString(Switch.Name).LeftChop(1), Switch.Minimum, std::numeric_limits<int32>::max());
				bAllGood = false;
			}
		}
		return bAllGood;
	}

	int32 GetFrameLimit(const TCHAR* CmdLine)
	{
		FString Text;
		int32 Value = -1;
		return SwitchValue(CmdLine, FramesSwitch, Text) && ParseCount(Text, Value) ? Value : -1;
	}

	bool IsExitOnErrorRequested(const TCHAR* CmdLine)
	{
		return FParse::Param(CmdLine, TEXT("ExitOnError"));
	}
} // namespace LaunchCommandLine
