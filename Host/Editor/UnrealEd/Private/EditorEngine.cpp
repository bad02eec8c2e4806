// The editor engine: the editor world context, package saving with the editor's notifications, transactions, and
// the editor script's steps.

#include "Editor.h"

#include "EditorScript.h"
#include "Editor/TransBuffer.h"
#include "Engine/GameEngine.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Misc/CommandLine.h"
#include "Misc/ITransaction.h"
#include "Misc/PackageName.h"
#include "Misc/Parse.h"
#include "Modules/ModuleManager.h"

// Runs the editor around a single world context. Init creates the transaction buffer and that
// context, Start opens the startup map in it, Tick advances world travel and then the editor
// script, and PreExit drops the shared pointers again. Object changes reach the open transaction
// through a hook installed on UObject, not through calls made here. World saves have to go through
// SavePackage of this class for the save delegates to fire, and opening a map empties the undo
// history.
DEFINE_LOG_CATEGORY_STATIC(LogEditor, Log, All);

UEditorEngine* GEditor = nullptr;

FEditorDelegates::FOnPreSaveWorld FEditorDelegates::PreSaveWorld;
FEditorDelegates::FOnPostSaveWorld FEditorDelegates::PostSaveWorld;
FEditorDelegates::FOnAssetsDeleted FEditorDelegates::OnAssetsDeleted;
FEditorDelegates::FOnMapOpened FEditorDelegates::OnMapOpened;

namespace
{
	bool RecordInTransaction(UObject* Object)
	{
		// GUndo is null outside a transaction, so a change made then is not recorded and the hook
		// returns false.
		return GUndo && GUndo->SaveObject(Object);
	}
} // namespace

UEditorEngine::UEditorEngine() {}

UEditorEngine::~UEditorEngine() = default;

void UEditorEngine::Init(IEngineLoop* InEngineLoop)
{
	Super::Init(InEngineLoop);
	// The first engine to initialise claims GEditor. PreExit clears it only for that same
	// instance, so a second engine neither takes over nor wipes the pointer.
	if (!GEditor)
	{
		GEditor = this;
	}
	Trans = NewObject<UTransBuffer>(this, TEXT("TransBuffer"));
	// The hook is one function pointer shared by all objects, which is why PreExit has to reset
	// it.
	UObject::SetModifyHook(&RecordInTransaction);
	EditorContext = &CreateNewWorldContext(EWorldType::Editor);
	// The editor's own settings pages, there before the engine's post-init, when plugins register theirs.
	FModuleManager::Get().LoadModule(TEXT("Settings"));

	FString ScriptFile;
	if (FCommandLine::IsInitialized() && FParse::Value(FCommandLine::Get(), TEXT("EditorScript="), ScriptFile))
	{
		Script = MakeUnique<FEditorScript>(ScriptFile);
	}
}

void UEditorEngine::Start()
{
	Super::Start();
	const FString Map = UGameEngine::GetStartupMap(FCommandLine::IsInitialized() ? FCommandLine::Get() : TEXT(""));
	if (Map.IsEmpty())
	{
		UE_LOG(LogEditor, Warning,
		       TEXT("No map to edit: none on the command line and no GameDefaultMap in "
		            "[/Script/EngineSettings.GameMapsSettings]"));
		return;
	}
	bStartupMapLoaded = OpenMap(Map);
}

