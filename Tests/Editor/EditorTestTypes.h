// An asset class for the package and transaction tests: a few reflected values of the kinds editors change, and a
// count of the undo notifications it received.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPath.h"

#include "EditorTestTypes.generated.h"

UCLASS()
class UEditorTestAsset : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	FString Label;

	UPROPERTY(EditAnywhere)
	int32 Count = 0;

	UPROPERTY(EditAnywhere)
	TArray<FString> Names;

	UPROPERTY(EditAnywhere)
	FSoftObjectPath Level;

	/** Left alone by undo: transient values are not recorded. */
	UPROPERTY(Transient)
	int32 Scratch = 0;

	int32 UndoNotifications = 0;

	virtual void PostEditUndo() override;
};
