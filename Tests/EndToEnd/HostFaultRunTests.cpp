// The demo node when the device cannot make a stream's render target: on Direct3D 12 the fence, the render target or
// its name fail on request (PIVORA_D3D12_FAIL), and on either Direct3D a stream the server asks for is larger than any
// texture the device makes. A stream whose target cannot be made is never set up, so its policy is left without
// one: the run goes on, the log and the on-screen status say why, and the library counts every frame it served that
// stream as never sent, while the streams that could be set up get every frame.

#include "DemoRun.h"

#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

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

	struct FNodeRun
	{
		FProcessResult Process;
		std::string Screen;
	};

	/** Six frames of the demo node on Rhi, playing Show with the environment's More. */
	FNodeRun RunNode(const FTempDirectory& Temp, const std::string& Rhi, const std::filesystem::path& Show,
	                 std::vector<std::pair<std::string, std::string>> More)
	{
		const FTempMachine Machine(Temp.Path() / "machine");
		InstallStandInLibrary(Machine);
		const std::filesystem::path Screen = Temp.Path() / "viewport.txt";
		More.insert(More.end(), {{"PIVORA_SHOW", Show.string()},
		                         {"PIVORA_NODE", "clean"},
		                         {"PIVORA_OUTPUT", (Temp.Path() / "output").string()},
		                         {"PIVORA_STORE", (Temp.Path() / "store").string()}});
		FNodeRun Run;
		Run.Process = RunProcess(PivoraHostProgram(),
		                         {(DemoDir() / "PivoraDemo.uproject").string(), "-game", "-" + Rhi, "-frames=6",
		                          "-machine=" + Machine.Root().string(),
		                          "-dc_cfg=" + (DemoDir() / "Config/nDisplay/pivora.json").string(),
		                          "-ViewportText=" + Screen.string()},
		                         More);
		Run.Screen = ReadTextFile(Screen);
		return Run;
	}

	TEST_P(HostFaultRunTest, AStreamWhoseTargetCannotBeMadeIsNeverSentAndTheStatusSaysWhy)
	{
		const FTargetFailureCase& Case = GetParam();
		FTempDirectory Temp;
		const FNodeRun Node = RunNode(Temp, "d3d12", PIVORA_STREAMS_SHOW, {{"PIVORA_D3D12_FAIL", Case.FailingCall}});
		const FProcessResult& Run = Node.Process;
		const std::filesystem::path Output = Temp.Path() / "output";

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
		EXPECT_NE(Node.Screen.find(std::string("\"") + Case.Status + "\" red\n"), std::string::npos) << Node.Screen;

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

	struct FOversizedCase
	{
		const char* Rhi;
		// What the device says, then what the plugin says.
		const char* Refused;
		const char* Logged;
	};

	void PrintTo(const FOversizedCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Rhi;
	}

	class OversizedStreamRunTest : public ::testing::TestWithParam<FOversizedCase>
	{
	};

	TEST_P(OversizedStreamRunTest, IsRefusedAtSetupWhileTheOtherStreamsGetEveryFrame)
	{
		const FOversizedCase& Case = GetParam();
		FTempDirectory Temp;
		const std::filesystem::path Show = Temp.WriteFile(
		    "show.json", ShowText(PIVORA_STREAMS_SHOW, {{R"("name": "main", "channel": "MainCam", "width": 960)",
		                                                 R"("name": "main", "channel": "MainCam", "width": 20000)"}}));
		const FNodeRun Node = RunNode(Temp, Case.Rhi, Show, {});
		const FProcessResult& Run = Node.Process;

		ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
		for (const std::string& Said :
		     {std::string(Case.Refused), "LogPivora: Error: " + std::string(Case.Logged),
		      std::string("LogPivoraPolicy: Error: Policy 'main' created for unknown stream")})
		{
			EXPECT_EQ(CountOf(Run.Output, Said + "\n"), 1u) << Said << "\n" << Run.Output;
		}
		EXPECT_EQ(CountOf(Run.Output, "LogPivora: Created stream 'main'"), 0u) << Run.Output;
		// The last stream set up decides what the status shows.
		EXPECT_NE(Node.Screen.find("\"Connected to stream\" green\n"), std::string::npos) << Node.Screen;

		const FNodeSummary Summary(Temp.Path() / "output");
		ASSERT_EQ(Summary.Error(), "");
		EXPECT_EQ(Summary.StreamNumber("main", "served"), 6);
		EXPECT_EQ(Summary.StreamNumber("main", "received"), 0);
		EXPECT_EQ(Summary.StreamNumber("main", "dropped"), 6);
		for (const char* Stream : {"wide_left", "wide_right"})
		{
			SCOPED_TRACE(Stream);
			EXPECT_EQ(Summary.StreamNumber(Stream, "received"), 6);
			EXPECT_EQ(Summary.StreamNumber(Stream, "dropped"), 0);
			EXPECT_EQ(Summary.StreamNumber(Stream, "pairingErrors"), 0);
		}
	}

	INSTANTIATE_TEST_SUITE_P(
	    Rhi, OversizedStreamRunTest,
	    ::testing::Values(FOversizedCase{"d3d11", "LogRHI: Error: RHICreateTexture2D: unsupported size 20000x540",
	                                     "Failed to create DX11 render target."},
	                      FOversizedCase{"d3d12",
	                                     "LogD3D12RHI: Error: CreateCommittedResource: unsupported size 20000x540",
	                                     "Failed to create DX12 render target."}),
	    [](const ::testing::TestParamInfo<FOversizedCase>& Info) { return std::string(Info.param.Rhi); });
} // namespace
