// Stands in for the engine's engine object (GEngine): the world contexts, map loading and travel between maps.
// Travel requested by SetClientTravel (UGameplayStatics::OpenLevel) happens in the next TickWorldTravel of that world's
// context, before its world ticks. The timecode provider named by TimecodeProviderClassName is made and initialised in
// Start, asked by UpdateTimecode every frame and shut down in PreExit; while there is none, or it is not synchronised,
// the engine timecode (FApp::GetTimecode) keeps its last value. The game viewport client class named by
// GameViewportClientClassName is the one the game engine makes (see UGameEngine).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPath.h"
#include "Containers/IndirectArray.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "StereoRendering.h"

#include "Engine.generated.h"

class IEngineLoop;
class UGameInstance;
class UGameViewportClient;
class UTimecodeProvider;
class UWorld;

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogEngine, Log, All);
ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogLoad, Log, All);
ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogLevel, Log, All);
ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogWorld, Log, All);
ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogStreaming, Log, All);

/** What GetWorldFromContextObject does when the object has no world. */
enum class EGetWorldErrorMode
{
	/** Return null. */
	ReturnNull,
	/** Log a warning and return null. */
	LogAndReturnNull,
	/** Fatal error. */
	Assert
};

/** One world the engine runs (the game world, a play-in-editor world, the editor world) and its pending travel. */
struct ENGINE_API FWorldContext
{
	TEnumAsByte<EWorldType::Type> WorldType = EWorldType::None;
	/** Unique name of the context. */
	FName ContextHandle;
	/** Map to travel to at the next TickWorldTravel; empty when no travel is pending. */
	FString TravelURL;
	/** ETravelType of the pending travel. */
	uint8 TravelType = TRAVEL_Absolute;
	/** The map (long package name) the world was loaded from. */
	FString LastURL;
	/** Play-in-editor instance, or INDEX_NONE. */
	int32 PIEInstance = INDEX_NONE;
	/** Prefix of play-in-editor package names ("UEDPIE_0_"). */
	FString PIEPrefix;
	/** Set for one frame after a map was loaded into this context. */
	bool bWorldWasLoadedThisTick = false;
	/** The game instance whose local players play in this context's worlds; null for an editor context. */
	UGameInstance* OwningGameInstance = nullptr;
	/** The viewport client that draws this context's world; its world follows the context's current world. */
	UGameViewportClient* GameViewport = nullptr;

	UWorld* World() const { return ThisCurrentWorld; }
	void SetCurrentWorld(UWorld* World);

private:
	friend class UEngine;

	UWorld* ThisCurrentWorld = nullptr;
};

UCLASS(abstract, config = Engine, defaultconfig, transient)
class ENGINE_API UEngine : public UObject
{
	GENERATED_BODY()

public:
	UEngine();

	/** Starts the engine: becomes GEngine when there is none. */
	virtual void Init(IEngineLoop* InEngineLoop);
	/** Begins running: makes and initialises the configured timecode provider (the game engine then loads the first
	 * map). */
	virtual void Start();
	/** Runs one frame: pending travel, then the world tick of every context. */
	virtual void Tick(float DeltaSeconds, bool bIdleMode);
	/** Shuts the timecode provider down, ends play of every world and destroys the contexts; GEngine is cleared when it
	 * is this engine. */
	virtual void PreExit();

	/** Keeps the current world of every world context alive. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	const TIndirectArray<FWorldContext>& GetWorldContexts() const { return WorldList; }
	FWorldContext& CreateNewWorldContext(EWorldType::Type WorldType);
	void DestroyWorldContext(UWorld* InWorld);
	FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld);
	FWorldContext& GetWorldContextFromWorldChecked(const UWorld* InWorld);
	FWorldContext* GetWorldContextFromHandle(const FName WorldContextHandle);
	FWorldContext* GetWorldContextFromPIEInstance(const int32 PIEInstance);

	/** The world of Object (Object->GetWorld()); see EGetWorldErrorMode for an object without one. */
	UWorld* GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const;
	UWorld* GetWorldFromContextObjectChecked(const UObject* Object) const
	{
		return GetWorldFromContextObject(Object, EGetWorldErrorMode::Assert);
	}

