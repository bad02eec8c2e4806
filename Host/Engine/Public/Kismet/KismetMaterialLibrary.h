// Stands in for the engine's material function library: the blueprint calls that read and write the parameters of the
// world's instance of a material parameter collection.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

#include "KismetMaterialLibrary.generated.h"

class UMaterialParameterCollection;

UCLASS()
class ENGINE_API UKismetMaterialLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** Sets the parameter in the instance of Collection of WorldContextObject's world. An unknown parameter is logged
	 * and changes nothing; so does a missing world or collection. */
	static void SetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection,
	                                    FName ParameterName, float ParameterValue);
	static void SetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection,
	                                    FName ParameterName, const FLinearColor& ParameterValue);

	/** The parameter's value in that world's instance; 0 (logged) for an unknown parameter. */
	static float GetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection,
	                                     FName ParameterName);
	static FLinearColor GetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection,
	                                            FName ParameterName);
};
