// Stands in for the engine's game engine: the engine that runs one game world. This is the API the engine loop calls.
//
// Call order for the engine loop:
//   1. UGameEngine* Engine = NewObject<UGameEngine>(GetTransientPackage());  (after the project, config and modules are
//   set up)
//   2. Engine->Init(nullptr);   becomes GEngine and creates the game world context, the game instance and the game
//                               viewport client with its viewport (see below)
//   3. Engine->Start();         loads the first map: the map given on the command line (first argument that is not a
//   switch and not the
//                               project file, e.g. "/Game/Maps/Arena" or "Arena"), else
//                               [/Script/EngineSettings.GameMapsSettings] GameDefaultMap; the map's actors begin play
//                               and FCoreUObjectDelegates::PostLoadMapWithWorld is raised
//   4. every frame, at the "world tick" step: Engine->Tick(DeltaSeconds, false);  pending travel (OpenLevel), then the
//   world's
//                               streaming update and actor ticks; PostLoadMapWithWorld is raised again after a travel
//   5. every frame, at the "viewport draw" step, after nDisplay calculated its views: Engine->RedrawViewports();
//   6. at exit: Engine->PreExit();  the world ends play (Quit) and is destroyed, the viewport goes; GEngine becomes
//   null
//
// The game viewport client is of the class GameViewportClientClassName names in [/Script/Engine.Engine] of the engine
// configuration (default UGameViewportClient). A name that is no class deriving from UGameViewportClient falls back to
// UGameViewportClient with the engine's error line ("Failed to load '<name>', falling back to 'GameViewportClient'").
// A module that needs its own kind of client while it runs (nDisplay on a cluster node) names that class with
// SetRequiredGameViewportClientClass before Init; a configured class not derived from it is then replaced by it, with a
// Log line. The viewport is the game window, -ResX by -ResY pixels (default 1280 x 720).
#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "UnrealClient.h"

#include "GameEngine.generated.h"

class UGameInstance;
class UGameViewportClient;

UCLASS(config = Engine, transient)
class ENGINE_API UGameEngine : public UEngine
{
	GENERATED_BODY()

public:
	UGameEngine();

	virtual void Init(IEngineLoop* InEngineLoop) override;
	virtual void Start() override;
	virtual void Tick(float DeltaSeconds, bool bIdleMode) override;
	virtual void PreExit() override;

	/** The world of the game context, or null before a map was loaded. */
	UWorld* GetGameWorld();

	/** The game's instance, made by Init; its local players play in the game context's worlds. */
	UPROPERTY()
	UGameInstance* GameInstance = nullptr;

	/** The map Start loads: the command line's map, else the project's game default map. Empty when neither is set. */
	static FString GetStartupMap(const TCHAR* CommandLine);

	/** False when Start could not load any map (the reason was logged). */
	bool HasStartupMapLoaded() const { return bStartupMapLoaded; }

	/** The class every game viewport client made from now on must derive from; null for none. */
	static void SetRequiredGameViewportClientClass(UClass* InRequiredClass);

	/** The class Init makes the game viewport client of: the configured one, as a required class allows. */
	UClass* ResolveGameViewportClientClass() const;

private:
	bool bStartupMapLoaded = false;
	/** The game window's viewport, drawn by GameViewport. */
	TUniquePtr<FViewport> SceneViewport;
};
