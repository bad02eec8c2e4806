// The game engine: one game world, its first map and the frame's world tick.

#include "Engine/GameEngine.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameMapsSettings.h"
#include "Misc/CommandLine.h"
#include "Misc/PackageName.h"
#include "Misc/Parse.h"

UGameEngine::UGameEngine() {}

void UGameEngine::Init(IEngineLoop* InEngineLoop)
{
	Super::Init(InEngineLoop);
	FWorldContext& Context = CreateNewWorldContext(EWorldType::Game);
	GameInstance = NewObject<UGameInstance>(this, TEXT("GameInstance"));
	GameInstance->SetWorldContext(&Context);
	Context.OwningGameInstance = GameInstance;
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
	for (int32 Index = 0; Index < WorldList.Num() && !Context; ++Index)
	{
		Context = WorldList[Index].WorldType == EWorldType::Game ? &WorldList[Index] : nullptr;
	}
	if (!Context)
	{
		Context = &CreateNewWorldContext(EWorldType::Game);
		Context->OwningGameInstance = GameInstance;
		GameInstance->SetWorldContext(Context);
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
	Super::PreExit();
	if (GameInstance)
	{
		GameInstance->SetWorldContext(nullptr);
	}
}

UWorld* UGameEngine::GetGameWorld()
{
	for (int32 Index = 0; Index < WorldList.Num(); ++Index)
	{
		if (WorldList[Index].WorldType == EWorldType::Game && WorldList[Index].World())
		{
			return WorldList[Index].World();
		}
	}
	return nullptr;
}
