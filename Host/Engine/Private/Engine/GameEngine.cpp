// The game engine: one game world, its first map and the frame's world tick.

#include "Engine/GameEngine.h"

#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "GameMapsSettings.h"
#include "Misc/CommandLine.h"
#include "Misc/PackageName.h"
#include "Misc/Parse.h"

namespace
{
	// Null means no requirement. It is shared by all game engines of the process and is read when
	// UGameEngine::Init picks the viewport client class, so setting it later does not change a
	// client that already exists.
	UClass* GRequiredGameViewportClientClass = nullptr;

	/** The game window's size: -ResX and -ResY, else the engine's default window. */
	FIntPoint GameWindowSize()
	{
		// FCommandLine::Get may not be called before the command line is set, hence the empty
		// text.
		const TCHAR* CommandLine = FCommandLine::IsInitialized() ? FCommandLine::Get() : TEXT("");
		int32 Width = 1280;
		int32 Height = 720;
		// FParse::Value leaves the default in place when the key is absent: -ResX=1920 alone gives
		// 1920 x 720. The clamp turns a width of 0 into 1.
		FParse::Value(CommandLine, TEXT("ResX="), Width);
		FParse::Value(CommandLine, TEXT("ResY="), Height);
		return FIntPoint(FMath::Clamp(Width, 1, 16384), FMath::Clamp(Height, 1, 16384));
	}
} // namespace

UGameEngine::UGameEngine() {}

void UGameEngine::SetRequiredGameViewportClientClass(UClass* InRequiredClass)
{
	GRequiredGameViewportClientClass = InRequiredClass;
}

// Never returns null: an unset or unloadable class name falls back to UGameViewportClient. The
// required class has the last word, replacing a configured class that is neither it nor derived
// from it.
UClass* UGameEngine::ResolveGameViewportClientClass() const
{
	UClass* ClientClass = UGameViewportClient::StaticClass();
	if (!GameViewportClientClassName.IsNull())
	{
		ClientClass = GameViewportClientClassName.TryLoadClass<UGameViewportClient>();
		if (!ClientClass)
		{
			ClientClass = UGameViewportClient::StaticClass();
			UE_LOG(LogEngine, Error, TEXT("Failed to load '%s', falling back to '%s'"),
			       *GameViewportClientClassName.ToString(), *ClientClass->GetName());
		}
	}
	if (GRequiredGameViewportClientClass && !ClientClass->IsChildOf(GRequiredGameViewportClientClass))
	{
		UE_LOG(LogEngine, Log, TEXT("Game viewport client: %s instead of %s, which does not derive from it"),
		       *GRequiredGameViewportClientClass->GetName(), *ClientClass->GetName());
		ClientClass = GRequiredGameViewportClientClass;
	}
	return ClientClass;
}

void UGameEngine::Init(IEngineLoop* InEngineLoop)
{
	Super::Init(InEngineLoop);
	FWorldContext& Context = CreateNewWorldContext(EWorldType::Game);
	GameInstance = NewObject<UGameInstance>(this, TEXT("GameInstance"));
	// Context and game instance point at each other; LoadMap needs the context's side to find the
	// local players.
	GameInstance->SetWorldContext(&Context);
	Context.OwningGameInstance = GameInstance;

	GameViewport = NewObject<UGameViewportClient>(this, ResolveGameViewportClientClass());
	// The context has no world yet. The client receives it later, when LoadMap calls
	// SetCurrentWorld.
	GameViewport->Init(Context, GameInstance);
	SceneViewport = MakeUnique<FViewport>(GameViewport, GameWindowSize());
	// SceneViewport owns the viewport; the client only borrows the pointer, so PreExit clears it
	// before the reset.
	GameViewport->Viewport = SceneViewport.Get();
}

FString UGameEngine::GetStartupMap(const TCHAR* CommandLine)
{
	const TCHAR* Stream = CommandLine ? CommandLine : TEXT("");
	FString Token;
	while (FParse::Token(Stream, Token, false))
	{
		if (Token.IsEmpty() || Token.StartsWith(TEXT("-")) ||
		    Token.EndsWith(TEXT(".uproject"), ESearchCase::IgnoreCase))
		{
			continue;
		}
		return Token;
	}
	FString DefaultMap = UGameMapsSettings::GetGameDefaultMap();
	if (DefaultMap.StartsWith(TEXT("/")) && DefaultMap.Contains(TEXT(".")))
	{
		DefaultMap = FPackageName::ObjectPathToPackageName(DefaultMap);
	}
	return DefaultMap;
}

void UGameEngine::Start()
{
	Super::Start();
	FWorldContext* Context = nullptr;
	// Normally finds the context made by Init; a new one is linked up in the same way only if that
	// is gone.
	for (int32 Index = 0; Index < WorldList.Num() && !Context; ++Index)
	{
		Context = WorldList[Index].WorldType == EWorldType::Game ? &WorldList[Index] : nullptr;
	}
	if (!Context)
	{
		Context = &CreateNewWorldContext(EWorldType::Game);
		Context->OwningGameInstance = GameInstance;
		GameInstance->SetWorldContext(Context);
		if (GameViewport)
		{
			GameViewport->Init(*Context, GameInstance);
		}
	}

	const FString Map = GetStartupMap(FCommandLine::IsInitialized() ? FCommandLine::Get() : TEXT(""));
	if (Map.IsEmpty())
	{
		UE_LOG(LogEngine, Error,
		       TEXT("No map to start: none on the command line and no GameDefaultMap in "
		            "[/Script/EngineSettings.GameMapsSettings]"));
		bStartupMapLoaded = false;
		return;
	}
	FString Error;
	bStartupMapLoaded = LoadMap(*Context, Map, Error);
	if (!bStartupMapLoaded)
	{
		UE_LOG(LogEngine, Error, TEXT("Failed to load map '%s': %s"), *Map, *Error);
	}
}

void UGameEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	Super::Tick(DeltaSeconds, bIdleMode);
}

void UGameEngine::PreExit()
{
	// The base class goes first, because detaching the worlds still writes to the viewport client.
	// It also deletes the contexts, so the game instance's pointer to one is cleared below.
	Super::PreExit();
	if (GameViewport)
	{
		GameViewport->Viewport = nullptr;
		GameViewport = nullptr;
	}
	SceneViewport.Reset();
	if (GameInstance)
	{
		GameInstance->SetWorldContext(nullptr);
	}
}

UWorld* UGameEngine::GetGameWorld()
{
	for (int32 Index = 0; Index < WorldList.Num(); ++Index)
	{
		// A game context whose world is not loaded is skipped, so the result is null until a map
		// has been loaded.
		if (WorldList[Index].WorldType == EWorldType::Game && WorldList[Index].World())
		{
			return WorldList[Index].World();
		}
	}
	return nullptr;
}
