/*
 * Writes each log line to stdout as UTF-8. Formatting and conversion happen before the lock, so
 * the mutex covers only the write, newline and flush.
 */
#include "Misc/OutputDeviceConsole.h"

#include "Containers/StringConv.h"

#include <cstdio>

void FOutputDeviceConsole::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	const FString Line = FOutputDeviceHelper::FormatLogLine(Verbosity, Category, V);
	const FTCHARToUTF8 Utf8(*Line);
	std::lock_guard Lock(Mutex);
	std::fwrite(Utf8.Get(), 1, static_cast<size_t>(Utf8.Length()), stdout);
	std::fputc('\n', stdout);
	std::fflush(stdout);
}

void FOutputDeviceConsole::Flush()
{
	std::lock_guard Lock(Mutex);
	std::fflush(stdout);
}
