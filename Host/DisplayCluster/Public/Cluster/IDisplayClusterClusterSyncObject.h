// Stands in for nDisplay's cluster sync object interface: an object whose state the controller sends to the followers
// every frame it is dirty.
#pragma once

#include "CoreMinimal.h"
#include "Cluster/IDisplayClusterStringSerializable.h"

/**
 * An object synchronised across the cluster. Virtual operations in slot order: destructor,
 * SerializeToString, DeserializeFromString (from the serialisable base), IsActive, GetSyncId,
 * IsDirty, ClearDirty.
 */
class IDisplayClusterClusterSyncObject : public IDisplayClusterStringSerializable
{
public:
	virtual ~IDisplayClusterClusterSyncObject() = default;

	/** Only active objects take part in the synchronisation. */
	virtual bool IsActive() const = 0;
	/** Identifier that pairs the controller's object with the followers' one. */
	virtual FString GetSyncId() const = 0;
	/** Only dirty objects are serialised. */
	virtual bool IsDirty() const = 0;
	/** Called after the object was serialised. */
	virtual void ClearDirty() = 0;
};
