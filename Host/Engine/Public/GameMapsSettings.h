// Stands in for the engine's map settings ([/Script/EngineSettings.GameMapsSettings] of the project's engine
// configuration): the map a game starts with.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "GameMapsSettings.generated.h"

UCLASS()
class ENGINE_API UGameMapsSettings : public UObject
{
	GENERATED_BODY()

public:
	/** GameDefaultMap as written in the configuration ("/Game/Maps/Arena.Arena" or "/Game/Maps/Arena"); empty when
	 * unset. */
	static FString GetGameDefaultMap();
	/** EditorStartupMap of the same section; empty when unset. */
	static FString GetEditorStartupMap();
	/** Sets GameDefaultMap in memory (GConfig); the configuration file is not written. */
	static void SetGameDefaultMap(const FString& NewMap);
};
