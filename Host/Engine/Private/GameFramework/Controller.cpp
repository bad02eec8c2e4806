// Controllers: possession of a pawn.

#include "GameFramework/Controller.h"

#include "GameFramework/Pawn.h"

// Keeps controller and pawn paired one to one: Possess frees both from earlier partners before
// linking them, and UnPossess or EndPlay breaks the link.
AController::AController() {}

void AController::Possess(APawn* InPawn)
{
	if (!InPawn || InPawn == Pawn)
	{
		return;
	}
	UnPossess();
	if (AController* Previous = InPawn->GetController())
	{
		Previous->UnPossess();
	}
	Pawn = InPawn;
	Pawn->PossessedBy(this);
}

void AController::UnPossess()
{
	if (Pawn)
	{
		APawn* Released = Pawn;
		// Cleared before the call, so the controller already reports no pawn while the released
		// pawn reacts.
		Pawn = nullptr;
		Released->UnPossessed();
	}
}

void AController::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	UnPossess();
	Super::EndPlay(EndPlayReason);
}
