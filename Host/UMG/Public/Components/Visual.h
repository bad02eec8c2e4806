// Stands in for UMG's UVisual: the common base of widgets and the slots that hold them.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "Visual.generated.h"

/** Base of widgets and slots. */
UCLASS(abstract)
class UMG_API UVisual : public UObject
{
	GENERATED_BODY()
};
