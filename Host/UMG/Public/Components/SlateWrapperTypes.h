// Stands in for UMG's shared widget types: the visibility of a widget.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "SlateWrapperTypes.generated.h"

/** Whether a widget is drawn, takes space and receives clicks. */
UENUM(BlueprintType)
enum class ESlateVisibility : uint8
{
	/** Drawn and hit-testable. */
	Visible,
	/** Not drawn and takes no space. */
	Collapsed,
	/** Not drawn but takes space. */
	Hidden,
	/** Drawn; neither it nor its children are hit-testable. */
	HitTestInvisible,
	/** Drawn; it is not hit-testable, its children may be. */
	SelfHitTestInvisible
};
