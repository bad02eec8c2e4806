/*
 * Brings up and takes down what each stream test runs on: a private library installation, the
 * shader types, an RHI and the loaded link. The log is cleared last, so tests see only their own
 * lines.
 */
#include "StreamTestFixture.h"

#include "CoreGlobals.h"
#include "PivoraLink.h"
#include "PivoraStatus.h"
#include "ShaderCompiler.h"
#include "ShaderCore.h"
#include "TestSupport/EngineText.h"

namespace PivoraTest
{
	void FStreamTest::SetUp()
	{
		SetCurrentThreadAsGameThread();
		Installation = std::make_unique<FLibraryInstallation>(Temp.Path());
		Installation->Use();
		AddShaderSourceDirectoryMapping(TEXT("/TolvaneUEPivora"), EnginePath(PIVORA_PLUGIN_SHADERS));
		InitializeShaderTypes();
		// Drops any library still loaded, so that load() starts afresh after Installation->Use().
		PivoraLink::instance().unload();
		ASSERT_TRUE(PivoraLink::instance().load()) << Log.Dump();
		UseRHI(TEXT("-d3d11"));
		FPivoraStatus::Get().SetOutputStatus(TEXT("Initialising stream"), FPivoraStatus::Orange);
		Log.Clear();
	}

	void FStreamTest::TearDown()
	{
		// Steering ends while the library is still loaded; the unload comes last.
		Steering.reset();
		RHI.reset();
		PivoraLink::instance().unload();
	}

	void FStreamTest::UseRHI(const TCHAR* Switch)
	{
		// Destroys the old RHI first; assignment alone would construct the new one while the old
		// still lived.
		RHI.reset();
		RHI = std::make_unique<FScopedRHI>(Switch);
	}

	void FStreamTest::Steer(const FPivoraSteerHandlers& Handlers)
	{
		Steering.reset();
		Steering = std::make_unique<FScopedSteer>(Installation->Machine.HostPath("C:\\Server\\bin\\vantrixpivora.dll"),
		                                          Handlers);
	}

	std::vector<std::string> FStreamTest::PivoraLines(ELogVerbosity::Type Verbosity) const
	{
		return Log.Texts("LogPivora", Verbosity);
	}

	std::vector<std::string> FStreamTest::Calls(const std::string& Prefix) const
	{
		return RecordedCalls(Installation->Record(), Prefix);
	}
} // namespace PivoraTest
