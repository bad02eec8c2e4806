// Stands in for the engine's hardware information registry; NAME_RHI holds the name of the RHI in use ("D3D11",
// "D3D12", ...).
#pragma once

#include "CoreMinimal.h"

/** The hardware fact that names the RHI in use. */
#define NAME_RHI FName(TEXT("RHI"))

/** Named facts about the hardware and the renderer, registered at start-up. */
struct RHI_API FHardwareInfo
{
	/** Records (or replaces) the value of one fact. */
	static void RegisterHardwareInfo(const FName SpecIdentifier, const FString& HardwareInfo);
	/** The value of one fact; empty when it was never registered. */
	static FString GetHardwareInfo(const FName SpecIdentifier);
	/** Every fact as "Name=Value" pairs separated by ", ". */
	static const FString GetHardwareDetailsString();
};
