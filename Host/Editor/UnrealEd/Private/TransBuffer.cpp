// The undo buffer of the editor engine.

#include "Editor/TransBuffer.h"

#include "Editor.h"

// Queue holds the steps oldest first, and its last UndoCount entries are the undone ones. Begin
// and End move ActiveCount, and GUndo points at the newest step while it is above zero. Undo and
// Redo move only the boundary between done and undone steps, and run only with no transaction
// open.
DEFINE_LOG_CATEGORY_STATIC(LogEditorTransaction, Log, All);

int32 UTransBuffer::Begin(const TCHAR* SessionContext, const FText& Description, UObject* PrimaryObject)
{
	if (ActiveCount++ == 0)
	{
		// A new step: the steps undone so far can no longer be redone.
		Queue.resize(Queue.size() - size_t(UndoCount));
		UndoCount = 0;
		Queue.push_back(std::make_unique<FTransaction>(SessionContext, Description, PrimaryObject));
		GUndo = Queue.back().get();
	}
	return ActiveCount - 1;
}

int32 UTransBuffer::End()
{
	if (ActiveCount == 0)
	{
		UE_LOG(LogEditorTransaction, Warning, TEXT("End of a transaction that was not begun"));
		return 0;
	}
	if (--ActiveCount == 0)
	{
		// An empty step would make one Undo appear to do nothing.
		if (!Queue.empty() && Queue.back()->GetRecordCount() == 0)
		{
			Queue.pop_back();
		}
		GUndo = nullptr;
	}
	return ActiveCount;
}

void UTransBuffer::Cancel(int32 StartIndex)
{
	if (ActiveCount == 0)
	{
		return;
	}
	if (StartIndex != 0)
	{
		// An inner scope leaves; the transaction it joined stays open.
		--ActiveCount;
		return;
	}
	// Closes all nesting levels at once, however deep. Begin removed the undone steps, so the last
	// entry is the open transaction.
	ActiveCount = 0;
	if (!Queue.empty())
	{
		Queue.pop_back();
	}
	GUndo = nullptr;
}

bool UTransBuffer::Undo(bool bCanRedo)
{
	if (ActiveCount > 0 || bUndoRedoRunning)
	{
		UE_LOG(LogEditorTransaction, Warning, TEXT("Cannot undo while a transaction is open"));
		return false;
	}
	if (!CanUndo())
	{
		UE_LOG(LogEditorTransaction, Warning, TEXT("Nothing to undo"));
		return false;
	}
	// The newest step not undone yet: with 5 steps and UndoCount 2 this is index 2.
	FTransaction& Transaction = *Queue[Queue.size() - size_t(UndoCount) - 1];
	++UndoCount;
	UE_LOG(LogEditorTransaction, Log, TEXT("Undo %s"), *Transaction.GetTitle().ToString());
	// Apply calls PostEditUndo on the objects; an Undo or Redo started from there is refused.
	bUndoRedoRunning = true;
	Transaction.Apply();
	bUndoRedoRunning = false;
	if (!bCanRedo)
	{
		// Removes this step and also those undone before it.
		Queue.resize(Queue.size() - size_t(UndoCount));
		UndoCount = 0;
	}
	return true;
}

bool UTransBuffer::Redo()
{
	if (ActiveCount > 0 || bUndoRedoRunning)
	{
		UE_LOG(LogEditorTransaction, Warning, TEXT("Cannot redo while a transaction is open"));
		return false;
	}
	if (!CanRedo())
	{
		UE_LOG(LogEditorTransaction, Warning, TEXT("Nothing to redo"));
		return false;
	}
	// The step undone last: with 5 steps and UndoCount 2 this is index 3, read before the count
	// drops.
	FTransaction& Transaction = *Queue[Queue.size() - size_t(UndoCount)];
	--UndoCount;
	UE_LOG(LogEditorTransaction, Log, TEXT("Redo %s"), *Transaction.GetTitle().ToString());
	bUndoRedoRunning = true;
	Transaction.Apply();
	bUndoRedoRunning = false;
	return true;
}

bool UTransBuffer::CanUndo(FText* Text) const
{
	return ActiveCount == 0 && size_t(UndoCount) < Queue.size();
}

bool UTransBuffer::CanRedo(FText* Text) const
{
	return ActiveCount == 0 && UndoCount > 0;
}

const FTransaction* UTransBuffer::GetTransaction(int32 QueueIndex) const
{
	return QueueIndex >= 0 && size_t(QueueIndex) < Queue.size() ? Queue[size_t(QueueIndex)].get() : nullptr;
}

const FTransaction* UTransBuffer::GetUndoContext() const
{
	return CanUndo() ? Queue[Queue.size() - size_t(UndoCount) - 1].get() : nullptr;
}

void UTransBuffer::Reset(const FText& Reason)
{
	// Clearing the queue during a transaction would leave GUndo pointing at a destroyed step.
	checkf(ActiveCount == 0, TEXT("The undo buffer cannot be reset while a transaction is open"));
	Queue.clear();
	UndoCount = 0;
}
