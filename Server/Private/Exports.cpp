// The 21 functions the library exports. Each takes the one state lock, works on the run's FServer
// and delivers its log lines after letting the lock go, since a host's log callback may call
// pv_logToVantrix.

#include "PivoraRecords.h"
#include "Server.h"
#include "ServerErrors.h"
#include "ServerLog.h"

#include <mutex>
#include <thread>
#include <type_traits>

#define PV_EXPORT extern "C" __attribute__((visibility("default")))

using namespace VantrixServer;

namespace
{
	// Plain static storage only: the run's state lives on the heap from pv_initialise to pv_shutdown.
	std::mutex GStateLock;
	FServer* GServer = nullptr;
	uint64_t GRun = 0; // counts runs, so a wait can tell that shutdown happened meanwhile

	static_assert(std::is_trivially_destructible_v<std::mutex>);

	constexpr PvError NotInitialised = static_cast<PvError>(static_cast<int32_t>(EServerError::NotInitialised));
	constexpr PvError Internal = static_cast<PvError>(static_cast<int32_t>(EServerError::Internal));

	// Runs Work on the state under the lock; answers Fallback without a run.
	template <typename TResult, typename TWork> TResult WithServer(TResult Fallback, TWork&& Work)
	{
		FLogBatch Log;
		TResult Result = Fallback;
		{
			std::lock_guard<std::mutex> Lock(GStateLock);
			if (GServer)
			{
				try
				{
					Result = Work(*GServer, Log);
				}
				catch (...)
				{
					Result = Internal;
				}
			}
		}
		Log.Flush();
		return Result;
	}

	template <typename TWork> void WithServerVoid(TWork&& Work)
	{
		FLogBatch Log;
		{
			std::lock_guard<std::mutex> Lock(GStateLock);
			if (GServer)
			{
				try
				{
					Work(*GServer, Log);
				}
				catch (...)
				{
				}
			}
		}
		Log.Flush();
	}
} // namespace

PV_EXPORT PvError pv_initialise(int32_t Major, int32_t Minor)
{
	FLogBatch Log;
	PvError Result = PvError::Success;
	{
		std::lock_guard<std::mutex> Lock(GStateLock);
		if (GServer)
		{
			Result = GServer->SpeaksVersion(Major, Minor) ? PvError::Success : PvError::IncompatibleVersion;
			Log.Verbose("pv_initialise: already initialised");
		}
		else
		{
			try
			{
				GServer = FServer::Start(Major, Minor, Log, Result);
			}
			catch (...)
			{
				Result = Internal;
			}
			++GRun;
		}
	}
	Log.Flush();
	return Result;
}

PV_EXPORT void pv_shutdown()
{
	FLogBatch Log;
	{
		std::lock_guard<std::mutex> Lock(GStateLock);
		if (GServer)
		{
			try
			{
				GServer->Finish(Log);
			}
			catch (...)
			{
			}
			delete GServer;
			GServer = nullptr;
			++GRun;
		}
	}
	Log.Flush();
}

PV_EXPORT void pv_registerLoggingFunc(PvLogCallback Callback)
{
	LogCallbacks::Register(ELogKind::Info, Callback);
}
PV_EXPORT void pv_registerErrorLoggingFunc(PvLogCallback Callback)
{
	LogCallbacks::Register(ELogKind::Error, Callback);
}
PV_EXPORT void pv_registerVerboseLoggingFunc(PvLogCallback Callback)
{
	LogCallbacks::Register(ELogKind::Verbose, Callback);
}
PV_EXPORT void pv_unregisterLoggingFunc(PvLogCallback Callback)
{
	LogCallbacks::Unregister(ELogKind::Info, Callback);
}
PV_EXPORT void pv_unregisterErrorLoggingFunc(PvLogCallback Callback)
{
	LogCallbacks::Unregister(ELogKind::Error, Callback);
}
PV_EXPORT void pv_unregisterVerboseLoggingFunc(PvLogCallback Callback)
{
	LogCallbacks::Unregister(ELogKind::Verbose, Callback);
}

PV_EXPORT PvError pv_setSchema(const PvSchema* Schema)
{
	return WithServer(NotInitialised, [&](FServer& Server, FLogBatch& Log) { return Server.SetSchema(Schema, Log); });
}

PV_EXPORT PvError pv_saveSchema(const char* ProjectPath, const PvSchema* Schema)
{
	return WithServer(NotInitialised,
	                  [&](FServer& Server, FLogBatch& Log) { return Server.SaveSchema(ProjectPath, Schema, Log); });
}

PV_EXPORT PvError pv_loadSchema(const char* ProjectPath, PvSchema* Buffer, uint32_t* Size)
{
	return WithServer(NotInitialised, [&](FServer& Server, FLogBatch& Log)
	                  { return Server.LoadSchema(ProjectPath, Buffer, Size, Log); });
}

PV_EXPORT PvError pv_getStreams(PvStreamList* Buffer, uint32_t* Size)
{
	return WithServer(NotInitialised, [&](FServer& Server, FLogBatch&) { return Server.GetStreams(Buffer, Size); });
}

PV_EXPORT PvError pv_sendFrame(uint64_t StreamHandle, int32_t FrameType, const PvFrameTexture* Texture,
                               const PvCameraResponse* Camera)
{
	return WithServer(NotInitialised, [&](FServer& Server, FLogBatch& Log)
	                  { return Server.SendFrame(StreamHandle, FrameType, Texture, Camera, Log); });
}

