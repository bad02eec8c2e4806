// Stands in for the engine's scene proxies: the copy of a world's drawable state that the rendering thread draws one
// frame from. The game thread makes it at the end of its frame (SceneInterface.h); it holds plain values only, never a
// game object, and is not changed once made.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Optional.h"
#include "SceneTypes.h"
#include "UObject/ObjectKey.h"

/** The host's primitive shapes. Each fills the box from -Extent to +Extent of its component's space. */
enum class EPrimitiveShape : uint8
{
	Box,
	/** A rectangle in the XY plane facing +Z; Extent.Z is 0. */
	Plane,
	/** A sphere, or an ellipsoid under a non-uniform extent or scale. */
	Sphere,
	/** A closed cylinder along Z: Extent.X = Extent.Y is its radius, Extent.Z half its height. */
	Cylinder
};

/** How a primitive is shaded. */
enum class EPrimitiveLighting : uint8
{
	/** Shaded by the host's simple lighting. */
	SimpleLit,
	/** Its flat colour. */
	Unlit
};

/** One primitive component as it was at the end of the frame. */
struct FPrimitiveSnapshot
{
	/** The component, as a view's hidden and show-only lists name it. */
	FPrimitiveComponentId ComponentId;
	/** The component's owner actor. */
	FObjectKey Owner;

	EPrimitiveShape Shape = EPrimitiveShape::Box;
	/** Half size in component space, before LocalToWorld. */
	FVector Extent = FVector::ZeroVector;
	/** Component space to world space, scale included (row vectors, as the engine's matrices). */
	FMatrix LocalToWorld;
	/** Colour as authored (sRGB). */
	FColor Color;
	EPrimitiveLighting Lighting = EPrimitiveLighting::SimpleLit;
	/** Blended over what lies behind it by Opacity (0 to 1), after the opaque primitives. */
	bool bTranslucent = false;
	float Opacity = 1.0f;
	/** Drawn after post-processing, without fog. */
	bool bAfterTonemapping = false;
	/** Drawn in a game view: the component is visible and not hidden in game, its owner is not hidden, its level is
	 * visible, and it is not for scene captures only. A game view draws only primitives with this set. */
	bool bDrawInGame = false;
	/** Drawn in an editor view (the Editor show flag): as bDrawInGame, but hidden in game does not hide it. */
	bool bDrawInEditor = false;

	/** Whether a view with these lists draws the primitive (the engine's FSceneView::HiddenPrimitives and
	 * ShowOnlyPrimitives: a set show-only list draws only its members), in a game view or, with bEditorView, in an
	 * editor view. */
	bool IsShownInView(const TSet<FPrimitiveComponentId>& HiddenPrimitives,
	                   const TOptional<TSet<FPrimitiveComponentId>>& ShowOnlyPrimitives, bool bEditorView = false) const
	{
		return (bEditorView ? bDrawInEditor : bDrawInGame) && !HiddenPrimitives.Contains(ComponentId) &&
		       (!ShowOnlyPrimitives.IsSet() || ShowOnlyPrimitives.GetValue().Contains(ComponentId));
	}
};

/** The world's exponential height fog: density Density at world height Height, thinning by HeightFalloff per unit of
 * height above it, starting StartDistance from the viewer. A view family's Fog show flag turns it off. */
struct FFogSnapshot
{
	FLinearColor InscatteringColor;
	float Density = 0.0f;
	float HeightFalloff = 0.0f;
	float Height = 0.0f;
	float StartDistance = 0.0f;
	float MaxOpacity = 1.0f;
};

/** Everything the renderer draws one world's frame from. */
struct FSceneSnapshot
{
	/** GFrameCounter of the game frame it was taken at. */
	uint64 FrameNumber = 0;
	/** Every registered primitive of the world's levels, in level then actor then component order, drawn or not. */
	TArray<FPrimitiveSnapshot> Primitives;
	/** The first fog of a visible level, when there is one. */
	TOptional<FFogSnapshot> Fog;

	/** The primitive with that id, or null. */
	const FPrimitiveSnapshot* FindPrimitive(FPrimitiveComponentId Id) const
	{
		return Primitives.FindByPredicate([Id](const FPrimitiveSnapshot& Primitive)
		                                  { return Primitive.ComponentId == Id; });
	}
};

typedef TSharedRef<const FSceneSnapshot, ESPMode::ThreadSafe> FSceneSnapshotRef;
