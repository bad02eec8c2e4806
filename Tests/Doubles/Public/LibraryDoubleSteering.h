// Steering the library double (Tests/Doubles/LibraryDouble.cpp) from a test: the double exports
// PivoraSteer, through which the test hands it its own schema, frame, parameter, stream list, frame
// sending and frame camera functions. A function without a handler answers as the double always does
// (see LibraryDouble.cpp); calls are recorded either way.

#pragma once

#include "PivoraRecords.h"

#include <filesystem>

struct FPivoraSteerHandlers
{
	PvFunction::SetSchema* SetSchema = nullptr;
	PvFunction::SaveSchema* SaveSchema = nullptr;
	PvFunction::LoadSchema* LoadSchema = nullptr;
	PvFunction::AwaitFrameData* AwaitFrameData = nullptr;
	PvFunction::GetFrameParameters* GetFrameParameters = nullptr;
	PvFunction::GetStreams* GetStreams = nullptr;
	PvFunction::SendFrame* SendFrame = nullptr;
	PvFunction::GetFrameCamera* GetFrameCamera = nullptr;
};

// Replaces all handlers at once (null clears them).
using FPivoraSteer = void(const FPivoraSteerHandlers* Handlers);

#define PIVORA_STEER_SYMBOL "PivoraSteer"

namespace PivoraTest
{
	// Steers the copy of the double that the process loaded from Library while the object lives;
	// a test failure when that file is not loaded or is no double.
	class FScopedSteer
	{
	public:
		FScopedSteer(const std::filesystem::path& Library, const FPivoraSteerHandlers& Handlers);
		// Clears the handlers again.
		~FScopedSteer();
		FScopedSteer(const FScopedSteer&) = delete;
		FScopedSteer& operator=(const FScopedSteer&) = delete;

	private:
		std::filesystem::path Library;
	};
} // namespace PivoraTest
