// Stands in for the engine's transaction (one undo step): the objects it recorded and, for each, its reflected state.
// Applying a transaction swaps every recorded object's state with the recorded one, so the same call undoes and redoes.
#pragma once

#include "CoreMinimal.h"
#include "Misc/ITransaction.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <memory>
#include <vector>

class FProperty;

/** The values of every non-transient reflected property of one object, copied out of it. */
class UNREALED_API FObjectStateSnapshot
{
public:
	explicit FObjectStateSnapshot(const UObject* Object);
	~FObjectStateSnapshot();
	FObjectStateSnapshot(const FObjectStateSnapshot&) = delete;
	FObjectStateSnapshot& operator=(const FObjectStateSnapshot&) = delete;

	/** Writes the copied values back into the object they were taken from. */
	void Restore(UObject* Object) const;

private:
	struct FValue
	{
		const FProperty* Property;
		std::unique_ptr<uint8[]> Storage;
	};
	std::vector<FValue> Values;
};

class UNREALED_API FTransaction : public ITransaction
{
public:
	FTransaction(const TCHAR* InContext, const FText& InTitle, UObject* InPrimaryObject);

	bool SaveObject(UObject* Object) override;

	/** Swaps the state of every recorded object still alive with its recorded state, then calls PostEditUndo on each,
	 * in recording order. */
	void Apply();

	const FText& GetTitle() const { return Title; }
	const FString& GetContext() const { return Context; }
	UObject* GetPrimaryObject() const { return PrimaryObject.Get(); }
	int32 GetRecordCount() const { return int32(Records.size()); }
	bool ContainsObject(const UObject* Object) const;

private:
	struct FRecord
	{
		TWeakObjectPtr<UObject> Object;
		std::unique_ptr<FObjectStateSnapshot> State;
	};
	FString Context;
	FText Title;
	TWeakObjectPtr<UObject> PrimaryObject;
	std::vector<FRecord> Records;
};
