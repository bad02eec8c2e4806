// Stands in for the engine's FOutputDevice: the interface every log sink implements, with the engine's defaults (not
// usable from any thread, nothing to flush) and the Log/Logf helpers.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"
#include "Misc/PrintfFormatter.h"
#include "UObject/NameTypes.h"

namespace ELogTimes
{
	enum Type
	{
		None,
		UTC,
		SinceGStartTime,
		Local
	};
}

class CORE_API FOutputDevice
{
public:
	FOutputDevice() = default;
	FOutputDevice(const FOutputDevice&) = default;
	FOutputDevice& operator=(const FOutputDevice&) = default;
	virtual ~FOutputDevice();

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) = 0;
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category, const double Time);
	virtual void Flush() {}
	/** Closes the device; no line arrives after this. */
	virtual void TearDown() {}
	virtual bool IsMemoryOnly() const { return false; }
	/** True if the device may receive lines on any thread; otherwise the redirector hands it lines on the game thread
	 * only. */
	virtual bool CanBeUsedOnAnyThread() const { return false; }

	void SetSuppressEventTag(bool bInSuppressEventTag) { bSuppressEventTag = bInSuppressEventTag; }
	bool GetSuppressEventTag() const { return bSuppressEventTag; }
	void SetAutoEmitLineTerminator(bool bInAutoEmitLineTerminator)
	{
		bAutoEmitLineTerminator = bInAutoEmitLineTerminator;
	}
	bool GetAutoEmitLineTerminator() const { return bAutoEmitLineTerminator; }

	void Log(const TCHAR* S);
	void Log(ELogVerbosity::Type Verbosity, const TCHAR* S);
	void Log(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Str);
	void Log(const FString& S) { Log(*S); }
	void Log(ELogVerbosity::Type Verbosity, const FString& S) { Log(Verbosity, *S); }
	void Log(const FName& Category, ELogVerbosity::Type Verbosity, const FString& S) { Log(Category, Verbosity, *S); }

	template <typename... ArgTypes> void Logf(const TCHAR* Fmt, const ArgTypes&... Args)
	{
		Log(HostPrintf::FormatArgs(Fmt, Args...).c_str());
	}

	template <typename... ArgTypes> void Logf(ELogVerbosity::Type Verbosity, const TCHAR* Fmt, const ArgTypes&... Args)
	{
		Log(Verbosity, HostPrintf::FormatArgs(Fmt, Args...).c_str());
	}

	template <typename... ArgTypes>
	void CategorizedLogf(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Fmt,
	                     const ArgTypes&... Args)
	{
		Log(Category, Verbosity, HostPrintf::FormatArgs(Fmt, Args...).c_str());
	}

protected:
	bool bSuppressEventTag = false;
	bool bAutoEmitLineTerminator = true;
};

struct CORE_API FOutputDeviceHelper
{
	/** The engine's line layout: "Category: Verbosity: text", "Category: text" for Log, without the category part when
	 * the category is None. */
	static FString FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message = nullptr,
	                             ELogTimes::Type LogTime = ELogTimes::None, const double Time = -1.0);
};
