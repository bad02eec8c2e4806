// The factory: which policy types make a policy, the one line it logs, and the list it keeps.

#include "PolicyTestSupport.h"

#include "TestSupport/EngineText.h"

using namespace PivoraTest;

namespace
{
	struct FTypeCase
	{
		const char* Type;
		bool bMakesPolicy;
	};

	TEST_F(FPolicyTest, FactoryMakesPoliciesOfTheTypePivoraInAnyLetterCaseAndLogsOnlyTheInstantiation)
	{
		// The last three cases must be refused: another type, the accepted name with a suffix, and
		// no type at all. A prefix match would let "pivora2" through.
		const FTypeCase Cases[] = {{"pivora", true},  {"PIVORA", true},   {"PiVoRa", true},
		                           {"camera", false}, {"pivora2", false}, {"", false}};
		int32 Made = 0;
		for (const FTypeCase& Case : Cases)
		{
			// Without this, lines of the previous case would still be in the capture and the exact
			// comparison below would fail.
			Log.Clear();
			const TSharedPtr<IDisplayClusterProjectionPolicy> Policy = Factory.Create(
			    FromUtf8(Case.Type), TEXT("D3D11"), TEXT("vp_main"), TMap<FString, FString>{{TEXT("a"), TEXT("b")}});
			EXPECT_EQ(Policy.IsValid(), Case.bMakesPolicy) << Case.Type;
			// The same single line is expected for refused types too, with the type spelled as it
			// was passed in, not lowercased.
			EXPECT_EQ(
			    Log.Lines("LogPivoraPolicy"),
			    (std::vector<FCapturedLine>{{"LogPivoraPolicy", ELogVerbosity::Log,
			                                 std::string("Instantiating projection policy <") + Case.Type + ">..."}}))
			    << Case.Type;
			if (Case.bMakesPolicy)
			{
				++Made;
				ASSERT_EQ(Factory.CreatedPolicies.Num(), Made);
				EXPECT_EQ(Factory.CreatedPolicies.Last().Get(), Policy.Get())
				    << "the list keeps the policy it returned";
				EXPECT_EQ(Factory.CreatedPolicies.Last()->ViewportId, TEXT("vp_main"));
				EXPECT_EQ(Factory.CreatedPolicies.Last()->PlayerControllerId, -1);
			}
		}
		// Also catches a refused last case that was added to the list, which no later case would
		// notice.
		EXPECT_EQ(Factory.CreatedPolicies.Num(), 3);
	}
} // namespace
