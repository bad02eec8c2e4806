// The engine of the policy tests, with the editor's distance display unit left unset (centimetres).

#include "PolicyTestSupport.h"

namespace
{
	::testing::Environment* const Environment =
	    ::testing::AddGlobalTestEnvironment(new PivoraTest::FTestEngineEnvironment(PivoraTest::PolicyEngineOptions()));
} // namespace
