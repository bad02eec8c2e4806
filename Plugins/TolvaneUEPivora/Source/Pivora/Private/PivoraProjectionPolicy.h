// The nDisplay projection policy factory of the policy type "pivora". The module registers it with
// nDisplay's render manager once nDisplay is loaded.

#pragma once

#include "CoreMinimal.h"
#include "Render/Projection/IDisplayClusterProjectionPolicy.h"
#include "Render/Projection/IDisplayClusterProjectionPolicyFactory.h"

class FPivoraProjectionPolicyFactory : public IDisplayClusterProjectionPolicyFactory
{
public:
	// The policy type this factory serves.
	static const TCHAR* const PolicyType;

	virtual TSharedPtr<IDisplayClusterProjectionPolicy> Create(const FString& InPolicyType, const FString& RHIName,
	                                                           const FString& ViewportId,
	                                                           const TMap<FString, FString>& Parameters) override;
};
