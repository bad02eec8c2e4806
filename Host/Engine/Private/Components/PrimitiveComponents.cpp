// Primitive and shape components: the box, plane, sphere and cylinder the host draws.

#include "Components/BoxComponent.h"
#include "Components/CylinderComponent.h"
#include "Components/PlaneComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Components/ShapeComponent.h"
#include "Components/SphereComponent.h"

#include "GameFramework/Actor.h"

#include <atomic>

namespace
{
	/** Ids start at 1 (0 is no primitive) and are never reused. */
	std::atomic<uint32> GNextPrimitiveComponentId{1};
} // namespace

// Each construction takes the next id from the shared counter. The atomic increment keeps ids
// distinct across threads, and relaxed order is enough because no other data depends on it.
UPrimitiveComponent::UPrimitiveComponent()
    : bVisibleInSceneCaptureOnly(false), bHiddenInSceneCapture(false), CastShadow(false),
      ComponentId(GNextPrimitiveComponentId.fetch_add(1, std::memory_order_relaxed))
{
}

// A single failing condition hides the primitive, including a hidden owner; without an owner only
// the component's own state counts.
bool UPrimitiveComponent::ShouldRender() const
{
	const AActor* Owner = GetOwner();
	return IsRegistered() && IsVisible() && !IsHiddenInGame() && !(Owner && Owner->IsHidden());
}

UShapeComponent::UShapeComponent()
    : ShapeColor(FColor(223, 149, 157, 255)), ColorCollection(nullptr), ColorParameter(NAME_None), bUnlit(false),
      bTranslucent(false), Opacity(1.0f), bAfterTonemapping(false)
{
}

UBoxComponent::UBoxComponent() : BoxExtent(FVector(32.0f, 32.0f, 32.0f)) {}

bool UBoxComponent::GetSceneShape(EPrimitiveShape& OutShape, FVector& OutExtent) const
{
	OutShape = EPrimitiveShape::Box;
	// Extents are half sizes: the default 32 makes a box 64 units along each side.
	OutExtent = BoxExtent;
	return true;
}

USphereComponent::USphereComponent() : SphereRadius(32.0f) {}

bool USphereComponent::GetSceneShape(EPrimitiveShape& OutShape, FVector& OutExtent) const
{
	OutShape = EPrimitiveShape::Sphere;
	// The radius on each axis keeps the same half-size meaning as the box.
	OutExtent = FVector(SphereRadius, SphereRadius, SphereRadius);
	return true;
}

UPlaneComponent::UPlaneComponent() : PlaneExtent(FVector2D(50.0f, 50.0f)) {}

bool UPlaneComponent::GetSceneShape(EPrimitiveShape& OutShape, FVector& OutExtent) const
{
	OutShape = EPrimitiveShape::Plane;
	// The plane lies in its local XY and has no thickness; the default 50 by 50 covers 100 by 100
	// units.
	OutExtent = FVector(PlaneExtent.X, PlaneExtent.Y, 0.0f);
	return true;
}

UCylinderComponent::UCylinderComponent() : CylinderRadius(32.0f), CylinderHalfHeight(32.0f) {}

bool UCylinderComponent::GetSceneShape(EPrimitiveShape& OutShape, FVector& OutExtent) const
{
	OutShape = EPrimitiveShape::Cylinder;
	// The cylinder stands along its local Z, so the radius fills X and Y and the half height fills
	// Z.
	OutExtent = FVector(CylinderRadius, CylinderRadius, CylinderHalfHeight);
	return true;
}
