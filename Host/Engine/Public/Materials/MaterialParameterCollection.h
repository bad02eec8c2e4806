// Stands in for the engine's material parameter collection asset: named scalar and vector parameters with their
// defaults, which materials read and a world's instance of the collection overrides
// (MaterialParameterCollectionInstance.h). The host has no materials: shape components read a vector parameter as their
// colour (UShapeComponent::ColorCollection).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "MaterialParameterCollection.generated.h"

/** A scalar parameter of a collection and the value a world's instance starts from. */
USTRUCT(BlueprintType)
struct ENGINE_API FCollectionScalarParameter
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = Parameter)
	FName ParameterName;

	UPROPERTY(EditAnywhere, Category = Parameter)
	float DefaultValue = 0.0f;
};

/** A vector parameter of a collection and the value a world's instance starts from. */
USTRUCT(BlueprintType)
struct ENGINE_API FCollectionVectorParameter
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = Parameter)
	FName ParameterName;

	UPROPERTY(EditAnywhere, Category = Parameter)
	FLinearColor DefaultValue = FLinearColor(0.0f, 0.0f, 0.0f, 0.0f);
};

UCLASS()
class ENGINE_API UMaterialParameterCollection : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = Material)
	TArray<FCollectionScalarParameter> ScalarParameters;

	UPROPERTY(EditAnywhere, Category = Material)
	TArray<FCollectionVectorParameter> VectorParameters;

	/** The parameter of that name (names compare without regard to case), or null. */
	const FCollectionScalarParameter* GetScalarParameterByName(FName ParameterName) const;
	const FCollectionVectorParameter* GetVectorParameterByName(FName ParameterName) const;
};
