// A game thread, the plugin's shader folder, an RHI chosen per test and the recording library double,
// loaded through the link and steerable, for the tests of streams, the stream pool and the monitor.

#pragma once

#include "CoreMinimal.h"
#include "LibraryDoubleSteering.h"
#include "RHITestSupport.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace PivoraTest
{
	class FStreamTest : public ::testing::Test
	{
	protected:
		void SetUp() override;
		void TearDown() override;

		// Restarts the RHI under another switch ("-d3d11", "-d3d12", "-vulkan").
		void UseRHI(const TCHAR* Switch);
		// Hands the double these handlers until the test ends.
		void Steer(const FPivoraSteerHandlers& Handlers);

		// The texts of LogPivora's lines of one verbosity.
		std::vector<std::string> PivoraLines(ELogVerbosity::Type Verbosity) const;
		// The double's record of calls, starting with Prefix.
		std::vector<std::string> Calls(const std::string& Prefix) const;

		FTempDirectory Temp;
		std::unique_ptr<FLibraryInstallation> Installation;
		std::unique_ptr<FScopedRHI> RHI;
		std::unique_ptr<FScopedSteer> Steering;
		FLogCapture Log;
	};
} // namespace PivoraTest
