// The object system's bookkeeping: the object array (indices and serial numbers), the name hash, the
// objects under construction on each thread, the pending type registrations and object destruction.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

class UPackage;

class FObjectRegistry
{
public:
	static FObjectRegistry& Get();

	// Slots are kept in fixed chunks so that readers on other threads never see them move.
	struct FSlot
	{
		std::atomic<UObject*> Object{nullptr};
		std::atomic<int32> SerialNumber{0};
		std::atomic<int32> InternalFlags{0};
	};

	// Called by UObjectBase's constructor: takes the identity prepared by the innermost construction.
	void RegisterUnderConstruction(UObjectBase* Object);
	void Unregister(UObjectBase* Object);

	FSlot* GetSlot(int32 Index) const;
	int32 NumSlots() const { return SlotCount.load(std::memory_order_acquire); }
	int32 NumLive() const { return LiveCount.load(std::memory_order_relaxed); }

	UObject* FindFast(const UClass* Class, const UObject* Outer, FName Name, bool bExactClass, bool bAnyOuter,
	                  EObjectFlags ExclusiveFlags) const;
	void ForEachWithOuter(const UObject* Outer, const TFunctionRef<void(UObject*)>& Visit) const;
	void ChangeNameAndOuter(UObject* Object, FName NewName, UObject* NewOuter);

	// Objects under construction on this thread (innermost last).
	static std::vector<FObjectInitializer*>& ConstructionStack();

	// Builds an object (see StaticConstructObject_Internal).
	UObject* Construct(const FStaticConstructObjectParameters& Params);
	// The class default object of Class, made on first request.
	UObject* GetOrCreateDefaultObject(UClass* Class);

	// Destroys the objects of the set (and everything inside them): destroy hooks, reflected
	// references to them in the other objects cleared, then storage freed.
	void DestroyObjects(std::vector<UObject*> Objects, bool bClearReferences);

	// Pending registrations of compiled-in types.
	void AddPendingRegistration(UObject* (*Register)());
	void RemovePendingRegistration(UObject* (*Register)());
	void ProcessPendingRegistrations();

	// The intrinsic classes (UObject, UClass, UPackage ...) exist from the first call on.
	void EnsureBootstrapped();
	bool IsBootstrapped() const { return bBootstrapped; }

	std::recursive_mutex& GetMutex() const { return Mutex; }

	UPackage* GetTransientPackage();

private:
	FObjectRegistry();

	struct FNameKey
	{
		const UObject* Outer;
		int32 ComparisonIndex;
		int32 Number;
		bool operator==(const FNameKey& Other) const
		{
			return Outer == Other.Outer && ComparisonIndex == Other.ComparisonIndex && Number == Other.Number;
		}
	};
	struct FNameKeyHash
	{
		size_t operator()(const FNameKey& Key) const
		{
			return std::hash<const void*>()(Key.Outer) ^ (size_t(Key.ComparisonIndex) * 0x9E3779B97F4A7C15ull) ^
			       size_t(Key.Number);
		}
	};
	struct FNameOnlyHash
	{
		size_t operator()(const std::pair<int32, int32>& Key) const
		{
			return size_t(Key.first) * 0x9E3779B97F4A7C15ull ^ size_t(Key.second);
		}
	};

	static UObject* AsObject(UObjectBase* Object) { return reinterpret_cast<UObject*>(static_cast<void*>(Object)); }
	static FNameKey KeyOf(const UObject* Outer, FName Name)
	{
		return FNameKey{Outer, Name.GetComparisonIndex(), Name.GetNumber()};
	}
	// These take the object by its base: they also run while it is being built or destroyed.
	void AddToHash(UObjectBase* Object);
	void RemoveFromHash(UObjectBase* Object);
	void Bootstrap();
	void DestroyOne(UObject* Object, bool bFreeStorage);

	static constexpr int32 ChunkSize = 16384;
	static constexpr int32 MaxChunks = 4096;
	FSlot* Chunks[MaxChunks] = {};
	std::atomic<int32> SlotCount{0};
	std::atomic<int32> LiveCount{0};
	std::vector<int32> FreeSlots;
	int32 NextSerialNumber = 1;

	std::unordered_map<FNameKey, std::vector<UObject*>, FNameKeyHash> NameHash;
	std::unordered_map<std::pair<int32, int32>, std::vector<UObject*>, FNameOnlyHash> NameOnlyHash;
	std::unordered_map<const UObject*, std::vector<UObject*>> InnerMap;

	std::vector<UObject* (*)()> PendingRegistrations;
	bool bBootstrapped = false;
	bool bBootstrapping = false;
	UPackage* TransientPackage = nullptr;

	mutable std::recursive_mutex Mutex;
};

// Lays out a struct: offsets of properties without one (made at run time), size, alignment and PropertyLink.
void HostLinkStruct(UStruct* Struct);
// The properties of a struct owned by non-native classes (their values need construction).
bool HostIsNativeOwned(const FProperty* Property);
