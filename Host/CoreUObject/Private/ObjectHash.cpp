/*
 * Answers queries for objects by class, by outer and by name on top of the object registry. Class
 * queries and the iterator first run pending registrations, so that classes waiting to be
 * registered are found, and then scan all slots. Outer queries use the registry's index of inners
 * instead and do not run pending registrations. The Get functions are collectors built on the
 * ForEach functions, so both follow the same filters.
 */
#include "ObjectRegistry.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"

namespace
{
	// Objects pending kill are left out whatever flags the caller passes; the two flag sets only
	// exclude more.
	bool Excluded(const UObject* Object, EObjectFlags ExcludeFlags, EInternalObjectFlags ExcludeInternal)
	{
		return Object->HasAnyFlags(ExcludeFlags) || Object->IsPendingKill() ||
		       (ExcludeInternal != EInternalObjectFlags::None && Object->HasAnyInternalFlags(ExcludeInternal));
	}
} // namespace

void ForEachObjectOfClass(const UClass* ClassToLookFor, TFunctionRef<void(UObject*)> Operation,
                          bool bIncludeDerivedClasses, EObjectFlags ExcludeFlags,
                          EInternalObjectFlags ExclusionInternalFlags)
{
	FObjectRegistry& Registry = FObjectRegistry::Get();
	Registry.ProcessPendingRegistrations();
	// The count is taken once, so objects that Operation creates in newly added slots are not
	// visited. One that lands in a reused slot further on still is.
	const int32 Count = Registry.NumSlots();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// A slot whose object was unregistered holds null until it is reused.
		UObject* Object = Registry.GetSlot(Index)->Object.load(std::memory_order_acquire);
		if (!Object || Excluded(Object, ExcludeFlags, ExclusionInternalFlags))
		{
			continue;
		}
		if (bIncludeDerivedClasses ? Object->IsA(ClassToLookFor) : Object->GetClass() == ClassToLookFor)
		{
			Operation(Object);
		}
	}
}

void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses,
                       EObjectFlags ExcludeFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	ForEachObjectOfClass(
	    ClassToLookFor, [&Results](UObject* Object) { Results.Add(Object); }, bIncludeDerivedClasses, ExcludeFlags,
	    ExclusionInternalFlags);
}

void ForEachObjectWithOuter(const UObject* Outer, TFunctionRef<void(UObject*)> Operation, bool bIncludeNestedObjects,
                            EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	FObjectRegistry::Get().ForEachWithOuter(
	    Outer,
	    [&](UObject* Inner)
	    {
		    // Unlike the class scan, this filter has no built-in test for objects pending kill;
		    // callers exclude them through the flags.
		    if (!Inner->HasAnyFlags(ExclusionFlags) && (ExclusionInternalFlags == EInternalObjectFlags::None ||
		                                                !Inner->HasAnyInternalFlags(ExclusionInternalFlags)))
		    {
			    Operation(Inner);
		    }
		    // The descent does not depend on the filter above: if A contains B and B contains C,
		    // excluding B still reports C.
		    if (bIncludeNestedObjects)
		    {
			    ForEachObjectWithOuter(Inner, Operation, true, ExclusionFlags, ExclusionInternalFlags);
		    }
	    });
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects,
                         EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	ForEachObjectWithOuter(
	    Outer, [&Results](UObject* Object) { Results.Add(Object); }, bIncludeNestedObjects, ExclusionFlags,
	    ExclusionInternalFlags);
}

// With a name this is a hash lookup that accepts subclasses of ClassToLookFor, or any class when
// it is null. Without a name it returns the first matching inner in the order in which they were
// added to the outer.
UObject* FindObjectWithOuter(const UObject* Outer, const UClass* ClassToLookFor, FName NameToLookFor)
{
	if (!NameToLookFor.IsNone())
	{
		return FObjectRegistry::Get().FindFast(ClassToLookFor, Outer, NameToLookFor, false, false, RF_NoFlags);
	}
	UObject* Result = nullptr;
	FObjectRegistry::Get().ForEachWithOuter(Outer,
	                                        [&](UObject* Inner)
	                                        {
		                                        // The visit cannot be stopped early, so the test on
		                                        // Result keeps later matches from replacing the
		                                        // first.
		                                        if (!Result && (!ClassToLookFor || Inner->IsA(ClassToLookFor)))
		                                        {
			                                        Result = Inner;
		                                        }
	                                        });
	return Result;
}

void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive)
{
	ForEachObjectOfClass(
	    UClass::StaticClass(),
	    [&](UObject* Object)
	    {
		    // The scan yields only instances of UClass, which makes the cast valid.
		    UClass* Class = (UClass*)Object;
		    // A class counts as a child of itself, so it has to be skipped explicitly to keep it
		    // out of its own results.
		    if (Class == ClassToLookFor)
		    {
			    return;
		    }
		    if (bRecursive ? Class->IsChildOf(ClassToLookFor) : Class->GetSuperClass() == ClassToLookFor)
		    {
			    Results.Add(Class);
		    }
	    },
	    true, RF_NoFlags);
}

FObjectIterator::FObjectIterator(UClass* InClass, bool bOnlyGCedObjects, EObjectFlags AdditionalExclusionFlags,
                                 EInternalObjectFlags InInternalExclusionFlags)
    : FObjectIterator(InClass, AdditionalExclusionFlags, InInternalExclusionFlags, true)
{
}

FObjectIterator::FObjectIterator(UClass* InClass, EObjectFlags InExclusionFlags,
                                 EInternalObjectFlags InInternalExclusionFlags, bool bInIncludeDerived)
    : Class(InClass), ExclusionFlags(InExclusionFlags), InternalExclusionFlags(InInternalExclusionFlags),
      bIncludeDerived(bInIncludeDerived)
{
	FObjectRegistry::Get().ProcessPendingRegistrations();
	Advance();
}

// Moves to the next match and leaves Index on its slot, so the next call resumes just behind it.
// Current stays null once the slots run out. The slot count is read again on each step, so objects
// added at the end during the iteration are reached too.
void FObjectIterator::Advance()
{
	FObjectRegistry& Registry = FObjectRegistry::Get();
	Current = nullptr;
	while (++Index < Registry.NumSlots())
	{
		UObject* Object = Registry.GetSlot(Index)->Object.load(std::memory_order_acquire);
		if (!Object || Excluded(Object, ExclusionFlags, InternalExclusionFlags))
		{
			continue;
		}
		if (bIncludeDerived ? Object->IsA(Class) : Object->GetClass() == Class)
		{
			Current = Object;
			return;
		}
	}
}
