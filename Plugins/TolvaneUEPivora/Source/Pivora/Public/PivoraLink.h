// The process-wide binding of the streaming library vantrixpivora.dll: finds the library, loads it,
// binds its 21 exports to the function pointers below and registers the library's log callbacks.
// Every call into the library, from either plugin module, goes through these pointers; they are
// written only by load(), before any other thread uses them, and read without locking.

#pragma once

#include "CoreMinimal.h"
#include "PivoraRecords.h"

class PIVORA_API PivoraLink
{
public:
	// The single link, created (and loaded once) on the first call from any thread.
	static PivoraLink& instance();

	// True when the library is loaded and all of its functions are bound.
	static bool isAvailable();

	// Finds, loads and binds the library. A ready link answers true at once without doing anything.
	bool load();

	// Calls pv_shutdown and frees the library when one is loaded; always true. The function pointers
	// and the bound flag are kept, so isAvailable() is false only because the library handle is gone.
	bool unload();

	~PivoraLink();

	PvFunction::RegisterLogging* registerLoggingFunc;
	PvFunction::RegisterLogging* registerErrorLoggingFunc;
	PvFunction::RegisterLogging* registerVerboseLoggingFunc;
	PvFunction::UnregisterLogging* unregisterLoggingFunc;
	PvFunction::UnregisterLogging* unregisterErrorLoggingFunc;
	PvFunction::UnregisterLogging* unregisterVerboseLoggingFunc;
	PvFunction::Initialise* initialise;
	PvFunction::SetSchema* setSchema;
	PvFunction::SaveSchema* saveSchema;
	PvFunction::LoadSchema* loadSchema;
	PvFunction::Shutdown* shutdown;
	PvFunction::GetStreams* getStreams;
	PvFunction::SendFrame* sendFrame;
	PvFunction::SetFollower* setFollower;
	PvFunction::BeginFollowerFrame* beginFollowerFrame;
	PvFunction::AwaitFrameData* awaitFrameData;
	PvFunction::GetFrameParameters* getFrameParameters;
	PvFunction::GetFrameCamera* getFrameCamera;
	PvFunction::LogToVantrix* logToVantrix;
	PvFunction::SendProfilingData* sendProfilingData;
	PvFunction::SetNewStatusMessage* setNewStatusMessage;

private:
	PivoraLink();
	PivoraLink(const PivoraLink&) = delete;
	PivoraLink& operator=(const PivoraLink&) = delete;

	void ClearFunctions();

	bool m_loaded;
	void* m_dll;
};
