// The game instance: its local players.

#include "Engine/GameInstance.h"

#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

// Keeps the list of local players and gives each new one a controller id. CreateLocalPlayer checks
// the id and the player limit, adds the player, and spawns its controller only if the world is
// already playing; otherwise UEngine::LoadMap spawns controllers for the listed players before
// play begins. The world is reached through the context set by the engine.
DEFINE_LOG_CATEGORY(LogPlayerManagement);

UWorld* UGameInstance::GetWorld() const
{
	return WorldContext ? WorldContext->World() : nullptr;
}

ULocalPlayer* UGameInstance::CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnPlayerController)
{
	OutError.Empty();
	ULocalPlayer* NewPlayer = nullptr;
	if (ControllerId >= 0 && FindLocalPlayerFromControllerId(ControllerId))
	{
		OutError = FString::Printf(TEXT("A local player already exists for controller ID %d,"), ControllerId);
	}
	else if (LocalPlayers.Num() >= MaxLocalPlayers)
	{
		OutError = FString::Printf(TEXT("Maximum number of players (%d) already created.  Unable to create more."),
		                           MaxLocalPlayers);
	}
	else
	{
		if (ControllerId < 0)
		{
			// A negative id asks for the lowest free one: with 0 and 2 taken, the new player gets
			// 1.
			ControllerId = 0;
			while (FindLocalPlayerFromControllerId(ControllerId))
			{
				++ControllerId;
			}
		}
		NewPlayer = NewObject<ULocalPlayer>(this);
		AddLocalPlayer(NewPlayer, ControllerId);
		UWorld* World = GetWorld();
		if (bSpawnPlayerController && World && World->HasBegunPlay() &&
		    !NewPlayer->SpawnPlayActor(FString(), OutError, World))
		{
			// A player whose controller could not be spawned is taken out again, so the list is as
			// it was before the call.
			RemoveLocalPlayer(NewPlayer);
			NewPlayer = nullptr;
		}
	}
	if (!OutError.IsEmpty())
	{
		UE_LOG(LogPlayerManagement, Log, TEXT("UPlayer* creation failed with error: %s"), *OutError);
	}
	return NewPlayer;
}

int32 UGameInstance::AddLocalPlayer(ULocalPlayer* NewPlayer, int32 ControllerId)
{
	if (!NewPlayer || LocalPlayers.Contains(NewPlayer))
	{
		return INDEX_NONE;
	}
	NewPlayer->SetControllerId(ControllerId);
	const int32 Index = LocalPlayers.Add(NewPlayer);
	UE_LOG(LogPlayerManagement, Log, TEXT("Added local player %s with controller id %d"), *NewPlayer->GetName(),
	       ControllerId);
	return Index;
}

bool UGameInstance::RemoveLocalPlayer(ULocalPlayer* ExistingPlayer)
{
	// Null or an unlisted player changes nothing.
	if (!ExistingPlayer || LocalPlayers.Remove(ExistingPlayer) == 0)
	{
		return false;
	}
	if (APlayerController* Controller = ExistingPlayer->PlayerController)
	{
		// The pawn is fetched before the controller is destroyed, since it is reached through the
		// controller.
		APawn* Pawn = Controller->GetPawn();
		Controller->Destroy();
		if (Pawn)
		{
			Pawn->Destroy();
		}
	}
	ExistingPlayer->PlayerController = nullptr;
	return true;
}

ULocalPlayer* UGameInstance::FindLocalPlayerFromControllerId(int32 ControllerId) const
{
	for (ULocalPlayer* Player : LocalPlayers)
	{
		if (Player && Player->GetControllerId() == ControllerId)
		{
			return Player;
		}
	}
	return nullptr;
}
