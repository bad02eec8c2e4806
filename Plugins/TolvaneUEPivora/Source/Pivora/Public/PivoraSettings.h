// The project setting that decides how the plugin organises scenes, stored in the engine
// configuration ([/Script/Pivora.PivoraSettings] in Config/DefaultEngine.ini).

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "PivoraSettings.generated.h"

/** How the project's scenes map onto the engine's levels. */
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
	/** Which scene selector the plugin creates when the engine has started. */
	UPROPERTY(EditAnywhere, Config, Category = "Settings")
	EPivoraSceneSelector SceneSelector = EPivoraSceneSelector::None;
};
