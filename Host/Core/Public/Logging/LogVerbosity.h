// Stands in for the engine's ELogVerbosity: the verbosity levels with the engine's values and their names.
#pragma once

#include "CoreTypes.h"

namespace ELogVerbosity
{
	enum Type : uint8
	{
		NoLogging = 0,
		Fatal,
		Error,
		Warning,
		Display,
		Log,
		Verbose,
		VeryVerbose,
		All = VeryVerbose,
		NumVerbosity,
		VerbosityMask = 0xf,
		SetColor = 0x40,
		BreakOnLog = 0x80
	};
}

/** "NoLogging", "Fatal", "Error", "Warning", "Display", "Log", "Verbose" or "VeryVerbose". */
CORE_API const TCHAR* ToString(ELogVerbosity::Type Verbosity);

/** Reads a verbosity name (any letter case); unknown names give NoLogging. */
CORE_API ELogVerbosity::Type ParseLogVerbosityFromString(const TCHAR* Text);
