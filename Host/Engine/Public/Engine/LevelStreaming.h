// Stands in for the engine's streaming level: a sub-level of a world that is loaded and shown on request.
// A loaded level joins its world at once (its actors register and, when the world plays, begin play); visibility only
// decides whether it is drawn.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"

#include "LevelStreaming.generated.h"

class ALevelScriptActor;
class ULevel;
class UWorld;

UCLASS(abstract)
class ENGINE_API ULevelStreaming : public UObject
{
	GENERATED_BODY()

public:
	/** Where a streaming level is in its life. */
	enum class ECurrentState : uint8
	{
		Removed,
		Unloaded,
		FailedToLoad,
		Loading,
		LoadedNotVisible,
		MakingVisible,
		LoadedVisible,
		MakingInvisible
	};

	ULevelStreaming();

	/** Package the level is loaded from when it differs from the world asset's (play-in-editor copies). */
	UPROPERTY()
	FName PackageNameToLoad;

	/** A load request waits for the level (loading is synchronous here, so every request does). */
	UPROPERTY(EditAnywhere, Category = LevelStreaming)
	uint8 bShouldBlockOnLoad : 1;

	/** Loaded when its world is initialized (map file: "initiallyLoaded"). */
	UPROPERTY(EditAnywhere, Category = LevelStreaming)
	uint8 bInitiallyLoaded : 1;

	/** Shown when loaded with its world (map file: "initiallyVisible"). */
	UPROPERTY(EditAnywhere, Category = LevelStreaming)
	uint8 bInitiallyVisible : 1;

	UPROPERTY(EditAnywhere, Category = LevelStreaming)
	FLinearColor LevelColor;

	/** The world asset: /Game/Maps/Forest.Forest. */
	const TSoftObjectPtr<UWorld>& GetWorldAsset() const { return WorldAsset; }
	void SetWorldAsset(const TSoftObjectPtr<UWorld>& NewWorldAsset);
	/** Sets the world asset from a long package name (/Game/Maps/Forest). */
	void SetWorldAssetByPackageName(FName InPackageName);

	/** Long package name of the world asset, with the world's play-in-editor prefix in its short name when it has one.
	 */
	FString GetWorldAssetPackageName() const;
	FName GetWorldAssetPackageFName() const;

	ULevel* GetLoadedLevel() const { return LoadedLevel; }
	bool IsLevelLoaded() const { return LoadedLevel != nullptr; }
	bool IsLevelVisible() const;
	/** The level script actor of the loaded level, or null. */
	ALevelScriptActor* GetLevelScriptActor();

	void SetShouldBeVisible(bool bInShouldBeVisible);
	virtual bool ShouldBeVisible() const;
	void SetShouldBeLoaded(bool bInShouldBeLoaded);
	virtual bool ShouldBeLoaded() const;
	virtual bool ShouldBeAlwaysLoaded() const { return false; }

	/** True while the loaded or visible state differs from what was asked. */
	bool IsStreamingStatePending() const;
	ECurrentState GetCurrentState() const;

	/** The world that streams this level (the streaming object's outer). */
	virtual UWorld* GetWorld() const override;

	/** Brings the level to the requested state: loads (blocking) or unloads it and applies visibility. Called by the
	 * world's streaming update. */
	void UpdateStreamingState();

	/** Whether the last load attempt failed; reset by asking for the level again. */
	bool HasLoadFailed() const { return bFailedToLoad; }

protected:
	UPROPERTY(EditAnywhere, Category = LevelStreaming)
	TSoftObjectPtr<UWorld> WorldAsset;

	UPROPERTY()
	ULevel* LoadedLevel = nullptr;

	uint8 bShouldBeVisible : 1;
	uint8 bShouldBeLoaded : 1;

private:
	bool LoadLevel();
	void UnloadLevel();

	bool bFailedToLoad = false;
};

/** A streaming level that loads only when asked (the "Blueprint" streaming method). */
UCLASS()
class ENGINE_API ULevelStreamingDynamic : public ULevelStreaming
{
	GENERATED_BODY()

public:
	ULevelStreamingDynamic();
};

/** A streaming level that is loaded with its world and stays loaded. */
UCLASS()
class ENGINE_API ULevelStreamingAlwaysLoaded : public ULevelStreaming
{
	GENERATED_BODY()

public:
	ULevelStreamingAlwaysLoaded();

	virtual bool ShouldBeLoaded() const override { return true; }
	virtual bool ShouldBeAlwaysLoaded() const override { return true; }
};
