// The monitor thread against the host's shader compiling manager: the remaining jobs once a second
// while it compiles, the empty message once it stops and when the thread ends.

#include "PivoraMonitor.h"
#include "StreamTestFixture.h"

#include "HAL/PlatformProcess.h"
#include "HAL/RunnableThread.h"
#include "ShaderCompiler.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace PivoraTest
{
	namespace
	{
		// A compile job that runs until the test releases it, so the manager reports one job remaining.
		class FHeldJob : public FShaderCommonCompileJob
		{
		public:
			void Execute() override
			{
				std::unique_lock<std::mutex> Lock(Mutex);
				Released.wait(Lock, [this] { return bReleased; });
				bSucceeded = true;
			}

			void Release()
			{
				std::lock_guard<std::mutex> Lock(Mutex);
				bReleased = true;
				Released.notify_all();
			}

		private:
			std::mutex Mutex;
			std::condition_variable Released;
			bool bReleased = false;
		};

		class FMonitorTest : public FStreamTest
		{
		protected:
			// Waits (without a limit: the test harness ends a run that hangs) until the double
			// recorded a status message with this text.
			void WaitForStatusMessage(const std::string& Text) const
			{
				const std::string Call = "pv_setNewStatusMessage " + Text;
				for (;;)
				{
					const std::vector<std::string> Messages = Calls("pv_setNewStatusMessage");
					if (std::find(Messages.begin(), Messages.end(), Call) != Messages.end())
					{
						return;
					}
					FPlatformProcess::Sleep(0.05f);
				}
			}
		};
	} // namespace

	TEST_F(FMonitorTest, ReportsTheRemainingShaderJobsAndClearsTheMessage)
	{
		ASSERT_NE(GShaderCompilingManager, nullptr);
		GShaderCompilingManager->FinishAllCompilation();
		const TSharedRef<FHeldJob, ESPMode::ThreadSafe> Job = MakeShared<FHeldJob, ESPMode::ThreadSafe>();
		GShaderCompilingManager->AddJobs({Job});

		FPivoraMonitorRunnable& Monitor = FPivoraMonitorRunnable::Get();
		Monitor.bStopRequested = false;
		Monitor.bStatusCleared = false;
		Monitor.Thread = FRunnableThread::Create(&Monitor, TEXT("PivoraMonitor"));
		WaitForStatusMessage("Compiling 1 Shaders");
		Job->Release();
		GShaderCompilingManager->FinishCompilation(*Job);
		WaitForStatusMessage("");
		delete Monitor.Thread;
		Monitor.Thread = nullptr;

		const std::vector<std::string> Messages = Calls("pv_setNewStatusMessage");
		ASSERT_GE(Messages.size(), 3u);
		// Once compilation is over: one empty message, then nothing until the thread ends with another.
		const std::vector<std::string> Tail(Messages.end() - 2, Messages.end());
		EXPECT_EQ(Tail, (std::vector<std::string>{"pv_setNewStatusMessage ", "pv_setNewStatusMessage "}));
		for (size_t Index = 0; Index + 2 < Messages.size(); ++Index)
		{
			EXPECT_EQ(Messages[Index], "pv_setNewStatusMessage Compiling 1 Shaders");
		}
	}
} // namespace PivoraTest
