/*
 * Wraps process-level services: environment variables, core count, console output and exit.
 * Unforced exits go through RequestEngineExit and merely set its flag, while forced ones end the
 * process at once.
 */
#include "HAL/PlatformMisc.h"

#include "Containers/StringConv.h"
#include "CoreGlobals.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

FString FPlatformMisc::GetEnvironmentVariable(const TCHAR* VariableName)
{
	const char* Value = std::getenv(TCHAR_TO_UTF8(VariableName));
	return Value ? FString(UTF8_TO_TCHAR(Value)) : FString();
}

void FPlatformMisc::SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value)
{
	// A null or empty value removes the variable.
	if (Value && *Value)
	{
		::setenv(TCHAR_TO_UTF8(VariableName), TCHAR_TO_UTF8(Value), 1);
	}
	else
	{
		::unsetenv(TCHAR_TO_UTF8(VariableName));
	}
}

int32 FPlatformMisc::NumberOfCores()
{
	const unsigned Count = std::thread::hardware_concurrency();
	// hardware_concurrency may return 0 when the count is unknown.
	return Count > 0 ? static_cast<int32>(Count) : 1;
}

int32 FPlatformMisc::NumberOfCoresIncludingHyperthreads()
{
	return NumberOfCores();
}

void FPlatformMisc::LocalPrint(const TCHAR* Str)
{
	const FTCHARToUTF8 Utf8(Str);
	std::fwrite(Utf8.Get(), 1, static_cast<size_t>(Utf8.Length()), stdout);
	std::fflush(stdout);
}

void FPlatformMisc::RequestExit(bool Force)
{
	if (Force)
	{
		// _Exit skips static destructors and atexit handlers.
		std::_Exit(1);
	}
	RequestEngineExit(TEXT("FPlatformMisc::RequestExit"));
}

namespace
{
	std::atomic<uint8> GRequestedExitStatus{0};
}

void FPlatformMisc::RequestExitWithStatus(bool Force, uint8 ReturnCode)
{
	uint8 Current = GRequestedExitStatus.load();
	// Keeps the highest status requested: 3 followed by 1 stays 3. A failed exchange reloads
	// Current, so the comparison is repeated against the newest value.
	while (ReturnCode > Current && !GRequestedExitStatus.compare_exchange_weak(Current, ReturnCode))
	{
	}
	if (Force)
	{
		// Uses the recorded maximum, which may exceed this call's ReturnCode.
		std::_Exit(GRequestedExitStatus.load());
	}
	RequestEngineExit(FString::Printf(TEXT("FPlatformMisc::RequestExitWithStatus %u"), uint32(ReturnCode)));
}

uint8 FPlatformMisc::GetRequestedExitStatus()
{
	return GRequestedExitStatus.load();
}
