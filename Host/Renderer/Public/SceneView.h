// Stands in for the engine's scene views and view families: a view family is one render target, one scene and one set
// of show flags, drawn as one or more views; each view has its rectangle of the target, its pose, its view and
// projection matrices (row vectors, reversed Z) and its hidden and show-only primitives. The game thread builds a
// family and hands it to the renderer (RendererInterface.h), which copies what it draws from.
#pragma once

#include "CoreMinimal.h"
#include "Engine/SceneViewProjection.h"
#include "Misc/Optional.h"
#include "SceneTypes.h"
#include "ShowFlags.h"
#include "StereoRendering.h"

class FRenderTarget;
class FSceneInterface;
class FSceneViewFamily;

/** What a scene view is made from: its projection data (origin, rotation matrix, projection, rectangle) and the rest.
 */
struct RENDERER_API FSceneViewInitOptions : public FSceneViewProjectionData
{
	const FSceneViewFamily* ViewFamily = nullptr;
	/** The view's pose as the camera gave it; ViewOrigin and ViewRotationMatrix are what the matrices are made of. */
	FVector ViewLocation = FVector::ZeroVector;
	FRotator ViewRotation = FRotator::ZeroRotator;
	EStereoscopicPass StereoPass = eSSP_FULL;
	/** Primitives this view does not draw. */
	TSet<FPrimitiveComponentId> HiddenPrimitives;
	/** When set, the only primitives this view draws. */
	TOptional<TSet<FPrimitiveComponentId>> ShowOnlyPrimitives;

	/** Sets the view's rectangle in the family's target, and the constrained rectangle with it. */
	void SetViewRectangle(const FIntRect& InViewRect)
	{
		ViewRect = InViewRect;
		ConstrainedViewRect = InViewRect;
	}

	/** The rotation matrix of a view turned by Rotation: its inverse rotation, then the engine's axis swap. */
	static FMatrix MakeViewRotationMatrix(const FRotator& Rotation);
};

/** The matrices of a view. */
struct RENDERER_API FViewMatrices
{
	FViewMatrices() = default;
	explicit FViewMatrices(const FSceneViewProjectionData& ProjectionData);

	const FVector& GetViewOrigin() const { return ViewOrigin; }
	/** World to view space: the translation to the origin, then the rotation matrix. */
	const FMatrix& GetViewMatrix() const { return ViewMatrix; }
	const FMatrix& GetProjectionMatrix() const { return ProjectionMatrix; }
	/** World to clip space. */
	const FMatrix& GetViewProjectionMatrix() const { return ViewProjectionMatrix; }

private:
	FVector ViewOrigin = FVector::ZeroVector;
	FMatrix ViewMatrix;
	FMatrix ProjectionMatrix;
	FMatrix ViewProjectionMatrix;
};

/** One view of a family. */
class RENDERER_API FSceneView
{
public:
	explicit FSceneView(const FSceneViewInitOptions& InitOptions);

	const FSceneViewFamily* Family;
	/** The view's rectangle in the family's target, in pixels. */
	FIntRect UnscaledViewRect;
	FVector ViewLocation;
	FRotator ViewRotation;
	EStereoscopicPass StereoPass;
	FViewMatrices ViewMatrices;
	TSet<FPrimitiveComponentId> HiddenPrimitives;
	TOptional<TSet<FPrimitiveComponentId>> ShowOnlyPrimitives;
};

/** A set of views drawn into one target from one scene with one set of show flags. */
class RENDERER_API FSceneViewFamily
{
public:
	/** What a family is constructed from. */
	struct ConstructionValues
	{
		ConstructionValues(const FRenderTarget* InRenderTarget, FSceneInterface* InScene,
		                   const FEngineShowFlags& InEngineShowFlags)
		    : RenderTarget(InRenderTarget), Scene(InScene), EngineShowFlags(InEngineShowFlags)
		{
		}

		const FRenderTarget* RenderTarget;
		FSceneInterface* Scene;
		FEngineShowFlags EngineShowFlags;
	};

	explicit FSceneViewFamily(const ConstructionValues& CVS);
	virtual ~FSceneViewFamily() = default;

	/** The views, drawn in order; the family does not own them (FSceneViewFamilyContext does). */
	TArray<const FSceneView*> Views;
	const FRenderTarget* RenderTarget;
	/** The scene the views show; its world's state as of the call to render the family is what is drawn. */
	FSceneInterface* Scene;
	FEngineShowFlags EngineShowFlags;
};

/** A view family that owns its views and deletes them with itself. */
class RENDERER_API FSceneViewFamilyContext : public FSceneViewFamily
{
public:
	explicit FSceneViewFamilyContext(const ConstructionValues& CVS) : FSceneViewFamily(CVS) {}
	virtual ~FSceneViewFamilyContext() override;
	FSceneViewFamilyContext(const FSceneViewFamilyContext&) = delete;
	FSceneViewFamilyContext& operator=(const FSceneViewFamilyContext&) = delete;
};
