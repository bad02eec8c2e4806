/*
 * Builds a view's matrices, copies options into views and families, and deletes the views a
 * context family owns.
 */
#include "SceneView.h"

FMatrix FSceneViewInitOptions::MakeViewRotationMatrix(const FRotator& Rotation)
{
	// View space looks along +Z with +X right and +Y up: world X (forward) becomes Z, Y (right) X, Z (up) Y.
	return FInverseRotationMatrix(Rotation) *
	       FMatrix(FPlane(0, 0, 1, 0), FPlane(1, 0, 0, 0), FPlane(0, 1, 0, 0), FPlane(0, 0, 0, 1));
}

// Members initialise in declaration order, so ViewMatrix and ProjectionMatrix must stay declared
// before ViewProjectionMatrix, which multiplies them.
FViewMatrices::FViewMatrices(const FSceneViewProjectionData& ProjectionData)
    : ViewOrigin(ProjectionData.ViewOrigin),
      ViewMatrix(FTranslationMatrix(-ProjectionData.ViewOrigin) * ProjectionData.ViewRotationMatrix),
      ProjectionMatrix(ProjectionData.ProjectionMatrix), ViewProjectionMatrix(ViewMatrix * ProjectionMatrix)
{
}

// The rectangle comes from ConstrainedViewRect, so setting only ViewRect in the options does not
// change it.
FSceneView::FSceneView(const FSceneViewInitOptions& InitOptions)
    : Family(InitOptions.ViewFamily), UnscaledViewRect(InitOptions.ConstrainedViewRect),
      ViewLocation(InitOptions.ViewLocation), ViewRotation(InitOptions.ViewRotation),
      StereoPass(InitOptions.StereoPass), ViewMatrices(InitOptions), HiddenPrimitives(InitOptions.HiddenPrimitives),
      ShowOnlyPrimitives(InitOptions.ShowOnlyPrimitives)
{
}

FSceneViewFamily::FSceneViewFamily(const ConstructionValues& CVS)
    : RenderTarget(CVS.RenderTarget), Scene(CVS.Scene), EngineShowFlags(CVS.EngineShowFlags)
{
}

FSceneViewFamilyContext::~FSceneViewFamilyContext()
{
	// Each view must come from new and be listed once, or it would be deleted twice.
	for (const FSceneView* View : Views)
	{
		delete View;
	}
}
