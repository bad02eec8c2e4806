// Stands in for the engine's Misc/ITransaction.h: the undo transaction being recorded (GUndo), which UObject::Modify
// hands every transactional object to.
#pragma once

#include "CoreMinimal.h"

class UObject;

class UNREALED_API ITransaction
{
public:
	virtual ~ITransaction() = default;
	/** Records the object's reflected state as it is now, once per transaction; true when the object is recorded. */
	virtual bool SaveObject(UObject* Object) = 0;
};

/** The transaction being recorded, or null outside a transaction. */
extern UNREALED_API ITransaction* GUndo;
