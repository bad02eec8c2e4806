// Stands in for the engine's UObject/SoftObjectPtr.h: soft object pointers (a path plus a cached weak pointer to the
// object once it is in memory).
#pragma once

#include "CoreMinimal.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"

// Refers to objects by path, so holding a reference neither keeps the object alive nor needs it in
// memory. FSoftObjectPtr stores the path and a weak cache of the object; TSoftObjectPtr and
// TSoftClassPtr each wrap one, leave storage, comparison and hashing to it, and add a class check
// when the object is handed out. Get looks only in memory, while LoadSynchronous may load.
// Identity is the path alone, so equality and hash stay the same while the object comes and goes.
class UObject;
class UClass;

// The class itself when Object is a class deriving from Base, else null.
COREUOBJECT_API UClass* HostClassChildOf(UObject* Object, const UClass* Base);

struct COREUOBJECT_API FSoftObjectPtr
{
	FSoftObjectPtr() = default;
	FSoftObjectPtr(const FSoftObjectPtr& Other) = default;
	FSoftObjectPtr& operator=(const FSoftObjectPtr& Other) = default;
	explicit FSoftObjectPtr(const FSoftObjectPath& ObjectPath) : ObjectID(ObjectPath) {}
	explicit FSoftObjectPtr(const UObject* Object) { (*this) = Object; }
	FSoftObjectPtr(TYPE_OF_NULLPTR) {}

	void operator=(const UObject* Object);
	void operator=(const FSoftObjectPath& ObjectPath)
	{
		// The cache belongs to the old path; if it were kept, Get could return the previous object
		// for the new path.
		WeakPtr.Reset();
		ObjectID = ObjectPath;
	}
	void operator=(TYPE_OF_NULLPTR) { Reset(); }

	FORCEINLINE void Reset()
	{
		WeakPtr.Reset();
		ObjectID.Reset();
	}

	// The object when it is in memory (found by path and then cached), else null.
	UObject* Get() const;
	UObject* LoadSynchronous() const;

	FORCEINLINE const FSoftObjectPath& GetUniqueID() const { return ObjectID; }
	FORCEINLINE const FSoftObjectPath& ToSoftObjectPath() const { return ObjectID; }
	FORCEINLINE FString ToString() const { return ObjectID.ToString(); }
	FORCEINLINE FString GetLongPackageName() const { return ObjectID.GetLongPackageName(); }
	FORCEINLINE FString GetAssetName() const { return ObjectID.GetAssetName(); }

	// Goes through Get, so it may search by path and fill the cache rather than just test a field.
	FORCEINLINE bool IsValid() const { return Get() != nullptr; }
	// True for a path whose object is not in memory, which includes a path that names nothing at
	// all; a null path is never pending.
	FORCEINLINE bool IsPending() const { return Get() == nullptr && ObjectID.IsValid(); }
	FORCEINLINE bool IsNull() const { return !ObjectID.IsValid(); }
	FORCEINLINE bool IsStale() const { return WeakPtr.IsStale(); }

	FORCEINLINE bool operator==(const FSoftObjectPtr& Other) const { return ObjectID == Other.ObjectID; }
	FORCEINLINE bool operator!=(const FSoftObjectPtr& Other) const { return !(ObjectID == Other.ObjectID); }
	// Only the asset path name reaches the hash, so pointers to different subobjects of one asset
	// collide and are told apart by operator==. Sub-paths differing only in case compare equal and
	// hash alike.
	friend uint32 GetTypeHash(const FSoftObjectPtr& Ptr) { return GetTypeHash(Ptr.ObjectID); }

private:
	// Mutable because the const Get stores the object it finds here. It takes no part in
	// comparison or hashing.
	mutable FWeakObjectPtr WeakPtr;
	FSoftObjectPath ObjectID;
};

