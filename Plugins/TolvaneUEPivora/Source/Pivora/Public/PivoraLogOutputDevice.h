// Forwards every line of the engine log to the streaming library, which passes it to the server's log
// of this render node. The device adds itself to the engine's global log when it is made and removes
// itself when it goes; it forwards nothing while the library is not available. It does not declare
// itself usable from any thread, so the global log hands it lines on the game thread only.

#pragma once

#include "CoreMinimal.h"
#include "Misc/OutputDevice.h"

class PIVORA_API FPivoraLogOutputDevice : public FOutputDevice
{
public:
	FPivoraLogOutputDevice();
	virtual ~FPivoraLogOutputDevice() override;

	using FOutputDevice::Serialize;
	virtual void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override;
};
