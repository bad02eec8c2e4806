// The engine object: world contexts, map loading and travel.

#include "Engine/Engine.h"

#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/TimecodeProvider.h"
#include "Engine/World.h"
#include "HAL/FileManager.h"
#include "MapLoader.h"
#include "Misc/App.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/GCObject.h"
#include "UObject/Package.h"

// Keeps the list of world contexts and moves worlds in and out of them. Init comes before Start,
// and PreExit gives up the timecode provider, the worlds, the contexts and the root reference, in
// that order. SetClientTravel only notes a request in a context; the next Tick picks it up through
// TickWorldTravel, which calls LoadMap, and then ticks whichever world the context holds. LoadMap
// brings the new world in before it tears the old one down, so a map that fails to load leaves the
// old world in place.
DEFINE_LOG_CATEGORY(LogEngine);
DEFINE_LOG_CATEGORY(LogLoad);
DEFINE_LOG_CATEGORY(LogLevel);
DEFINE_LOG_CATEGORY(LogWorld);
DEFINE_LOG_CATEGORY(LogStreaming);

UEngine* GEngine = nullptr;
float GNearClippingPlane = 10.0f;

// Worlds are swapped through here rather than by assigning ThisCurrentWorld, because the viewport
// client holds its own World pointer that must change in the same step. With null it stops the
// viewport from drawing a world that is about to be destroyed.
void FWorldContext::SetCurrentWorld(UWorld* World)
{
	ThisCurrentWorld = World;
	if (GameViewport)
	{
		GameViewport->World = World;
	}
}

UEngine::UEngine() {}

void UEngine::Init(IEngineLoop* InEngineLoop)
{
	// The first engine to initialize becomes the global one; a later one leaves GEngine alone, and
	// PreExit clears it only for the engine that owns it.
	if (!GEngine)
	{
		GEngine = this;
	}
	// Keeps the engine alive through garbage collection until PreExit calls RemoveFromRoot.
	AddToRoot();
	HostMaps::EnsureLoadersRegistered();
}

void UEngine::Start()
{
	// An unset class name means no timecode provider is wanted, so nothing is logged.
	if (TimecodeProviderClassName.IsNull())
	{
		return;
	}
	UClass* ProviderClass = TimecodeProviderClassName.TryLoadClass<UTimecodeProvider>();
	// TryLoadClass gives null for a class that does not derive from UTimecodeProvider as well as
	// for a missing one. Abstract classes are refused because NewObject cannot instantiate them.
	if (!ProviderClass || ProviderClass->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogEngine, Error, TEXT("Engine config value TimecodeProviderClassName '%s' is not a valid class name."),
		       *TimecodeProviderClassName.ToString());
		return;
	}
	if (!SetTimecodeProvider(NewObject<UTimecodeProvider>(this, ProviderClass)))
	{
		UE_LOG(LogEngine, Warning, TEXT("The timecode provider %s could not be initialized."),
		       *ProviderClass->GetName());
		return;
	}
	UE_LOG(LogEngine, Log, TEXT("Timecode provider: %s"), *ProviderClass->GetName());
}

// Shuts the current provider down before the new one initializes, so two are not active at once.
// If the new one fails, the engine is left with no provider; the old one does not come back. Null
// is a valid argument that just removes the provider and returns true, which is how PreExit uses
// it.
bool UEngine::SetTimecodeProvider(UTimecodeProvider* InTimecodeProvider)
{
	if (TimecodeProvider)
	{
		TimecodeProvider->Shutdown(this);
	}
	TimecodeProvider = InTimecodeProvider;
	if (TimecodeProvider && !TimecodeProvider->Initialize(this))
	{
		TimecodeProvider = nullptr;
		return false;
	}
	return true;
}

void UEngine::UpdateTimecode()
{
	// While the provider is missing or not synchronized, FApp keeps the timecode it was last
	// given.
	if (TimecodeProvider &&
	    TimecodeProvider->GetSynchronizationState() == ETimecodeProviderSynchronizationState::Synchronized)
	{
		const FQualifiedFrameTime FrameTime = TimecodeProvider->GetQualifiedFrameTime();
		FApp::SetTimecodeAndFrameRate(FrameTime.ToTimecode(), FrameTime.Rate);
	}
}

void UEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	for (int32 Index = 0; Index < WorldList.Num(); ++Index)
	{
		FWorldContext& Context = WorldList[Index];
		// Cleared before travel is handled, because LoadMap sets it again for a world loaded
		// during this tick.
		Context.bWorldWasLoadedThisTick = false;
		// Travel comes before the world tick, so the old world is not ticked again and a newly
		// loaded world gets its first tick in this same frame. The world must be read from the
		// context afterwards, since travel may have replaced it.
		TickWorldTravel(Context, DeltaSeconds);
		if (UWorld* World = Context.World())
		{
			World->Tick(LEVELTICK_All, DeltaSeconds);
		}
	}
}

