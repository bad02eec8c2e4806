// A user widget a level blueprint can put in the viewport; it has no content of its own.
#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"

#include "OverlayTestWidget.generated.h"

UCLASS()
class UOverlayTestWidget : public UUserWidget
{
	GENERATED_BODY()
};
