// A scene starting while no library is loaded gets the default schema and no library call. This runs
// without an engine, so that unloading the library cannot race any engine thread that uses it.

#include "PivoraSceneSelector.h"

#include "PivoraLink.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TestEngine.h"

#include <gtest/gtest.h>

using namespace PivoraTest;

namespace
{
	class FProbeSelector : public FPivoraSceneSelector
	{
	public:
		virtual void ApplyScene(UWorld* World, uint32 SceneId) override {}
		virtual bool OnSchemaLoaded(UWorld* World, const PvSchema& Schema) override
		{
			++Calls;
			return true;
		}
		int Calls = 0;
	};
} // namespace

TEST(LoadSchemaWithoutLibrary, UsesTheDefaultSchemaWithoutCallingTheLibrary)
{
	FTempDirectory Temp;
	FTempProject Project(Temp.Path() / "project");
	FTempMachine EmptyMachine(Temp.Path() / "machine");
	UseProject(Project);
	UseMachine(EmptyMachine);
	FLogCapture Log;
	PivoraLink::instance().unload();
	ASSERT_FALSE(PivoraLink::instance().load());
	Log.Clear();

	FProbeSelector Probe;
	Probe.LoadSchema(nullptr);

	EXPECT_EQ(Probe.Calls, 0);
	ASSERT_EQ(Probe.Schema().scenes.nScenes, 1u);
	EXPECT_STREQ(Probe.Schema().scenes.scenes[0].name, "Default");
	EXPECT_EQ(Log.Lines("LogPivora"),
	          (std::vector<FCapturedLine>{
	              {"LogPivora", ELogVerbosity::Error, "Unable to load schema - Pivora library unavailable"}}));
}