PV_EXPORT void pv_setFollower(int32_t bFollower)
{
	WithServerVoid([&](FServer& Server, FLogBatch&) { Server.SetFollower(bFollower); });
}

PV_EXPORT void pv_beginFollowerFrame(double TrackedTime)
{
	WithServerVoid([&](FServer& Server, FLogBatch&) { Server.BeginFollowerFrame(TrackedTime); });
}

PV_EXPORT PvError pv_awaitFrameData(int32_t TimeoutMs, PvFrameInfo* Frame)
{
	if (!Frame)
	{
		return ToPvError(EServerError::InvalidArgument);
	}
	const FClock::time_point Entered = FClock::now();
	FAwaitPlan Plan;
	uint64_t Run = 0;
	{
		std::lock_guard<std::mutex> Lock(GStateLock);
		if (!GServer)
		{
			return NotInitialised;
		}
		Plan = GServer->PlanAwait(TimeoutMs);
		Run = GRun;
	}
	std::this_thread::sleep_until(Plan.WakeAt);
	FLogBatch Log;
	PvError Result = NotInitialised;
	{
		std::lock_guard<std::mutex> Lock(GStateLock);
		if (GServer && GRun == Run)
		{
			const double Waited = std::chrono::duration<double>(FClock::now() - Entered).count();
			try
			{
				const uintptr_t CallerStack = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
				Result = GServer->FinishAwait(Plan, Frame, Waited, CallerStack, Log);
			}
			catch (...)
			{
				Result = Internal;
			}
		}
	}
	Log.Flush();
	return Result;
}

PV_EXPORT PvError pv_getFrameParameters(uint64_t SceneKey, float* Values, uint64_t ByteSize)
{
	return WithServer(NotInitialised, [&](FServer& Server, FLogBatch& Log)
	                  { return Server.GetFrameParameters(SceneKey, Values, ByteSize, Log); });
}

PV_EXPORT PvError pv_getFrameCamera(uint64_t StreamHandle, PvCameraInfo* Camera)
{
	return WithServer(NotInitialised,
	                  [&](FServer& Server, FLogBatch&) { return Server.GetFrameCamera(StreamHandle, Camera); });
}

PV_EXPORT void pv_logToVantrix(const char* Text)
{
	WithServerVoid([&](FServer& Server, FLogBatch&) { Server.LogToVantrix(Text); });
}

PV_EXPORT void pv_sendProfilingData(const PvProfilingEntry* Entries, int32_t Count)
{
	WithServerVoid([&](FServer& Server, FLogBatch&) { Server.SendProfilingData(Entries, Count); });
}

PV_EXPORT void pv_setNewStatusMessage(const char* Text)
{
	WithServerVoid([&](FServer& Server, FLogBatch&) { Server.SetNewStatusMessage(Text); });
}

static_assert(std::is_same_v<decltype(pv_initialise), PvFunction::Initialise>);
static_assert(std::is_same_v<decltype(pv_shutdown), PvFunction::Shutdown>);
static_assert(std::is_same_v<decltype(pv_registerLoggingFunc), PvFunction::RegisterLogging>);
static_assert(std::is_same_v<decltype(pv_registerErrorLoggingFunc), PvFunction::RegisterLogging>);
static_assert(std::is_same_v<decltype(pv_registerVerboseLoggingFunc), PvFunction::RegisterLogging>);
static_assert(std::is_same_v<decltype(pv_unregisterLoggingFunc), PvFunction::UnregisterLogging>);
static_assert(std::is_same_v<decltype(pv_unregisterErrorLoggingFunc), PvFunction::UnregisterLogging>);
static_assert(std::is_same_v<decltype(pv_unregisterVerboseLoggingFunc), PvFunction::UnregisterLogging>);
static_assert(std::is_same_v<decltype(pv_setSchema), PvFunction::SetSchema>);
static_assert(std::is_same_v<decltype(pv_saveSchema), PvFunction::SaveSchema>);
static_assert(std::is_same_v<decltype(pv_loadSchema), PvFunction::LoadSchema>);
static_assert(std::is_same_v<decltype(pv_getStreams), PvFunction::GetStreams>);
static_assert(std::is_same_v<decltype(pv_sendFrame), PvFunction::SendFrame>);
static_assert(std::is_same_v<decltype(pv_setFollower), PvFunction::SetFollower>);
static_assert(std::is_same_v<decltype(pv_beginFollowerFrame), PvFunction::BeginFollowerFrame>);
static_assert(std::is_same_v<decltype(pv_awaitFrameData), PvFunction::AwaitFrameData>);
static_assert(std::is_same_v<decltype(pv_getFrameParameters), PvFunction::GetFrameParameters>);
static_assert(std::is_same_v<decltype(pv_getFrameCamera), PvFunction::GetFrameCamera>);
static_assert(std::is_same_v<decltype(pv_logToVantrix), PvFunction::LogToVantrix>);
static_assert(std::is_same_v<decltype(pv_sendProfilingData), PvFunction::SendProfilingData>);
static_assert(std::is_same_v<decltype(pv_setNewStatusMessage), PvFunction::SetNewStatusMessage>);
