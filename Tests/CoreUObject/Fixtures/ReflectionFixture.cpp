/*
 * Builds the fixtures' subobjects and looks up an asset while their constructors run.
 */
#include "ReflectionFixture.h"

#include "UObject/ConstructorHelpers.h"

UFixtureOwner::UFixtureOwner()
{
	Part = CreateDefaultSubobject<UFixtureBase>(TEXT("Part"));
}

// The override is set before the base constructor runs, because that constructor creates Part.
UFixtureOwnerWithObjectPart::UFixtureOwnerWithObjectPart(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer.SetDefaultSubobjectClass<UFixtureObject>(TEXT("Part")))
{
}

const TCHAR* UFixtureFinder::PathToFind = TEXT("/Game/Missing");

UFixtureFinder::UFixtureFinder()
{
	ConstructorHelpers::FObjectFinder<UFixtureObject> Finder(PathToFind);
	Found = Finder.Object;
}
