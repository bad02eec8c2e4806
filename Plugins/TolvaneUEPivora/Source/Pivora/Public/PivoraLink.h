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
	// The same answer for this link, without a call, for callers that ask for every log line.
	bool isBound() const { return m_dll != nullptr && m_loaded; }

	// The folder that the text of a devenv.json names under "dllpath", in the platform's path form with a
	// trailing separator; empty when the text is no JSON object with that field.
	static FString ParseOverrideFolder(const FString& Text);

	// Finds, loads and binds the library. A ready link answers true at once without doing anything.
	bool load();

	// Calls pv_shutdown and frees the library when one is loaded; always true. The function pointers
	// and the bound flag are kept, so isAvailable() is false only because the library handle is gone.
	bool unload();

	~PivoraLink();

	PvFunction::RegisterLogging* registerLoggingFunc = nullptr;
	PvFunction::RegisterLogging* registerErrorLoggingFunc = nullptr;
	PvFunction::RegisterLogging* registerVerboseLoggingFunc = nullptr;
	PvFunction::UnregisterLogging* unregisterLoggingFunc = nullptr;
	PvFunction::UnregisterLogging* unregisterErrorLoggingFunc = nullptr;
	PvFunction::UnregisterLogging* unregisterVerboseLoggingFunc = nullptr;
	PvFunction::Initialise* initialise = nullptr;
	PvFunction::SetSchema* setSchema = nullptr;
	PvFunction::SaveSchema* saveSchema = nullptr;
	PvFunction::LoadSchema* loadSchema = nullptr;
	PvFunction::Shutdown* shutdown = nullptr;
	PvFunction::GetStreams* getStreams = nullptr;
	PvFunction::SendFrame* sendFrame = nullptr;
	PvFunction::SetFollower* setFollower = nullptr;
	PvFunction::BeginFollowerFrame* beginFollowerFrame = nullptr;
	PvFunction::AwaitFrameData* awaitFrameData = nullptr;
	PvFunction::GetFrameParameters* getFrameParameters = nullptr;
	PvFunction::GetFrameCamera* getFrameCamera = nullptr;
	PvFunction::LogToVantrix* logToVantrix = nullptr;
	PvFunction::SendProfilingData* sendProfilingData = nullptr;
	PvFunction::SetNewStatusMessage* setNewStatusMessage = nullptr;

private:
	PivoraLink();
	PivoraLink(const PivoraLink&) = delete;
	PivoraLink& operator=(const PivoraLink&) = delete;

	void ClearFunctions();

	bool m_loaded = false;
	void* m_dll = nullptr;
};
