// Stands in for UMG's USpacer: empty space of a given size (1 x 1 unless set).
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"

#include "Spacer.generated.h"

/** Empty space between widgets. */
UCLASS()
class UMG_API USpacer : public UWidget
{
	GENERATED_BODY()

public:
	USpacer(const FObjectInitializer& ObjectInitializer);

	/** Size of the space in slate units. */
	FVector2D Size;

	void SetSize(FVector2D InSize);
	FVector2D GetSize() const { return Size; }
};
