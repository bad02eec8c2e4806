// The project setting that decides how the plugin organises scenes, stored in the engine
// configuration ([/Script/Pivora.PivoraSettings] in Config/DefaultEngine.ini). EPivoraSceneSelector
// says how the project's scenes map onto the engine's levels; the module reads SceneSelector from the
// class default object when the engine has started and creates that scene selector.
//
// The header tool turns a comment that stands right before a reflected declaration into its tooltip,
// so only the texts the editor shows stand there.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "PivoraSettings.generated.h"

UENUM()
enum class EPivoraSceneSelector : int32
{
	None = 0 UMETA(DisplayName = "None", ToolTip = "Pivora will not manage level loading or visibility."),
	StreamingLevels = 1 UMETA(DisplayName = "Streaming levels",
	                          ToolTip = "Pivora will manage streaming level visibility, but not level loading."),
	Maps = 2 UMETA(DisplayName = "Maps",
	               ToolTip = "Pivora will load maps, without changing any sub-level visibility settings.")
};

/** Implements the settings for the Pivora plugin. */
UCLASS(config = Engine, defaultconfig)
class PIVORA_API UPivoraSettings : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Config, Category = "Settings")
	EPivoraSceneSelector SceneSelector = EPivoraSceneSelector::None;
};
