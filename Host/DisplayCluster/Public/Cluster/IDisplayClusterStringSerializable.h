// Stands in for nDisplay's string-serialisable interface: an object that turns its state into text and back.
#pragma once

#include "CoreMinimal.h"

/** An object whose state crosses the cluster as text. */
class IDisplayClusterStringSerializable
{
public:
	virtual ~IDisplayClusterStringSerializable() = default;

	/** The object's state as text. */
	virtual FString SerializeToString() const = 0;
	/** Restores the object's state from text; false when the text is not accepted. */
	virtual bool DeserializeFromString(const FString& Data) = 0;
};
