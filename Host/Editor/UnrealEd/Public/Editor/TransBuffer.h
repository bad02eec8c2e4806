// Stands in for the engine's undo buffer (UTransBuffer, GEditor->Trans): the queue of transactions with its undo
// position. Begin and End nest: only the outermost pair makes a transaction, which every inner scope joins. A
// transaction that recorded nothing is dropped when it ends; beginning one removes the steps that were undone.
#pragma once

#include "CoreMinimal.h"
#include "Editor/Transaction.h"
#include "UObject/Object.h"

#include <memory>
#include <vector>

#include "TransBuffer.generated.h"

UCLASS(transient)
class UNREALED_API UTransBuffer : public UObject
{
	GENERATED_BODY()

public:
	/** Opens a transaction (or joins the open one); answers the nesting depth before this call. */
	int32 Begin(const TCHAR* SessionContext, const FText& Description, UObject* PrimaryObject = nullptr);
	/** Closes the innermost scope; the outermost closes the transaction. Answers the depth left open. */
	int32 End();
	/** Drops the open transaction, keeping what it changed, when StartIndex is the outermost scope (0); an inner scope
	 * (StartIndex above 0) only leaves it. */
	void Cancel(int32 StartIndex = 0);

	/** Undoes the last step not undone yet; false (with a log line) when there is none or a transaction is open. */
	bool Undo(bool bCanRedo = true);
	/** Redoes the last step undone; false when there is none or a transaction is open. */
	bool Redo();
	bool CanUndo(FText* Text = nullptr) const;
	bool CanRedo(FText* Text = nullptr) const;
	bool IsActive() const { return ActiveCount > 0; }

	/** Steps in the queue, undone ones included. */
	int32 GetQueueLength() const { return int32(Queue.size()); }
	/** Steps undone and not redone. */
	int32 GetUndoCount() const { return UndoCount; }
	/** The step at a queue index (0 is the oldest). */
	const FTransaction* GetTransaction(int32 QueueIndex) const;
	/** The step Undo would undo, or null. */
	const FTransaction* GetUndoContext() const;
	/** Empties the queue (a transaction must not be open). */
	void Reset(const FText& Reason);

private:
	std::vector<std::unique_ptr<FTransaction>> Queue;
	int32 UndoCount = 0;
	int32 ActiveCount = 0;
	bool bUndoRedoRunning = false;
};
