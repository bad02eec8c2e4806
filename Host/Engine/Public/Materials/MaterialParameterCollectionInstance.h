// Stands in for the engine's material parameter collection instance: a world's own values of one collection's
// parameters, starting from the collection's defaults (UWorld::GetParameterCollectionInstance gives the one per world).
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialParameterCollection.h"
#include "UObject/Object.h"

#include "MaterialParameterCollectionInstance.generated.h"

class UWorld;

UCLASS()
class ENGINE_API UMaterialParameterCollectionInstance : public UObject
{
	GENERATED_BODY()

public:
	/** Binds the instance to its collection and world; every parameter takes the collection's default. */
	void SetCollection(UMaterialParameterCollection* InCollection, UWorld* InWorld);

	/** False (and nothing set) when the collection has no parameter of that name and kind. */
	bool SetScalarParameterValue(FName ParameterName, float ParameterValue);
	bool SetVectorParameterValue(FName ParameterName, const FLinearColor& ParameterValue);

	/** The instance's value; false (Out unchanged) when the collection has no parameter of that name and kind. */
	bool GetScalarParameterValue(FName ParameterName, float& OutParameterValue) const;
	bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutParameterValue) const;

	UMaterialParameterCollection* GetCollection() const { return Collection; }
	UWorld* GetWorld() const override { return World; }

private:
	UPROPERTY()
	UMaterialParameterCollection* Collection = nullptr;

	UPROPERTY()
	UWorld* World = nullptr;

	/** Values by the collection's own parameter names. */
	TMap<FName, float> ScalarParameterValues;
	TMap<FName, FLinearColor> VectorParameterValues;
};
