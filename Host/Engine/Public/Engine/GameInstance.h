// Stands in for the engine's game instance: the game's local players, which outlive the worlds they play in. The
// engine's game instance gives each player a controller when a map loads; CreateLocalPlayer adds a player during play.
// The host's game starts without local players, and takes at most MaxLocalPlayers of them (the engine's split-screen
// limit, 4).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "GameInstance.generated.h"

class ULocalPlayer;
class UWorld;
struct FWorldContext;

DECLARE_LOG_CATEGORY_EXTERN(LogPlayerManagement, Log, All);

UCLASS()
class ENGINE_API UGameInstance : public UObject
{
	GENERATED_BODY()

public:
	/** The world context the game plays in. */
	void SetWorldContext(FWorldContext* InWorldContext) { WorldContext = InWorldContext; }
	FWorldContext* GetWorldContext() const { return WorldContext; }
	/** The world of the game's context, or null. */
	virtual UWorld* GetWorld() const override;

	/**
	 * Adds a local player with ControllerId (a negative id takes the lowest free id) and, with bSpawnPlayerController
	 * and a world to play in, spawns its controller and pawn there. Null, with OutError saying why, when the id is
	 * taken, the game has MaxLocalPlayers already, or the controller could not be spawned.
	 */
	ULocalPlayer* CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnPlayerController);
	/** Adds an existing player with ControllerId; answers its index, or INDEX_NONE when it was there already. */
	int32 AddLocalPlayer(ULocalPlayer* NewPlayer, int32 ControllerId);
	/** Removes the player and destroys its controller; false when it is not one of the game's. */
	bool RemoveLocalPlayer(ULocalPlayer* ExistingPlayer);

	ULocalPlayer* FindLocalPlayerFromControllerId(int32 ControllerId) const;
	/** The game's local players, in the order they were added. */
	const TArray<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
	int32 GetNumLocalPlayers() const { return LocalPlayers.Num(); }
	ULocalPlayer* GetFirstGamePlayer() const { return LocalPlayers.Num() > 0 ? LocalPlayers[0] : nullptr; }

	/** Most local players the game takes. */
	int32 MaxLocalPlayers = 4;

private:
	UPROPERTY()
	TArray<ULocalPlayer*> LocalPlayers;

	FWorldContext* WorldContext = nullptr;
};
