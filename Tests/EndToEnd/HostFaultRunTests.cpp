// The demo node on Direct3D 12 when the device cannot make a stream's shared objects: the fence, the render target
// or its name fail on request (PIVORA_D3D12_FAIL). No stream can be set up, so every policy is left without one: the
// run goes on, the log and the on-screen status say why, and the library counts every frame it served as never sent.

#include "DemoRun.h"

#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

using namespace PivoraTest;

namespace
{
	struct FTargetFailureCase
	{
		const char* FailingCall;
		const char* Logged;
		const char* Status;
	};

	void PrintTo(const FTargetFailureCase& Case, std::ostream* Stream)
	{
		*Stream << Case.FailingCall;
	}

	class HostFaultRunTest : public ::testing::TestWithParam<FTargetFailureCase>
	{
	};

	TEST_P(HostFaultRunTest, AStreamWhoseTargetCannotBeMadeIsNeverSentAndTheStatusSaysWhy)
	{
		const FTargetFailureCase& Case = GetParam();
		FTempDirectory Temp;
		const FTempMachine Machine(Temp.Path() / "machine");
		InstallStandInLibrary(Machine);
		const std::filesystem::path Output = Temp.Path() / "output";
		const std::filesystem::path Screen = Temp.Path() / "viewport.txt";
		const FProcessResult Run = RunProcess(PivoraHostProgram(),
		                                      {(DemoDir() / "PivoraDemo.uproject").string(), "-game", "-d3d12",
		                                       "-frames=6", "-machine=" + Machine.Root().string(),
		                                       "-dc_cfg=" + (DemoDir() / "Config/nDisplay/pivora.json").string(),
		                                       "-ViewportText=" + Screen.string()},
		                                      {{"PIVORA_D3D12_FAIL", Case.FailingCall},
		                                       {"PIVORA_SHOW", PIVORA_STREAMS_SHOW},
		                                       {"PIVORA_NODE", "clean"},
		                                       {"PIVORA_OUTPUT", Output.string()},
		                                       {"PIVORA_STORE", (Temp.Path() / "store").string()}});

		// A failed stream is no reason to stop the engine.
		ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
		EXPECT_EQ(CountOf(Run.Output, "LogPivora: Created stream"), 0u) << Run.Output;
		for (const char* Stream : {"main", "wide_left", "wide_right"})
		{
			SCOPED_TRACE(Stream);
			// Each policy's discovery tries every stream that is not set up yet, so each stream fails once a policy.
			EXPECT_EQ(CountOf(Run.Output, std::string("LogPivora: Discovered new stream ") + Stream + " at "), 3u)
			    << Run.Output;
			EXPECT_EQ(CountOf(Run.Output, std::string("LogPivoraPolicy: Error: Policy '") + Stream +
			                                  "' created for unknown stream\n"),
			          1u)
			    << Run.Output;
		}
		EXPECT_EQ(CountOf(Run.Output, std::string("LogD3D12RHI: Warning: ") + Case.FailingCall + " fails on request"),
		          9u)
		    << Run.Output;
		EXPECT_EQ(CountOf(Run.Output, std::string("LogPivora: Error: ") + Case.Logged + "\n"), 9u) << Run.Output;
		EXPECT_NE(ReadTextFile(Screen).find(std::string("\"") + Case.Status + "\" red\n"), std::string::npos)
		    << ReadTextFile(Screen);

		const FNodeSummary Summary(Output);
		ASSERT_EQ(Summary.Error(), "");
		EXPECT_EQ(Summary.Number("framesServed"), 6);
		for (const char* Stream : {"main", "wide_left", "wide_right"})
		{
			SCOPED_TRACE(Stream);
			EXPECT_EQ(Summary.StreamNumber(Stream, "served"), 6);
			EXPECT_EQ(Summary.StreamNumber(Stream, "received"), 0);
			EXPECT_EQ(Summary.StreamNumber(Stream, "dropped"), 6);
		}
	}

	INSTANTIATE_TEST_SUITE_P(FailingCalls, HostFaultRunTest,
	                         ::testing::Values(FTargetFailureCase{"CreateFence", "Failed to create DX12 fence.",
	                                                              "Error: Failed create a DX12 fence."},
	                                           FTargetFailureCase{"CreateCommittedResource",
	                                                              "Failed to create DX12 render target.",
	                                                              "Error: Failed create a DX12 render target."},
	                                           FTargetFailureCase{"SetName", "Failed to create DX12 render target.",
	                                                              "Error: Failed create a DX12 render target."}),
	                         [](const ::testing::TestParamInfo<FTargetFailureCase>& Info)
	                         { return std::string(Info.param.FailingCall); });
} // namespace
