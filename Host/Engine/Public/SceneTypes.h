// Stands in for the engine's SceneTypes.h: the id by which a view names a primitive in its hidden and show-only lists.
#pragma once

#include "CoreMinimal.h"

/** A primitive component's id, given once when the component is made and never reused, so it stays valid in a copy
 * of the scene after the component is gone. Zero is no primitive. */
class FPrimitiveComponentId
{
public:
	FPrimitiveComponentId() = default;
	explicit FPrimitiveComponentId(uint32 InPrimIDValue) : PrimIDValue(InPrimIDValue) {}

	bool IsValid() const { return PrimIDValue > 0; }
	bool operator==(FPrimitiveComponentId Other) const { return PrimIDValue == Other.PrimIDValue; }
	bool operator!=(FPrimitiveComponentId Other) const { return PrimIDValue != Other.PrimIDValue; }

	friend uint32 GetTypeHash(FPrimitiveComponentId Id) { return Id.PrimIDValue; }

	uint32 PrimIDValue = 0;
};