void UEngine::PreExit()
{
	SetTimecodeProvider(nullptr);
	for (int32 Index = 0; Index < WorldList.Num(); ++Index)
	{
		if (UWorld* World = WorldList[Index].World())
		{
			// The context, and with it the viewport client, lets go of the world before the world
			// is destroyed.
			WorldList[Index].SetCurrentWorld(nullptr);
			World->DestroyWorld(false);
			HostMaps::ReleaseMapPackage(World);
		}
	}
	WorldList.Empty();
	if (GEngine == this)
	{
		GEngine = nullptr;
	}
	RemoveFromRoot();
}

FWorldContext& UEngine::CreateNewWorldContext(EWorldType::Type WorldType)
{
	// Contexts live on the heap and the list takes ownership of them. Their addresses stay the
	// same when the list grows, which the game instance relies on, as it keeps a pointer to its
	// context. RemoveAt and Empty delete them, so such pointers must be dropped by then.
	FWorldContext* Context = new FWorldContext();
	Context->WorldType = WorldType;
	// The counter only goes up, so a handle is not reused after its context is destroyed: at 3
	// this makes Context_3 and the next context gets Context_4.
	Context->ContextHandle = FName(*FString::Printf(TEXT("Context_%d"), NextWorldContextHandle++));
	WorldList.Add(Context);
	return *Context;
}

void UEngine::RedrawViewports()
{
	if (GameViewport && GameViewport->Viewport)
	{
		GameViewport->Viewport->Draw();
	}
}

// Contexts are plain structs made with new, so the collector learns of their worlds only through
// this report.
void UEngine::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UEngine* This = (UEngine*)InThis;
	for (int32 Index = 0; Index < This->WorldList.Num(); ++Index)
	{
		FWorldContext& Context = This->WorldList[Index];
		Collector.AddReferencedObject(Context.ThisCurrentWorld, This);
	}
	Super::AddReferencedObjects(InThis, Collector);
}

void UEngine::DestroyWorldContext(UWorld* InWorld)
{
	for (int32 Index = 0; Index < WorldList.Num(); ++Index)
	{
		// Only the context goes; its world is not destroyed here. A null InWorld removes the first
		// context that has no world.
		if (WorldList[Index].World() == InWorld)
		{
			WorldList.RemoveAt(Index);
			return;
		}
	}
}

FWorldContext* UEngine::GetWorldContextFromWorld(const UWorld* InWorld)
{
	// A null InWorld finds the first context without a world, or null if all of them have one.
	for (int32 Index = 0; Index < WorldList.Num(); ++Index)
	{
		if (WorldList[Index].World() == InWorld)
		{
			return &WorldList[Index];
		}
	}
	return nullptr;
}

FWorldContext& UEngine::GetWorldContextFromWorldChecked(const UWorld* InWorld)
{
	FWorldContext* Context = GetWorldContextFromWorld(InWorld);
	checkf(Context, TEXT("No world context for %s"), InWorld ? *InWorld->GetName() : TEXT("None"));
	return *Context;
}

FWorldContext* UEngine::GetWorldContextFromHandle(const FName WorldContextHandle)
{
	for (int32 Index = 0; Index < WorldList.Num(); ++Index)
	{
		if (WorldList[Index].ContextHandle == WorldContextHandle)
		{
			return &WorldList[Index];
		}
	}
	return nullptr;
}

FWorldContext* UEngine::GetWorldContextFromPIEInstance(const int32 PIEInstance)
{
	for (int32 Index = 0; Index < WorldList.Num(); ++Index)
	{
		// The world type is compared too, so a context of another kind that carries the same
		// instance number is not returned.
		if (WorldList[Index].WorldType == EWorldType::PIE && WorldList[Index].PIEInstance == PIEInstance)
		{
			return &WorldList[Index];
		}
	}
	return nullptr;
}

// A null object and an object without a world are handled alike: Assert stops the program,
// LogAndReturnNull warns, and the remaining mode returns null silently.
UWorld* UEngine::GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const
{
	if (!Object)
	{
		checkf(ErrorMode != EGetWorldErrorMode::Assert,
		       TEXT("A null object was passed as a world context object to UEngine::GetWorldFromContextObject()."));
		if (ErrorMode == EGetWorldErrorMode::LogAndReturnNull)
		{
			UE_LOG(LogEngine, Warning,
			       TEXT("A null object was passed as a world context object to UEngine::GetWorldFromContextObject()."));
		}
		return nullptr;
	}
	UWorld* World = Object->GetWorld();
	if (!World)
	{
		checkf(ErrorMode != EGetWorldErrorMode::Assert,
		       TEXT("No world was found for object (%s) passed in to UEngine::GetWorldFromContextObject()."),
		       *Object->GetFullName());
		if (ErrorMode == EGetWorldErrorMode::LogAndReturnNull)
		{
			UE_LOG(LogEngine, Warning,
			       TEXT("No world was found for object (%s) passed in to UEngine::GetWorldFromContextObject()."),
			       *Object->GetFullName());
		}
	}
	return World;
}

