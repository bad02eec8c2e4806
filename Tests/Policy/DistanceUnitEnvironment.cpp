// The engine of the distance unit test: the policy tests' engine whose editor shows distances in
// millimetres.

#include "PolicyTestSupport.h"

namespace
{
	PivoraTest::FTestEngineOptions MillimetreEngine()
	{
		PivoraTest::FTestEngineOptions Options = PivoraTest::PolicyEngineOptions();
		Options.EditorIni = "[/Script/UnrealEd.EditorProjectAppearanceSettings]\nDistanceUnits=Millimeters\n";
		return Options;
	}

	::testing::Environment* const Environment =
	    ::testing::AddGlobalTestEnvironment(new PivoraTest::FTestEngineEnvironment(MillimetreEngine()));
} // namespace
