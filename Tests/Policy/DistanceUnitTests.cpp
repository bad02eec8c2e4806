// The server's metres reach the world in the editor's distance display unit.

#include "PolicyTestSupport.h"

#include "Camera/CameraActor.h"

using namespace PivoraTest;

namespace
{
	TEST_F(FPolicyTest, ThePoseIsGivenInTheEditorsDistanceUnit)
	{
		const TSharedPtr<FPivoraProjectionPolicy> Policy = NewPolicy(TEXT("vp_main"));
		ACameraActor* Camera = SpawnCamera(false);
		Policy->CameraActor = Camera;
		Policy->ApplyCameraData(MakeFrame(1.0), MakeCamera(1, FVector(1, 2, 3)));
		EXPECT_TRUE(Camera->GetRootComponent()->GetRelativeLocation().Equals(FVector(3000, 1000, 2000), 1e-2f));
	}
} // namespace
