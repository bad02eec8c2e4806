/*
 * Makes the fixture node report its hidden reference to the collector and log both stages of its
 * destruction in one list that all nodes share.
 */
#include "CollectorFixture.h"

#include "UObject/GCObject.h"

void UFixtureNode::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UFixtureNode* This = (UFixtureNode*)InThis;
	// Hidden is reported here because the property walk cannot see it.
	Collector.AddReferencedObject(This->Hidden, This);
	Super::AddReferencedObjects(InThis, Collector);
}

void UFixtureNode::BeginDestroy()
{
	Destroyed().Add(TEXT("Begin ") + GetName());
	Super::BeginDestroy();
}

void UFixtureNode::FinishDestroy()
{
	Destroyed().Add(TEXT("Finish ") + GetName());
	Super::FinishDestroy();
}

TArray<FString>& UFixtureNode::Destroyed()
{
	static TArray<FString> Lines;
	return Lines;
}