void UEngine::SetClientTravel(UWorld* InWorld, const TCHAR* NextURL, ETravelType InTravelType)
{
	FWorldContext* Context = GetWorldContextFromWorld(InWorld);
	if (!Context)
	{
		UE_LOG(LogEngine, Warning, TEXT("SetClientTravel: %s is not a world of the engine"),
		       InWorld ? *InWorld->GetName() : TEXT("None"));
		return;
	}
	// The map is not loaded here, so game code may call this from inside the world that is to be
	// replaced. A second request before the next tick overwrites the first, and an empty URL
	// amounts to no request.
	Context->TravelURL = NextURL;
	Context->TravelType = uint8(InTravelType);
}

void UEngine::TickWorldTravel(FWorldContext& WorldContext, float DeltaSeconds)
{
	if (WorldContext.TravelURL.IsEmpty())
	{
		return;
	}
	// The request is copied and cleared before LoadMap runs. A failed travel is therefore not
	// retried every frame, and a travel requested while the new map begins play survives for the
	// next tick instead of being wiped.
	const FString URL = WorldContext.TravelURL;
	WorldContext.TravelURL.Empty();
	FString Error;
	if (!LoadMap(WorldContext, URL, Error))
	{
		UE_LOG(LogEngine, Error, TEXT("Travel to '%s' failed: %s"), *URL, *Error);
	}
}

// Turns an object path, a long package name or a bare map name into the long package name of an
// existing map. The argument may already have been shortened to a package name when the result is
// false.
bool UEngine::MakeSureMapNameIsValid(FString& InOutMapName)
{
	// "/Game/Maps/Main.Main" becomes "/Game/Maps/Main".
	if (InOutMapName.Contains(TEXT(".")) && InOutMapName.StartsWith(TEXT("/")))
	{
		InOutMapName = FPackageName::ObjectPathToPackageName(InOutMapName);
	}
	if (!FPackageName::IsShortPackageName(InOutMapName))
	{
		FString Filename;
		// Existence alone is not enough: the extension check turns away packages that hold other
		// assets.
		return FPackageName::DoesPackageExist(InOutMapName, nullptr, &Filename) &&
		       Filename.EndsWith(FPackageName::GetMapPackageExtension());
	}

	const FString ContentDir = FPaths::ProjectContentDir();
	if (ContentDir.IsEmpty() || !FPaths::DirectoryExists(ContentDir))
	{
		return false;
	}
	TArray<FString> Files;
	IFileManager::Get().FindFilesRecursive(Files, *ContentDir,
	                                       *(FString(TEXT("*")) + FPackageName::GetMapPackageExtension()), true, false);
	// Two folders may hold maps of the same name. Sorting makes the first path in order win,
	// whatever order the file system lists them in.
	Files.Sort();
	for (const FString& File : Files)
	{
		if (FPaths::GetBaseFilename(File).Equals(InOutMapName, ESearchCase::IgnoreCase))
		{
			FString PackageName;
			// A file that has no package name is passed over, and the search goes on to the next
			// match.
			if (FPackageName::TryConvertFilenameToLongPackageName(File, PackageName))
			{
				InOutMapName = PackageName;
				return true;
			}
		}
	}
	return false;
}

