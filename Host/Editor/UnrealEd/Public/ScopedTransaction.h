// Stands in for the engine's ScopedTransaction.h: an undo transaction that lasts as long as the scope. Scopes nest:
// an inner scope joins the outer one's transaction, so the whole change is one undo step under the outer's title.
#pragma once

#include "CoreMinimal.h"

class UObject;

class UNREALED_API FScopedTransaction
{
public:
	FScopedTransaction(const FText& SessionName, const bool bShouldActuallyTransact = true);
	FScopedTransaction(const TCHAR* TransactionContext, const FText& SessionName, UObject* PrimaryObject,
	                   const bool bShouldActuallyTransact = true);
	~FScopedTransaction();
	FScopedTransaction(const FScopedTransaction&) = delete;
	FScopedTransaction& operator=(const FScopedTransaction&) = delete;

	/** Drops the transaction (what it changed stays changed). */
	void Cancel();
	/** Whether this scope opened or joined a transaction that is still open. */
	bool IsOutstanding() const { return Index >= 0; }

private:
	void Construct(const TCHAR* TransactionContext, const FText& SessionName, UObject* PrimaryObject,
	               const bool bShouldActuallyTransact);

	int32 Index = -1;
};
