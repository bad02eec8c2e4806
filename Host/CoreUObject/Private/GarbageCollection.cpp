#include "ObjectRegistry.h"
#include "UObject/GCObject.h"
#include "UObject/UObjectGlobals.h"

#include <algorithm>
#include <vector>

namespace
{
	std::vector<FGCObject*>& Referencers()
	{
		static std::vector<FGCObject*>* List = new std::vector<FGCObject*>();
		return *List;
	}

	bool GIsCollecting = false;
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
	std::vector<UObject*> Doomed;
	const int32 Count = Registry.NumSlots();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		FObjectRegistry::FSlot* Slot = Registry.GetSlot(Index);
		UObject* Object = Slot->Object.load(std::memory_order_acquire);
		if (!Object || !(Slot->InternalFlags.load() & int32(EInternalObjectFlags::PendingKill)))
		{
			continue;
		}
		if (Object->IsRooted() || (KeepFlags != RF_NoFlags && Object->HasAnyFlags(KeepFlags)))
		{
			continue;
		}
		Doomed.push_back(Object);
	}
	if (!Doomed.empty())
	{
		Registry.DestroyObjects(std::move(Doomed), true);
	}
	GIsCollecting = false;
}

bool IsGarbageCollecting()
{
	return GIsCollecting;
}
