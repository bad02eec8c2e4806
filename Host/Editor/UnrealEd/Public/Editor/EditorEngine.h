// Stands in for the engine's UEditorEngine: the engine of an editor session (GEditor). It runs one editor world
// context, whose world is the map being edited: loaded with all its sub-levels, its components registered, never begun
// play and never ticked.
// It owns the undo buffer (Trans), saves packages (a world's save raises FEditorDelegates::PreSaveWorld and
// PostSaveWorld) and, with -EditorScript=FILE on the command line, runs that file's steps, one a frame
// (EditorScript.h).
#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "UObject/Package.h"

#include "EditorEngine.generated.h"

class FEditorScript;
class UTransBuffer;

UCLASS(config = Engine, transient)
class UNREALED_API UEditorEngine : public UEngine
{
	GENERATED_BODY()

public:
	UEditorEngine();
	~UEditorEngine();

	/** Becomes GEditor, makes the undo buffer and the editor world context, loads the settings module and reads
	 * -EditorScript=FILE. */
	virtual void Init(IEngineLoop* InEngineLoop) override;
	/** Loads the map to edit: the command line's map, else the project's game default map. */
	virtual void Start() override;
	/** Pending travel of the editor context, then the next step of the editor script. Editor worlds do not tick. */
	virtual void Tick(float DeltaSeconds, bool bIdleMode) override;
	/** Closes the editor world; GEditor becomes null. */
	virtual void PreExit() override;

	/** The context of the world being edited. */
	FWorldContext& GetEditorWorldContext(bool bEnsureIsGWorld = false);
	/** The world being edited, or null before a map was loaded. */
	UWorld* GetEditorWorld() { return GetEditorWorldContext().World(); }
	/** Loads a map and every one of its sub-levels into the editor context (the old world is closed) and empties the
	 * undo buffer; false with the reason logged. */
	bool OpenMap(const FString& MapName);
	/** False when Start could not load a map (the reason was logged). */
	bool HasStartupMapLoaded() const { return bStartupMapLoaded; }

	/**
	 * UPackage::SavePackage with the editor's notifications: for a package holding a world, PreSaveWorld before and
	 * PostSaveWorld (save flags, world, success) after the write, whether it worked or not.
	 */
	bool SavePackage(UPackage* InOuter, UObject* Base, EObjectFlags TopLevelFlags, const TCHAR* Filename,
	                 FOutputDevice* Error = nullptr, FLinkerLoad* Conform = nullptr, bool bForceByteSwapping = false,
	                 bool bWarnOfLongFilename = true, uint32 SaveFlags = SAVE_None);

	/** Transactions: see Editor/TransBuffer.h. BeginTransaction answers the nesting depth before the call. */
	int32 BeginTransaction(const TCHAR* TransactionContext, const FText& Description, UObject* PrimaryObject);
	int32 BeginTransaction(const FText& Description) { return BeginTransaction(nullptr, Description, nullptr); }
	int32 EndTransaction();
	void CancelTransaction(int32 Index);
	bool UndoTransaction(bool bCanRedo = true);
	bool RedoTransaction();
	bool IsTransactionActive() const;
	bool CanTransact() const { return Trans != nullptr; }

	/** The undo buffer. */
	UPROPERTY()
	UTransBuffer* Trans = nullptr;

private:
	FWorldContext* EditorContext = nullptr;
	TUniquePtr<FEditorScript> Script;
	bool bStartupMapLoaded = false;
};
