// The render manager of the nDisplay stand-in: projection policy factories by policy type.
#pragma once

#include "CoreMinimal.h"
#include "Render/IDisplayClusterRenderManager.h"

/** Holds the registered projection policy factories (game thread). */
class FDisplayClusterRenderManager final : public IDisplayClusterRenderManager
{
public:
	virtual bool
	RegisterProjectionPolicyFactory(const FString& ProjectionType,
	                                const TSharedPtr<IDisplayClusterProjectionPolicyFactory>& Factory) override;
	virtual bool UnregisterProjectionPolicyFactory(const FString& ProjectionType) override;
	virtual TSharedPtr<IDisplayClusterProjectionPolicyFactory>
	GetProjectionPolicyFactory(const FString& ProjectionType) override;
	virtual void GetRegisteredProjectionPolicies(TArray<FString>& OutPolicyIDs) const override;

private:
	/** Factories keyed by the lower-case policy type. */
	TMap<FString, TSharedPtr<IDisplayClusterProjectionPolicyFactory>> ProjectionPolicyFactories;
};
