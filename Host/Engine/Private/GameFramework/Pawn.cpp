// Pawns: the controller that possesses them.

#include "GameFramework/Pawn.h"

APawn::APawn() {}

void APawn::PossessedBy(AController* NewController)
{
	Controller = NewController;
}

void APawn::UnPossessed()
{
	Controller = nullptr;
}
