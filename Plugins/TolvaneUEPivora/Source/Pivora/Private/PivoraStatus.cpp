// The process-wide on-screen status record.

#include "PivoraStatus.h"

const FLinearColor FPivoraStatus::Green(0.0f, 1.0f, 0.0f, 1.0f);
const FLinearColor FPivoraStatus::Orange(1.0f, 0.5f, 0.0f, 1.0f);
const FLinearColor FPivoraStatus::Red(1.0f, 0.0f, 0.0f, 1.0f);
const FLinearColor FPivoraStatus::White(1.0f, 1.0f, 1.0f, 1.0f);
const FLinearColor FPivoraStatus::PanelBackground(0.0f, 0.0f, 0.0f, 0.5f);

FPivoraStatus& FPivoraStatus::Get()
{
	// Constructed on the first call, so there is no dependence on the order in which other files'
	// statics are initialised.
	static FPivoraStatus Status;
	return Status;
}

void FPivoraStatus::SetOutputStatus(const FString& Text, const FSlateColor& Color)
{
	OutputText = Text;
	OutputColor = Color;
	// Set even when text and colour are unchanged, so every call makes the status count as new.
	bDirty = true;
}

void FPivoraStatus::SetInputStatus(const FString& Text, const FSlateColor& Color)
{
	InputText = Text;
	InputColor = Color;
	bDirty = true;
}
