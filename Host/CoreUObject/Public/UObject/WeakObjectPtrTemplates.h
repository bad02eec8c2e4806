// Stands in for the engine's UObject/WeakObjectPtrTemplates.h: the typed weak object pointer TWeakObjectPtr<T>.
#pragma once

#include "UObject/WeakObjectPtr.h"

template <class T, class TWeakObjectPtrBase = FWeakObjectPtr> struct TWeakObjectPtr
{
	typedef T ElementType;

	TWeakObjectPtr() = default;
	TWeakObjectPtr(TYPE_OF_NULLPTR) {}
	template <typename U, typename = decltype((T*)(U*)nullptr)>
	TWeakObjectPtr(U* Object) : Ptr((const UObject*)(const void*)ImplicitConv(Object))
	{
	}
	template <typename U, typename = decltype((T*)(U*)nullptr)>
	TWeakObjectPtr(const TWeakObjectPtr<U, TWeakObjectPtrBase>& Other) : Ptr(Other.GetWeakPtr())
	{
	}
	TWeakObjectPtr(const TWeakObjectPtr& Other) = default;
	TWeakObjectPtr& operator=(const TWeakObjectPtr& Other) = default;

	template <typename U, typename = decltype((T*)(U*)nullptr)> TWeakObjectPtr& operator=(U* Object)
	{
		Ptr = (const UObject*)(const void*)ImplicitConv(Object);
		return *this;
	}
	template <typename U, typename = decltype((T*)(U*)nullptr)>
	TWeakObjectPtr& operator=(const TWeakObjectPtr<U, TWeakObjectPtrBase>& Other)
	{
		Ptr = Other.GetWeakPtr();
		return *this;
	}

	FORCEINLINE void Reset() { Ptr.Reset(); }
	FORCEINLINE T* Get(bool bEvenIfPendingKill) const { return (T*)(void*)Ptr.Get(bEvenIfPendingKill); }
	FORCEINLINE T* Get() const { return (T*)(void*)Ptr.Get(); }
	FORCEINLINE T* GetEvenIfUnreachable() const { return (T*)(void*)Ptr.GetEvenIfUnreachable(); }
	FORCEINLINE T& operator*() const { return *Get(); }
	FORCEINLINE T* operator->() const { return Get(); }
	FORCEINLINE bool IsValid(bool bEvenIfPendingKill = false, bool bThreadsafeTest = false) const
	{
		return Ptr.IsValid(bEvenIfPendingKill, bThreadsafeTest);
	}
	FORCEINLINE bool IsStale(bool bIncludingIfPendingKill = true, bool bThreadsafeTest = false) const
	{
		return Ptr.IsStale(bIncludingIfPendingKill, bThreadsafeTest);
	}
	FORCEINLINE bool IsExplicitlyNull() const { return Ptr.IsExplicitlyNull(); }
	FORCEINLINE explicit operator bool() const { return Ptr.IsValid(); }
	FORCEINLINE const TWeakObjectPtrBase& GetWeakPtr() const { return Ptr; }

	template <typename U> FORCEINLINE bool operator==(const TWeakObjectPtr<U, TWeakObjectPtrBase>& Other) const
	{
		return Ptr == Other.GetWeakPtr();
	}
	template <typename U> FORCEINLINE bool operator!=(const TWeakObjectPtr<U, TWeakObjectPtrBase>& Other) const
	{
		return !(Ptr == Other.GetWeakPtr());
	}
	template <typename U, typename = decltype((T*)(U*)nullptr)> FORCEINLINE bool operator==(const U* Other) const
	{
		return Ptr == TWeakObjectPtrBase((const UObject*)(const void*)ImplicitConv((U*)Other));
	}
	template <typename U, typename = decltype((T*)(U*)nullptr)> FORCEINLINE bool operator!=(const U* Other) const
	{
		return !(*this == Other);
	}
	FORCEINLINE bool operator==(TYPE_OF_NULLPTR) const { return !IsValid(); }
	FORCEINLINE bool operator!=(TYPE_OF_NULLPTR) const { return IsValid(); }

	friend uint32 GetTypeHash(const TWeakObjectPtr& WeakObjectPtr) { return GetTypeHash(WeakObjectPtr.Ptr); }

private:
	template <typename U> static FORCEINLINE T* ImplicitConv(U* Object) { return Object; }
	TWeakObjectPtrBase Ptr;
};

template <typename T, typename U, typename Base>
FORCEINLINE bool operator==(const U* Lhs, const TWeakObjectPtr<T, Base>& Rhs)
{
	return Rhs == Lhs;
}
template <typename T, typename U, typename Base>
FORCEINLINE bool operator!=(const U* Lhs, const TWeakObjectPtr<T, Base>& Rhs)
{
	return Rhs != Lhs;
}

template <typename T> FORCEINLINE TWeakObjectPtr<T> MakeWeakObjectPtr(T* Ptr)
{
	return TWeakObjectPtr<T>(Ptr);
}