template <class T = UObject> struct TSoftObjectPtr
{
	TSoftObjectPtr() = default;
	TSoftObjectPtr(const TSoftObjectPtr& Other) = default;
	TSoftObjectPtr& operator=(const TSoftObjectPtr& Other) = default;
	template <class U, typename = decltype((T*)(U*)nullptr)>
	TSoftObjectPtr(const TSoftObjectPtr<U>& Other) : SoftObjectPtr(Other.GetSoftObjectPtr())
	{
	}
	// The cast through void* applies no base-class offset, so the UObject part must lie at the
	// start of T. It also lets T be only forward declared here.
	TSoftObjectPtr(const T* Object) : SoftObjectPtr((const UObject*)(const void*)Object) {}
	TSoftObjectPtr(TYPE_OF_NULLPTR) {}
	explicit TSoftObjectPtr(const FSoftObjectPath& ObjectPath) : SoftObjectPtr(ObjectPath) {}

	TSoftObjectPtr& operator=(const T* Object)
	{
		SoftObjectPtr = (const UObject*)(const void*)Object;
		return *this;
	}
	TSoftObjectPtr& operator=(TYPE_OF_NULLPTR)
	{
		SoftObjectPtr.Reset();
		return *this;
	}
	TSoftObjectPtr& operator=(const FSoftObjectPath& ObjectPath)
	{
		SoftObjectPtr = ObjectPath;
		return *this;
	}

	FORCEINLINE void Reset() { SoftObjectPtr.Reset(); }
	// The object when it is in memory and of class T, else null.
	T* Get() const { return (T*)(void*)HostCastTo(SoftObjectPtr.Get()); }
	// Get may return null, so test IsValid before using this or operator->. Each use repeats the
	// lookup and class check; keep the result of Get in a local for several accesses.
	FORCEINLINE T& operator*() const { return *Get(); }
	FORCEINLINE T* operator->() const { return Get(); }
	// The class check comes after the load, so an object of another class is loaded and null is
	// still returned.
	T* LoadSynchronous() const { return (T*)(void*)HostCastTo(SoftObjectPtr.LoadSynchronous()); }

	FORCEINLINE bool IsValid() const { return Get() != nullptr; }
	FORCEINLINE explicit operator bool() const { return IsValid(); }
	// Ignores T: for an object in memory of another class, IsValid, IsPending and IsNull are all
	// false.
	FORCEINLINE bool IsPending() const { return SoftObjectPtr.IsPending(); }
	FORCEINLINE bool IsNull() const { return SoftObjectPtr.IsNull(); }
	FORCEINLINE bool IsStale() const { return SoftObjectPtr.IsStale(); }
	FORCEINLINE const FSoftObjectPath& GetUniqueID() const { return SoftObjectPtr.GetUniqueID(); }
	FORCEINLINE const FSoftObjectPath& ToSoftObjectPath() const { return SoftObjectPtr.ToSoftObjectPath(); }
	FORCEINLINE FString ToString() const { return SoftObjectPtr.ToString(); }
	FORCEINLINE FString GetLongPackageName() const { return SoftObjectPtr.GetLongPackageName(); }
	FORCEINLINE FString GetAssetName() const { return SoftObjectPtr.GetAssetName(); }
	FORCEINLINE const FSoftObjectPtr& GetSoftObjectPtr() const { return SoftObjectPtr; }

	template <class U> FORCEINLINE bool operator==(const TSoftObjectPtr<U>& Other) const
	{
		return SoftObjectPtr == Other.GetSoftObjectPtr();
	}
	template <class U> FORCEINLINE bool operator!=(const TSoftObjectPtr<U>& Other) const
	{
		return SoftObjectPtr != Other.GetSoftObjectPtr();
	}
	// Wraps Object in a temporary pointer and compares paths, not addresses.
	FORCEINLINE bool operator==(const T* Object) const { return *this == TSoftObjectPtr(Object); }
	FORCEINLINE bool operator==(TYPE_OF_NULLPTR) const { return IsNull(); }
	FORCEINLINE bool operator!=(TYPE_OF_NULLPTR) const { return !IsNull(); }
	friend uint32 GetTypeHash(const TSoftObjectPtr& Ptr) { return GetTypeHash(Ptr.SoftObjectPtr); }

private:
	// The check must precede the unchecked casts in Get and LoadSynchronous. T has to be a
	// complete type only where this is instantiated, not where a pointer is merely declared.
	static UObject* HostCastTo(UObject* Object) { return HostObjectIsA(Object, T::StaticClass()) ? Object : nullptr; }
	FSoftObjectPtr SoftObjectPtr;
};

// Here the referenced object is itself a class, and T is the base it must derive from, so the
// getters return UClass* rather than T*.
template <class T = UObject> struct TSoftClassPtr
{
	TSoftClassPtr() = default;
	TSoftClassPtr(TYPE_OF_NULLPTR) {}
	// From is not checked against T here; an unrelated class is accepted and then filtered out by
	// Get, which returns null.
	TSoftClassPtr(const UClass* From) : SoftObjectPtr((const UObject*)(const void*)From) {}
	explicit TSoftClassPtr(const FSoftObjectPath& ObjectPath) : SoftObjectPtr(ObjectPath) {}

	FORCEINLINE void Reset() { SoftObjectPtr.Reset(); }
	// The class when it is in memory and derives from T, else null.
	UClass* Get() const { return HostClassChildOf(SoftObjectPtr.Get(), T::StaticClass()); }
	UClass* LoadSynchronous() const { return HostClassChildOf(SoftObjectPtr.LoadSynchronous(), T::StaticClass()); }
	FORCEINLINE bool IsValid() const { return Get() != nullptr; }
	FORCEINLINE bool IsPending() const { return SoftObjectPtr.IsPending(); }
	FORCEINLINE bool IsNull() const { return SoftObjectPtr.IsNull(); }
	FORCEINLINE const FSoftObjectPath& ToSoftObjectPath() const { return SoftObjectPtr.ToSoftObjectPath(); }
	FORCEINLINE FString ToString() const { return SoftObjectPtr.ToString(); }
	FORCEINLINE const FSoftObjectPtr& GetSoftObjectPtr() const { return SoftObjectPtr; }
	FORCEINLINE bool operator==(const TSoftClassPtr& Other) const { return SoftObjectPtr == Other.SoftObjectPtr; }
	FORCEINLINE bool operator!=(const TSoftClassPtr& Other) const { return SoftObjectPtr != Other.SoftObjectPtr; }
	friend uint32 GetTypeHash(const TSoftClassPtr& Ptr) { return GetTypeHash(Ptr.SoftObjectPtr); }

private:
	FSoftObjectPtr SoftObjectPtr;
};
