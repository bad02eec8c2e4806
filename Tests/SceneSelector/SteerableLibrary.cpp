// The steerable library double: the 21 library functions, five of them forwarded to the test.

#include "SteerableLibrary.h"

#include <mutex>

// C linkage keeps the names unmangled, so a lookup by plain name such as dlsym finds them, and
// default visibility exports them even from a build that hides its symbols.
#define PIVORA_DOUBLE_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
	std::mutex HandlersMutex;
	FPivoraSteerHandlers Handlers;

	// Hands out a copy, so the lock is gone before a handler runs: a handler may call PivoraSteer
	// without deadlocking on this non-recursive mutex. A call that took its copy before a change
	// still runs the old handler.
	FPivoraSteerHandlers Current()
	{
		std::lock_guard<std::mutex> Lock(HandlersMutex);
		return Handlers;
	}

	constexpr PvError NotAvailable = static_cast<PvError>(1);
} // namespace

PIVORA_DOUBLE_EXPORT void PivoraSteer(const FPivoraSteerHandlers* NewHandlers)
{
	std::lock_guard<std::mutex> Lock(HandlersMutex);
	// The struct is copied, so the caller's may go away after the call; null stores a struct of
	// null pointers, and each forwarding function falls back to its fixed answer.
	Handlers = NewHandlers ? *NewHandlers : FPivoraSteerHandlers();
}

PIVORA_DOUBLE_EXPORT PvError pv_initialise(int32_t Major, int32_t Minor)
{
	// Both numbers must match exactly: 1.23 succeeds, 1.22 and 1.24 do not.
	return Major == 1 && Minor == 23 ? PvError::Success : PvError::IncompatibleVersion;
}

PIVORA_DOUBLE_EXPORT void pv_shutdown() {}
PIVORA_DOUBLE_EXPORT void pv_registerLoggingFunc(PvLogCallback) {}
PIVORA_DOUBLE_EXPORT void pv_registerErrorLoggingFunc(PvLogCallback) {}
PIVORA_DOUBLE_EXPORT void pv_registerVerboseLoggingFunc(PvLogCallback) {}
PIVORA_DOUBLE_EXPORT void pv_unregisterLoggingFunc(PvLogCallback) {}
PIVORA_DOUBLE_EXPORT void pv_unregisterErrorLoggingFunc(PvLogCallback) {}
PIVORA_DOUBLE_EXPORT void pv_unregisterVerboseLoggingFunc(PvLogCallback) {}

PIVORA_DOUBLE_EXPORT PvError pv_setSchema(const PvSchema* Schema)
{
	const FPivoraSteerHandlers Now = Current();
	return Now.SetSchema ? Now.SetSchema(Schema) : PvError::Success;
}

PIVORA_DOUBLE_EXPORT PvError pv_saveSchema(const char* ProjectPath, const PvSchema* Schema)
{
	const FPivoraSteerHandlers Now = Current();
	return Now.SaveSchema ? Now.SaveSchema(ProjectPath, Schema) : PvError::Success;
}

PIVORA_DOUBLE_EXPORT PvError pv_loadSchema(const char* ProjectPath, PvSchema* Buffer, uint32_t* Size)
{
	const FPivoraSteerHandlers Now = Current();
	// Without a handler the call fails and leaves Buffer and Size untouched.
	return Now.LoadSchema ? Now.LoadSchema(ProjectPath, Buffer, Size) : NotAvailable;
}

PIVORA_DOUBLE_EXPORT PvError pv_getStreams(PvStreamList*, uint32_t* Size)
{
	// Success with a size of zero reads as an empty stream list; a null Size is tolerated.
	if (Size)
	{
		*Size = 0;
	}
	return PvError::Success;
}

PIVORA_DOUBLE_EXPORT PvError pv_sendFrame(uint64_t, int32_t, const PvFrameTexture*, const PvCameraResponse*)
{
	return NotAvailable;
}

PIVORA_DOUBLE_EXPORT void pv_setFollower(int32_t) {}
PIVORA_DOUBLE_EXPORT void pv_beginFollowerFrame(double) {}

PIVORA_DOUBLE_EXPORT PvError pv_awaitFrameData(int32_t TimeoutMs, PvFrameInfo* Frame)
{
	const FPivoraSteerHandlers Now = Current();
	// The fallback here is NotRequested rather than NotAvailable, and Frame stays unwritten.
	return Now.AwaitFrameData ? Now.AwaitFrameData(TimeoutMs, Frame) : PvError::NotRequested;
}

PIVORA_DOUBLE_EXPORT PvError pv_getFrameParameters(uint64_t SceneKey, float* Values, uint64_t ByteSize)
{
	const FPivoraSteerHandlers Now = Current();
	return Now.GetFrameParameters ? Now.GetFrameParameters(SceneKey, Values, ByteSize) : NotAvailable;
}

PIVORA_DOUBLE_EXPORT PvError pv_getFrameCamera(uint64_t, PvCameraInfo*)
{
	return NotAvailable;
}

PIVORA_DOUBLE_EXPORT void pv_logToVantrix(const char*) {}
PIVORA_DOUBLE_EXPORT void pv_sendProfilingData(const PvProfilingEntry*, int32_t) {}
PIVORA_DOUBLE_EXPORT void pv_setNewStatusMessage(const char*) {}