bool UEditorEngine::OpenMap(const FString& MapName)
{
	FString Error;
	if (!LoadMap(GetEditorWorldContext(), MapName, Error))
	{
		// A failed load returns before the undo buffer is reset and before OnMapOpened is
		// broadcast.
		UE_LOG(LogEditor, Error, TEXT("Failed to load map '%s': %s"), *MapName, *Error);
		return false;
	}
	// As in the editor, every sub-level of the map is loaded and shown for editing.
	UWorld* World = GetEditorWorldContext().World();
	// The two flags only ask for the level; the flush after the loop carries the requests out
	// before OpenMap goes on. Listeners of OnMapOpened and the next script step therefore meet the
	// sub-levels already processed.
	for (ULevelStreaming* StreamingLevel : World->GetStreamingLevels())
	{
		if (StreamingLevel)
		{
			StreamingLevel->SetShouldBeLoaded(true);
			StreamingLevel->SetShouldBeVisible(true);
		}
	}
	World->FlushLevelStreaming();
	// Steps recorded on the old world's objects cannot be undone once it is closed.
	Trans->Reset(FText::FromString(TEXT("Map opened")));
	const FString& Opened = GetEditorWorldContext().LastURL;
	UE_LOG(LogEditor, Log, TEXT("Editing map %s"), *Opened);
	// Filename stays empty when no package file is found for the opened map, and the broadcast is
	// made all the same.
	FString Filename;
	FPackageName::DoesPackageExist(Opened, nullptr, &Filename);
	FEditorDelegates::OnMapOpened.Broadcast(Filename, false);
	return true;
}

void UEditorEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	// Travel comes first, so a script step sees the world that this frame's travel left behind.
	TickWorldTravel(GetEditorWorldContext(), DeltaSeconds);
	if (Script)
	{
		Script->Tick(*this);
	}
}

void UEditorEngine::PreExit()
{
	Super::PreExit();
	// From here on GetEditorWorldContext stops at its check instead of handing out a context of an
	// engine that has shut down.
	EditorContext = nullptr;
	UObject::SetModifyHook(nullptr);
	if (GEditor == this)
	{
		GEditor = nullptr;
	}
}

FWorldContext& UEditorEngine::GetEditorWorldContext(bool bEnsureIsGWorld)
{
	checkf(EditorContext, TEXT("The editor engine has no editor world context before Init or after PreExit"));
	return *EditorContext;
}

bool UEditorEngine::SavePackage(UPackage* InOuter, UObject* Base, EObjectFlags TopLevelFlags, const TCHAR* Filename,
                                FOutputDevice* Error, FLinkerLoad* Conform, bool bForceByteSwapping,
                                bool bWarnOfLongFilename, uint32 SaveFlags)
{
	// Base may be null or some other object of a map package, so the world is then looked up in
	// the package. Without a world neither delegate fires; with one, PostSaveWorld follows
	// PreSaveWorld even when the save failed, and bSuccess tells listeners which it was.
	UWorld* World = Cast<UWorld>(Base);
	if (!World && InOuter)
	{
		World = UWorld::FindWorldInPackage(InOuter);
	}
	if (World)
	{
		FEditorDelegates::PreSaveWorld.Broadcast(SaveFlags, World);
	}
	const bool bSuccess = UPackage::SavePackage(InOuter, Base, TopLevelFlags, Filename, Error, Conform,
	                                            bForceByteSwapping, bWarnOfLongFilename, SaveFlags);
	if (World)
	{
		FEditorDelegates::PostSaveWorld.Broadcast(SaveFlags, World, bSuccess);
	}
	return bSuccess;
}

int32 UEditorEngine::BeginTransaction(const TCHAR* TransactionContext, const FText& Description, UObject* PrimaryObject)
{
	// Trans is null until Init has run. The transaction methods then answer INDEX_NONE or false,
	// and cancelling does nothing.
	return Trans ? Trans->Begin(TransactionContext, Description, PrimaryObject) : INDEX_NONE;
}

int32 UEditorEngine::EndTransaction()
{
	return Trans ? Trans->End() : INDEX_NONE;
}

void UEditorEngine::CancelTransaction(int32 Index)
{
	if (Trans)
	{
		Trans->Cancel(Index);
	}
}

bool UEditorEngine::UndoTransaction(bool bCanRedo)
{
	return Trans && Trans->Undo(bCanRedo);
}

bool UEditorEngine::RedoTransaction()
{
	return Trans && Trans->Redo();
}

bool UEditorEngine::IsTransactionActive() const
{
	return Trans && Trans->IsActive();
}
