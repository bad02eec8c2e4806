// Object graphs for the garbage collection tests; the header tool registers them under /Script/CoreUObjectTests.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "CollectorFixture.generated.h"

/** A strong reference held inside a struct value. */
USTRUCT()
struct FFixtureLink
{
	GENERATED_BODY()

	UPROPERTY()
	UObject* Target = nullptr;
};

/**
 * A node of an object graph: a strong reference of every reflected kind, a weak one, and one outside reflection that
 * only its AddReferencedObjects reports. Records its destruction in Destroyed().
 */
UCLASS()
class UFixtureNode : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	UObject* Next = nullptr;

	UPROPERTY()
	TArray<UObject*> List;

	UPROPERTY()
	TSet<UObject*> Set;

	UPROPERTY()
	FFixtureLink Link;

	UPROPERTY()
	TWeakObjectPtr<UObject> Weak;

	/** Not a property: kept alive through AddReferencedObjects. */
	UObject* Hidden = nullptr;

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	virtual void BeginDestroy() override;
	virtual void FinishDestroy() override;

	/** "Begin <name>" and "Finish <name>" lines, in the order the collector ran them. */
	static TArray<FString>& Destroyed();
};
