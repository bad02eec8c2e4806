// Stands in for nDisplay's render manager: the projection policy factories by policy type.
// Policy types are compared without regard to case, as the engine's configuration types are.
#pragma once

#include "CoreMinimal.h"

class IDisplayClusterProjectionPolicyFactory;

/** The rendering side of nDisplay on this node. */
class IDisplayClusterRenderManager
{
public:
	virtual ~IDisplayClusterRenderManager() = default;

	/** Registers the factory for a policy type; false (and nothing changes) when that type already has one or the
	 * factory is empty. */
	virtual bool RegisterProjectionPolicyFactory(const FString& ProjectionType,
	                                             const TSharedPtr<IDisplayClusterProjectionPolicyFactory>& Factory) = 0;
	/** Removes the factory of a policy type; false when the type has none. */
	virtual bool UnregisterProjectionPolicyFactory(const FString& ProjectionType) = 0;
	/** The factory of a policy type, or an empty pointer. */
	virtual TSharedPtr<IDisplayClusterProjectionPolicyFactory>
	GetProjectionPolicyFactory(const FString& ProjectionType) = 0;
	/** The policy types that have a factory. */
	virtual void GetRegisteredProjectionPolicies(TArray<FString>& OutPolicyIDs) const = 0;
};
