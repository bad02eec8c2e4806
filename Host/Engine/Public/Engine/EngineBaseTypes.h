// Stands in for the engine's basic engine types: level tick kinds, tick functions, travel types and latent action info.
// Tick functions here are flags only: the world ticks every enabled actor and component once per frame, in actor order.
#pragma once

#include "CoreMinimal.h"

class UObject;

/** What a world tick is asked to do. */
enum ELevelTick
{
	/** Update the level time only. */
	LEVELTICK_TimeOnly = 0,
	/** Update time and viewports. */
	LEVELTICK_ViewportsOnly = 1,
	/** Update all. */
	LEVELTICK_All = 2,
	/** Delta time is zero, we are paused. Components don't tick. */
	LEVELTICK_PauseTick = 3,
};

/** How a travel URL is applied to the current one. */
enum ETravelType
{
	/** Absolute URL. */
	TRAVEL_Absolute,
	/** Partial (carry name, reset server). */
	TRAVEL_Partial,
	/** Relative URL. */
	TRAVEL_Relative,
	TRAVEL_MAX,
};

/** Whether an actor or a component wants to be ticked. */
struct ENGINE_API FTickFunction
{
	/** The owner may ever tick; set in the constructor. */
	uint8 bCanEverTick : 1;
	/** Ticking starts enabled once the owner begins play. */
	uint8 bStartWithTickEnabled : 1;
	/** Ticks while the game is paused. */
	uint8 bTickEvenWhenPaused : 1;
	/** Seconds between ticks; 0 ticks every frame. */
	float TickInterval = 0.0f;

	FTickFunction() : bCanEverTick(false), bStartWithTickEnabled(true), bTickEvenWhenPaused(false), bTickEnabled(true)
	{
	}

	void SetTickFunctionEnable(bool bInEnabled) { bTickEnabled = bInEnabled; }
	bool IsTickFunctionEnabled() const { return bCanEverTick && bTickEnabled; }

private:
	uint8 bTickEnabled : 1;
};

struct ENGINE_API FActorTickFunction : public FTickFunction
{
};

struct ENGINE_API FActorComponentTickFunction : public FTickFunction
{
};

/** Identifies the caller of a latent action (the callback that runs when a streaming request completes). */
struct ENGINE_API FLatentActionInfo
{
	int32 Linkage = INDEX_NONE;
	int32 UUID = INDEX_NONE;
	FName ExecutionFunction;
	UObject* CallbackTarget = nullptr;

	FLatentActionInfo() = default;
	FLatentActionInfo(int32 InLinkage, int32 InUUID, const TCHAR* InFunctionName, UObject* InCallbackTarget)
	    : Linkage(InLinkage), UUID(InUUID), ExecutionFunction(InFunctionName), CallbackTarget(InCallbackTarget)
	{
	}
};
