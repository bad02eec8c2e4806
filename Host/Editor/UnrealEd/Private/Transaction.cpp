// Transactions: the recorded objects' reflected states, swapped in and out by undo and redo.

#include "Editor/Transaction.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

// A transaction holds one snapshot per object, taken when SaveObject first sees it, so before the
// changes that follow. Apply exchanges snapshot and live state, which is why a second Apply
// reverses the first.
ITransaction* GUndo = nullptr;

FObjectStateSnapshot::FObjectStateSnapshot(const UObject* Object)
{
	for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
	{
		const FProperty* Property = *It;
		// Skipped properties keep their live values through undo and redo.
		if (Property->HasAnyPropertyFlags(CPF_Transient | CPF_NonTransactional))
		{
			continue;
		}
		FValue Value{Property, std::make_unique<uint8[]>(size_t(Property->GetSize()))};
		// The copy assigns to an existing value, so the raw bytes must first hold a constructed
		// one.
		Property->InitializeValue(Value.Storage.get());
		Property->CopyCompleteValue(Value.Storage.get(), Property->ContainerPtrToValuePtr<void>(Object));
		Values.push_back(std::move(Value));
	}
}

FObjectStateSnapshot::~FObjectStateSnapshot()
{
	for (FValue& Value : Values)
	{
		// Freeing the bytes alone would leak what the values own, such as string memory.
		Value.Property->DestroyValue(Value.Storage.get());
	}
}

void FObjectStateSnapshot::Restore(UObject* Object) const
{
	for (const FValue& Value : Values)
	{
		Value.Property->CopyCompleteValue(Value.Property->ContainerPtrToValuePtr<void>(Object), Value.Storage.get());
	}
}

FTransaction::FTransaction(const TCHAR* InContext, const FText& InTitle, UObject* InPrimaryObject)
    : Context(InContext ? InContext : TEXT("")), Title(InTitle), PrimaryObject(InPrimaryObject)
{
}

bool FTransaction::SaveObject(UObject* Object)
{
	if (!Object)
	{
		return false;
	}
	if (!ContainsObject(Object))
	{
		Records.push_back(FRecord{Object, std::make_unique<FObjectStateSnapshot>(Object)});
	}
	return true;
}

bool FTransaction::ContainsObject(const UObject* Object) const
{
	for (const FRecord& Record : Records)
	{
		if (Record.Object.Get() == Object)
		{
			return true;
		}
	}
	return false;
}

void FTransaction::Apply()
{
	TArray<UObject*> Changed;
	for (FRecord& Record : Records)
	{
		// The pointer is weak: an object gone since recording is passed over.
		UObject* Object = Record.Object.Get();
		if (!Object)
		{
			continue;
		}
		// Must be taken before Restore overwrites the state that the next Apply needs.
		auto Current = std::make_unique<FObjectStateSnapshot>(Object);
		Record.State->Restore(Object);
		Record.State = std::move(Current);
		Object->MarkPackageDirty();
		Changed.Add(Object);
	}
	// A second pass, so each PostEditUndo sees all the objects already restored.
	for (UObject* Object : Changed)
	{
		Object->PostEditUndo();
	}
}
