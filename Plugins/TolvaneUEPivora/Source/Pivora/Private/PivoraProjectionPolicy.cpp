// The projection policy factory.

#include "PivoraProjectionPolicy.h"

const TCHAR* const FPivoraProjectionPolicyFactory::PolicyType = TEXT("pivora");

// TODO: create the stream's projection policy; until it exists no viewport gets one.
TSharedPtr<IDisplayClusterProjectionPolicy>
FPivoraProjectionPolicyFactory::Create(const FString& InPolicyType, const FString& RHIName, const FString& ViewportId,
                                       const TMap<FString, FString>& Parameters)
{
	return nullptr;
}
