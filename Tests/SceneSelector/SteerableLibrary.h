// A double of the streaming library whose schema, frame and parameter functions are handed over to
// the test. The test installs the double where the plugin's loader finds vantrixpivora.dll, then
// reaches the loaded copy through PivoraSteer (exported by the double) and sets the handlers; a
// function without a handler answers as a server without schema or frames would.

#pragma once

#include "PivoraRecords.h"

struct FPivoraSteerHandlers
{
	PvFunction::SetSchema* SetSchema = nullptr;
	PvFunction::SaveSchema* SaveSchema = nullptr;
	PvFunction::LoadSchema* LoadSchema = nullptr;
	PvFunction::AwaitFrameData* AwaitFrameData = nullptr;
	PvFunction::GetFrameParameters* GetFrameParameters = nullptr;
};

// Replaces all handlers at once (null clears them).
using FPivoraSteer = void(const FPivoraSteerHandlers* Handlers);

#define PIVORA_STEER_SYMBOL "PivoraSteer"