bool UEngine::LoadMap(FWorldContext& WorldContext, const FString& URL, FString& Error)
{
	FString MapName = URL;
	FString Options;
	// Split leaves its outputs alone when there is no "?", so MapName then keeps the whole URL.
	// "/Game/Maps/Main?Name=A" gives "/Game/Maps/Main"; the players' SpawnPlayActor later gets the
	// full URL, options included.
	URL.Split(TEXT("?"), &MapName, &Options);
	MapName.TrimStartAndEndInline();
	if (MapName.IsEmpty() || !MakeSureMapNameIsValid(MapName))
	{
		Error = FString::Printf(TEXT("The map '%s' does not exist."), *MapName);
		return false;
	}
	UE_LOG(LogLoad, Log, TEXT("LoadMap: %s"), *URL);
	FCoreUObjectDelegates::PreLoadMap.Broadcast(MapName);

	FString TargetName = MapName;
	// Play in the editor loads the map under a prefixed name, so the copy does not collide with
	// the edited package: with prefix "UEDPIE_0_", "/Game/Maps/Main" is loaded as
	// "/Game/Maps/UEDPIE_0_Main".
	if (WorldContext.WorldType == EWorldType::PIE && !WorldContext.PIEPrefix.IsEmpty())
	{
		TargetName = FPackageName::GetLongPackagePath(MapName) + TEXT("/") + WorldContext.PIEPrefix +
		             FPackageName::GetShortName(MapName);
	}

	// Reopening the running map: its package makes way for the new copy, and gets its name back if the new copy fails.
	UWorld* OldWorld = WorldContext.World();
	UPackage* OldPackage = OldWorld ? OldWorld->GetOutermost() : nullptr;
	// Compared with TargetName, not MapName, because a played copy carries the prefix. Case is
	// ignored, as it is in package names.
	const bool bSameMap = OldPackage && OldPackage->GetName().Equals(TargetName, ESearchCase::IgnoreCase);
	const FString OldPackageName = OldPackage ? OldPackage->GetName() : FString();
	if (bSameMap)
	{
		OldPackage->Rename(*(TEXT("/Temp/Reloading/") + FPackageName::GetShortName(OldPackageName)), nullptr,
		                   REN_DontCreateRedirectors);
	}

	UWorld* NewWorld = HostMaps::LoadMapPackage(MapName, TargetName, Error);
	if (!NewWorld)
	{
		if (bSameMap)
		{
			OldPackage->Rename(*OldPackageName, nullptr, REN_DontCreateRedirectors);
		}
		return false;
	}

	if (OldWorld)
	{
		// Detached first, so that neither the context nor the viewport client points at the world
		// while it is taken apart.
		WorldContext.SetCurrentWorld(nullptr);
		OldWorld->CleanupWorld(false, true, NewWorld);
		OldWorld->EndPlay(EEndPlayReason::LevelTransition);
		OldWorld->DestroyWorld(false, NewWorld);
		HostMaps::ReleaseMapPackage(OldWorld);
	}

	// The new world must be rooted and in its context before the collection below, which would
	// otherwise find nothing here holding it.
	NewWorld->AddToRoot();
	NewWorld->WorldType = WorldContext.WorldType;
	if (WorldContext.WorldType == EWorldType::PIE)
	{
		NewWorld->SetPlayInEditorInstance(WorldContext.PIEInstance);
	}
	WorldContext.SetCurrentWorld(NewWorld);
	WorldContext.LastURL = URL;
	if (OldWorld)
	{
		// Nothing of the old world is reachable any more; it goes before the new world starts.
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	}
	NewWorld->InitWorld();
	WorldContext.bWorldWasLoadedThisTick = true;
	if (WorldContext.WorldType != EWorldType::Game && WorldContext.WorldType != EWorldType::PIE)
	{
		// A world that is edited, not played: its components register, its actors do not begin play.
		NewWorld->UpdateWorldComponents();
		return true;
	}
	// Actors are initialized before the controllers are spawned, and both come before BeginPlay.
	NewWorld->InitializeActorsForPlay(true);
	if (UGameInstance* GameInstance = WorldContext.OwningGameInstance)
	{
		// The game's local players get their controllers in the new world before it begins play.
		NewWorld->SetGameInstance(GameInstance);
		for (ULocalPlayer* Player : GameInstance->GetLocalPlayers())
		{
			FString SpawnError;
			// A player without a controller does not fail the load; the error is logged and the
			// map starts anyway.
			if (Player && !Player->SpawnPlayActor(URL, SpawnError, NewWorld))
			{
				UE_LOG(LogLoad, Error, TEXT("Couldn't spawn the controller of %s: %s"), *Player->GetName(),
				       *SpawnError);
			}
		}
	}
	NewWorld->BeginPlay();
	FCoreUObjectDelegates::PostLoadMapWithWorld.Broadcast(NewWorld);
	return true;
}

void UEngine::AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage,
                                      bool bNewerOnTop, const FVector2D& TextScale)
{
	// The key -1 stands for no key: such messages are added anew each time and do not replace one
	// another. With another key, say 5, a second call rewrites the first message where it stands,
	// and bNewerOnTop has no effect.
	if (Key != uint64(-1))
	{
		for (FOnScreenMessage& Message : OnScreenMessages)
		{
			if (Message.Key == Key)
			{
				Message.TimeToDisplay = TimeToDisplay;
				Message.DisplayColor = DisplayColor;
				Message.Text = DebugMessage;
				return;
			}
		}
	}
	FOnScreenMessage Message;
	Message.Key = Key;
	Message.TimeToDisplay = TimeToDisplay;
	Message.DisplayColor = DisplayColor;
	Message.Text = DebugMessage;
	if (bNewerOnTop)
	{
		OnScreenMessages.Insert(Message, 0);
	}
	else
	{
		OnScreenMessages.Add(Message);
	}
}
