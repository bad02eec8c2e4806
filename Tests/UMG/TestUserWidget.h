// A user widget for the UMG tests: counts its ticks and remembers the last geometry and delta time.
#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"

#include "TestUserWidget.generated.h"

UCLASS()
class UTestUserWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override
	{
		Super::NativeTick(MyGeometry, InDeltaTime);
		++Ticks;
		LastGeometry = MyGeometry;
		LastDeltaTime = InDeltaTime;
	}

	int32 Ticks = 0;
	FGeometry LastGeometry;
	float LastDeltaTime = 0.0f;
};
