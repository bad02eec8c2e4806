// Reachability garbage collection: mark from the roots along every strong reference, then destroy what was not
// reached. What counts as a root is written next to CollectGarbage in UObject/UObjectGlobals.h.

#include "ObjectRegistry.h"
#include "UObject/GCObject.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <algorithm>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogGarbage, Log, All);

namespace
{
	std::vector<FGCObject*>& Referencers()
	{
		static std::vector<FGCObject*>* List = new std::vector<FGCObject*>();
		return *List;
	}

	bool GIsCollecting = false;

	// Types compiled into a library, their default objects and everything else in a /Script package.
	bool IsCompiledIn(const UObject* Object)
	{
		const UPackage* Package = Object->GetOutermost();
		return Package && Package->HasAnyPackageFlags(PKG_CompiledIn);
	}

	// Marks every object it is given and queues it, so that its own references are followed in turn.
	class FMarkingCollector : public FReferenceCollector
	{
	public:
		FMarkingCollector(int32 NumSlots, EObjectFlags InKeepFlags) : KeepFlags(InKeepFlags), Marks(size_t(NumSlots), 0)
		{
		}

		bool IsKept(const UObject* Object) const
		{
			return Object->IsRooted() || (KeepFlags != RF_NoFlags && Object->HasAnyFlags(KeepFlags));
		}

		bool IsRoot(const UObject* Object) const { return IsKept(Object) || IsCompiledIn(Object); }

		void HandleObjectReference(UObject*& InObject, const UObject* InReferencingObject,
		                           const FProperty* InReferencingProperty) override
		{
			if (!InObject)
			{
				return;
			}
			// Destroyed on purpose: whoever still points at it lets go now.
			if (InObject->IsPendingKill() && !IsKept(InObject))
			{
				InObject = nullptr;
				return;
			}
			Mark(InObject);
		}

		// A reference that must not be cleared (an object's outer or class): it is followed, never nulled.
		void MarkFixed(UObject* Object)
		{
			if (Object && !(Object->IsPendingKill() && !IsKept(Object)))
			{
				Mark(Object);
			}
		}

		void Mark(UObject* Object)
		{
			const int32 Index = int32(Object->GetUniqueID());
			if (Index >= 0 && size_t(Index) < Marks.size() && !Marks[size_t(Index)])
			{
				Marks[size_t(Index)] = 1;
				Pending.push_back(Object);
			}
		}

		bool IsMarked(int32 Index) const { return Marks[size_t(Index)] != 0; }

		// Follows references until every reachable object is marked.
		void Drain()
		{
			while (!Pending.empty())
			{
				UObject* Object = Pending.back();
				Pending.pop_back();
				MarkFixed(Object->GetOuter());
				UClass* Class = Object->GetClass();
				MarkFixed(Class);
				AddPropertyReferences(Class, Object, Object);
				if (Class->ClassAddReferencedObjects)
				{
					Class->ClassAddReferencedObjects(Object, *this);
				}
			}
		}

	private:
		EObjectFlags KeepFlags;
		std::vector<uint8> Marks;
		std::vector<UObject*> Pending;
	};
} // namespace

FGCObject::FGCObject()
{
	std::lock_guard<std::recursive_mutex> Lock(FObjectRegistry::Get().GetMutex());
	Referencers().push_back(this);
}

FGCObject::FGCObject(const FGCObject&) : FGCObject() {}

FGCObject::~FGCObject()
{
	std::lock_guard<std::recursive_mutex> Lock(FObjectRegistry::Get().GetMutex());
	std::vector<FGCObject*>& List = Referencers();
	List.erase(std::remove(List.begin(), List.end(), this), List.end());
}

void HostCollectGCObjectReferences(FReferenceCollector& Collector)
{
	std::vector<FGCObject*> List;
	{
		std::lock_guard<std::recursive_mutex> Lock(FObjectRegistry::Get().GetMutex());
		List = Referencers();
	}
	for (FGCObject* Referencer : List)
	{
		Referencer->AddReferencedObjects(Collector);
	}
}

void CollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge)
{
	if (GIsCollecting)
	{
		return;
	}
	GIsCollecting = true;
	FObjectRegistry& Registry = FObjectRegistry::Get();
	Registry.EnsureBootstrapped();
	std::vector<UObject*> Unreachable;
	{
		const int32 Count = Registry.NumSlots();
		FMarkingCollector Collector(Count, KeepFlags);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			UObject* Object = Registry.GetSlot(Index)->Object.load(std::memory_order_acquire);
			if (Object && Collector.IsRoot(Object))
			{
				Collector.Mark(Object);
			}
		}
		HostCollectGCObjectReferences(Collector);
		Collector.Drain();

		for (int32 Index = 0; Index < Count; ++Index)
		{
			UObject* Object = Registry.GetSlot(Index)->Object.load(std::memory_order_acquire);
			if (Object && !Collector.IsMarked(Index))
			{
				Object->SetInternalFlags(EInternalObjectFlags::Unreachable);
				Unreachable.push_back(Object);
			}
		}
	}
	if (!Unreachable.empty())
	{
		UE_LOG(LogGarbage, Verbose, TEXT("Collecting %d unreachable objects"), int32(Unreachable.size()));
		Registry.DestroyObjects(std::move(Unreachable), true);
	}
	GIsCollecting = false;
}

bool IsGarbageCollecting()
{
	return GIsCollecting;
}
