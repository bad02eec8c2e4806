// Reflected classes for the details panel tests; the header tool registers them under /Script/PropertyEditorTests.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"
#include "DetailsFixture.generated.h"

// Element of the list that the customised panel edits as check boxes.
USTRUCT()
struct FDetailsFixtureFlag
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Flag")
	FString ShowFlagName;

	UPROPERTY(EditAnywhere, Category = "Flag")
	bool Enabled = false;
};

// Gives the camera class an inherited property, and a super class for which a layout can be
// registered separately.
UCLASS()
class UDetailsFixtureBase : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Base")
	int32 BaseValue = 1;
};

// Counts the change notifications the panel sends.
UCLASS()
class UDetailsFixtureCamera : public UDetailsFixtureBase
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "SceneCapture")
	FString ChannelName;

	UPROPERTY(EditAnywhere, Category = "SceneCapture")
	TArray<FDetailsFixtureFlag> ShowFlagSettings;

	// AdvancedDisplay puts the row under "Advanced" even without a customisation.
	UPROPERTY(EditAnywhere, AdvancedDisplay, Category = "SceneCapture")
	float Exposure = 1.0f;

	UPROPERTY(EditAnywhere, Category = "Rendering")
	bool bHiddenInGame = false;

	// Has no edit specifier, so the panel must not show a row for it.
	UPROPERTY()
	int32 NotEditable = 0;

	virtual void PreEditChange(FProperty* PropertyAboutToChange) override
	{
		Super::PreEditChange(PropertyAboutToChange);
		// Names are appended and never cleared, so a test can tell one notification from two.
		PreChanges.Add(PropertyAboutToChange->GetFName());
	}

	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override
	{
		Super::PostEditChangeProperty(PropertyChangedEvent);
		PostChanges.Add(PropertyChangedEvent.GetPropertyName());
		// Holds the count from the latest event only: 2 when one edit covers two selected cameras.
		LastObjectsEdited = PropertyChangedEvent.GetNumObjectsBeingEdited();
	}

	TArray<FName> PreChanges;
	TArray<FName> PostChanges;
	int32 LastObjectsEdited = 0;
};

// Unrelated to the camera class: its layout must not run for a camera, and its property has no
// valid handle there.
UCLASS(config = Editor, defaultconfig)
class UDetailsFixtureSettings : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Config, Category = "Scenes")
	int32 SceneMode = 0;
};
