/*
 * Reports failed assertions, fatal errors and failed ensures. AssertFailed and FatalError build a
 * header line and hand it to ReportAndAbort, which ends the process, while EnsureFailed only logs
 * and lets the caller carry on. A single atomic flag marks that a fatal report has begun; it is
 * never cleared, because no path leads back from it.
 */
#include "Misc/AssertionMacros.h"

#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDeviceRedirector.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
	std::atomic<bool> GAssertInProgress{false};

	void WriteToStderr(const FString& Text)
	{
		const FTCHARToUTF8 Utf8(*Text);
		// The UTF-8 length is a byte count, which may exceed the number of characters in Text.
		std::fwrite(Utf8.Get(), 1, static_cast<size_t>(Utf8.Length()), stderr);
		std::fputc('\n', stderr);
		std::fflush(stderr);
	}

	/** Reports Header (and Message, when there is one) on stderr and in the log, flushes the log and aborts. */
	[[noreturn]] void ReportAndAbort(const FString& Header, const TCHAR* Message, bool bLogLines)
	{
		// exchange returns the old value, so exactly one caller sees false and makes the full
		// report. Re-entry, for example from a log device that asserts, takes the short path and
		// cannot recurse.
		if (GAssertInProgress.exchange(true))
		{
			// A failure while reporting a failure: say what we can and stop.
			WriteToStderr(Header);
			std::abort();
		}
		const bool bHasMessage = Message && *Message;
		// stderr comes first because it does not depend on GLog, which may be null or may itself
		// fail.
		WriteToStderr(bHasMessage ? Header + TEXT("\n") + Message : Header);
		if (GLog)
		{
			if (bLogLines)
			{
				GLog->Serialize(*Header, ELogVerbosity::Error, LogOutputDevice.GetCategoryName());
				if (bHasMessage)
				{
					GLog->Serialize(Message, ELogVerbosity::Error, LogOutputDevice.GetCategoryName());
				}
			}
			// abort runs no static destructors, so log lines still waiting in buffers must be
			// pushed out here.
			GLog->PanicFlushThreadedLogs();
			GLog->Flush();
		}
		std::abort();
	}
} // namespace

void FDebug::AssertFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Message)
{
	const FString Header = FString::Printf(TEXT("Assertion failed: %s [File:%s] [Line: %i]"), ANSI_TO_TCHAR(Expr),
	                                       ANSI_TO_TCHAR(File), Line);
	ReportAndAbort(Header, Message, true);
}

void FDebug::FatalError(const ANSICHAR* File, int32 Line, const TCHAR* Message)
{
	const FString Header = FString::Printf(TEXT("Fatal error: [File:%s] [Line: %i]"), ANSI_TO_TCHAR(File), Line);
	// With false, the text goes to stderr only; the log is flushed but receives no new lines.
	ReportAndAbort(Header, Message, false);
}

bool FDebug::EnsureFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Message)
{
	const FString Header = FString::Printf(TEXT("Ensure condition failed: %s [File:%s] [Line: %i]"),
	                                       ANSI_TO_TCHAR(Expr), ANSI_TO_TCHAR(File), Line);
	if (GLog)
	{
		GLog->Serialize(*Header, ELogVerbosity::Error, LogOutputDevice.GetCategoryName());
		if (Message && *Message)
		{
			GLog->Serialize(Message, ELogVerbosity::Error, LogOutputDevice.GetCategoryName());
		}
	}
	// The result is false in every case, so the call can stand as the value of the failed
	// condition.
	return false;
}

bool FDebug::IsAssertInProgress()
{
	return GAssertInProgress.load();
}
