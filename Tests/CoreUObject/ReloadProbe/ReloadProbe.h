// A reflected class in a library of its own, which the tests load, unload and load again.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ReloadProbe.generated.h"

UENUM()
enum class EReloadProbeKind : uint8
{
	First,
	Second,
};

USTRUCT()
struct FReloadProbeEntry
{
	GENERATED_BODY()

	UPROPERTY()
	FString Label = TEXT("entry");
};

UCLASS()
class UReloadProbe : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Value = 5;

	UPROPERTY()
	EReloadProbeKind Kind = EReloadProbeKind::Second;

	UPROPERTY()
	FReloadProbeEntry Entry;
};
