// The plugin's on-screen status: one line for the outgoing streams, one for the incoming frame data,
// each with a colour that says good, waiting or error. One record per process, updated on the game
// thread; every change sets the dirty flag, which the first status widget to show it clears.

#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateColor.h"

struct PIVORA_API FPivoraStatus
{
	// Good.
	static const FLinearColor Green;
	// Waiting.
	static const FLinearColor Orange;
	// Error.
	static const FLinearColor Red;
	// The status widget's title.
	static const FLinearColor White;
	// The status widget's panel.
	static const FLinearColor PanelBackground;

	static FPivoraStatus& Get();

	void SetOutputStatus(const FString& Text, const FSlateColor& Color);
	void SetInputStatus(const FString& Text, const FSlateColor& Color);

	FString OutputText;
	FSlateColor OutputColor;
	FString InputText;
	FSlateColor InputColor;
	bool bDirty = true;
};
