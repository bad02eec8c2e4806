// The shader compiling manager's jobs: counted while they are queued or run, readable from any thread.

#include "ShaderCompiler.h"

#include "HAL/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace PivoraTest
{
	namespace
	{
		/** A job that says it has started and then waits until the test lets it finish. */
		class FLatchedJob : public FShaderCommonCompileJob
		{
		public:
			FLatchedJob(FEvent& InStarted, FEvent& InRelease) : Started(InStarted), Release(InRelease) {}

			void Execute() override
			{
				Started.Trigger();
				Release.Wait();
				bSucceeded = true;
			}

		private:
			FEvent& Started;
			FEvent& Release;
		};
	} // namespace

	TEST(ShaderCompilingManager, ReportsTheJobsRemainingWhileTheyRun)
	{
		FShaderCompilingManager Manager(1);
		FEvent Started(true);
		FEvent Release(true);
		TArray<FShaderCommonCompileJobPtr> Jobs;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			Jobs.Add(MakeShared<FLatchedJob, ESPMode::ThreadSafe>(Started, Release));
		}
		EXPECT_FALSE(Manager.IsCompiling());
		EXPECT_EQ(Manager.GetNumRemainingJobs(), 0);

		// A monitor thread reads the counts while the jobs run, as the plugin's does.
		std::atomic<bool> bMonitorStop{false};
		std::atomic<int32> Reads{0};
		std::thread Monitor(
		    [&]
		    {
			    while (!bMonitorStop)
			    {
				    Reads += Manager.IsCompiling() ? Manager.GetNumRemainingJobs() : 0;
				    std::this_thread::yield();
			    }
		    });

		Manager.AddJobs(Jobs);
		Started.Wait();
		EXPECT_TRUE(Manager.IsCompiling());
		EXPECT_EQ(Manager.GetNumRemainingJobs(), 3);

		Release.Trigger();
		Manager.FinishAllCompilation();
		bMonitorStop = true;
		Monitor.join();

		EXPECT_FALSE(Manager.IsCompiling());
		EXPECT_EQ(Manager.GetNumRemainingJobs(), 0);
		for (const FShaderCommonCompileJobPtr& Job : Jobs)
		{
			EXPECT_TRUE(Job->bFinalized && Job->bSucceeded);
		}
	}

} // namespace PivoraTest
