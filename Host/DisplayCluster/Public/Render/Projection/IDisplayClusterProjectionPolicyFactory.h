// Stands in for nDisplay's projection policy factory interface: creates the policy of one viewport for a policy type.
#pragma once

#include "CoreMinimal.h"

class IDisplayClusterProjectionPolicy;

/** Creates projection policies of the types it was registered for. */
class IDisplayClusterProjectionPolicyFactory
{
public:
	virtual ~IDisplayClusterProjectionPolicyFactory() = default;

	/** A new policy for the viewport, or an empty pointer when the factory does not serve PolicyType. */
	virtual TSharedPtr<IDisplayClusterProjectionPolicy> Create(const FString& PolicyType, const FString& RHIName,
	                                                           const FString& ViewportId,
	                                                           const TMap<FString, FString>& Parameters) = 0;
};
