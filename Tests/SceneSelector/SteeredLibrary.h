// Steering the steerable library double that the running test engine loaded as its streaming
// library: the test decides what the schema, frame and parameter functions answer while the object
// lives.

#pragma once

#include "SteerableLibrary.h"

namespace PivoraTest
{
	class FScopedSteer
	{
	public:
		explicit FScopedSteer(const FPivoraSteerHandlers& Handlers);
		// Clears the handlers again.
		~FScopedSteer();
		FScopedSteer(const FScopedSteer&) = delete;
		FScopedSteer& operator=(const FScopedSteer&) = delete;
	};
} // namespace PivoraTest