	/** Asks for travel of the world's context to NextURL ("Map?Options"); done at the next TickWorldTravel. */
	void SetClientTravel(UWorld* InWorld, const TCHAR* NextURL, ETravelType InTravelType);
	/** Performs the context's pending travel, if any: on success the old world ends play and the new map plays. */
	void TickWorldTravel(FWorldContext& WorldContext, float DeltaSeconds);

	/** Resolves a map name in place: a long package name is kept when the package exists; a short name is searched for
	 * in the project's content (Name.umap, letter case ignored). False when no map is found. */
	bool MakeSureMapNameIsValid(FString& InOutMapName);

	/**
	 * Loads the map URL (a long package name, optional "?options") into the context: the context's old world ends play
	 * (LevelTransition) and is destroyed, garbage is collected (nothing of the old world survives), the new world is
	 * initialized and, in a game or play-in-editor context, begins
	 * play, then FCoreUObjectDelegates::PostLoadMapWithWorld is raised (an editor context's world only registers its
	 * components). On failure the old world is kept, Error says why and false is returned.
	 */
	virtual bool LoadMap(FWorldContext& WorldContext, const FString& URL, FString& Error);

	/** A line of the on-screen debug text (kept for a test or a view to read). */
	void AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage,
	                             bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D(1.0f, 1.0f));
	void ClearOnScreenDebugMessages() { OnScreenMessages.Reset(); }

	struct FOnScreenMessage
	{
		uint64 Key = 0;
		float TimeToDisplay = 0.0f;
		FColor DisplayColor;
		FString Text;
	};
	const TArray<FOnScreenMessage>& GetOnScreenDebugMessages() const { return OnScreenMessages; }

	/** The class of the timecode provider that Start makes: TimecodeProviderClassName of [/Script/Engine.Engine] in the
	 * engine configuration, such as /Script/Pivora.PivoraTimecodeProvider. None: no provider. */
	UPROPERTY(GlobalConfig)
	FSoftClassPath TimecodeProviderClassName;

	/** The provider the engine timecode comes from, or null. */
	UTimecodeProvider* GetTimecodeProvider() const { return TimecodeProvider; }
	/** Shuts the current provider down and initialises the new one (which may be null); a provider whose Initialize
	 * fails is not kept, and false is returned. */
	bool SetTimecodeProvider(UTimecodeProvider* InTimecodeProvider);
	/** The engine loop's timecode step, once a frame after the frame's time is set: a synchronised provider's frame
	 * time becomes FApp's timecode and timecode frame rate. */
	void UpdateTimecode();

	/** The class of the game viewport client the game engine makes: GameViewportClientClassName of
	 * [/Script/Engine.Engine] in the engine configuration, such as /Script/Pivora.PivoraViewportClient. None: the
	 * engine's own UGameViewportClient. */
	UPROPERTY(GlobalConfig)
	FSoftClassPath GameViewportClientClassName;

	/** The viewport client of the game's window; null without one (an editor engine, or before Init). */
	UPROPERTY(Transient)
	UGameViewportClient* GameViewport = nullptr;

	/** The engine loop's viewport draw: the game viewport draws its frame. */
	virtual void RedrawViewports();

	/** The stereo rendering device, while a module provides one (nDisplay, while it runs a cluster configuration). */
	TSharedPtr<IStereoRendering, ESPMode::ThreadSafe> StereoRenderingDevice;

protected:
	UPROPERTY(Transient)
	UTimecodeProvider* TimecodeProvider = nullptr;

	TIndirectArray<FWorldContext> WorldList;
	int32 NextWorldContextHandle = 0;
	TArray<FOnScreenMessage> OnScreenMessages;
};

/** The running engine; null before the engine loop created it and after exit. */
extern ENGINE_API UEngine* GEngine;

/** Distance of the near clipping plane of every view, in world units; views have no far plane (it is at infinity). */
extern ENGINE_API float GNearClippingPlane;
