// Stands in for the game viewport's widget layer: the user widgets added to the viewport, ticked by the engine loop's
// viewport draw stage in ZOrder. The headless viewport is 1280 x 720 slate units (the engine's default resolution) with
// a DPI scale of 1 unless set.
#pragma once

#include "CoreMinimal.h"

class UUserWidget;

/** The user widgets in the game viewport (game thread). */
class UMG_API FGameViewportWidgets
{
public:
	/** Adds the widget (or moves it to ZOrder); widgets of equal ZOrder keep the order they were added in. */
	static void Add(UUserWidget* Widget, int32 ZOrder);
	/** Takes the widget out; false when it was not in the viewport. */
	static bool Remove(UUserWidget* Widget);
	static bool Contains(const UUserWidget* Widget);
	/** The widgets, lowest ZOrder first. */
	static TArray<UUserWidget*> GetWidgets();
	/** Ticks every widget (NativeTick) with its geometry in the viewport. */
	static void TickWidgets(float DeltaSeconds);

	static FVector2D GetViewportSize();
	static void SetViewportSize(FVector2D InViewportSize);
};
