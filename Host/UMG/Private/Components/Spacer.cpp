/*
 * Stores the size of a spacer, 1 by 1 unless set.
 */
#include "Components/Spacer.h"

USpacer::USpacer(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer), Size(1.0f, 1.0f) {}

void USpacer::SetSize(FVector2D InSize)
{
	Size = InSize;
}
