// Stands in for the engine's shared pointers: TSharedPtr, TSharedRef (never null), TWeakPtr and TSharedFromThis on top
// of std::shared_ptr; both ESPMode choices use the standard library's thread-safe counts.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace ESPMode
{
	// Fast and NotThreadSafe share the value 0 and so name the same pointer types. ThreadSafe
	// gives distinct types, and the converting constructors below accept only pointers of the same
	// mode.
	enum Type
	{
		NotThreadSafe = 0,
		Fast = 0,
		ThreadSafe = 1
	};
}

// The default mode is given only in these forward declarations, because C++ forbids repeating a
// default template argument in the definitions below.
template <class ObjectType, ESPMode::Type Mode = ESPMode::Fast> class TSharedRef;
template <class ObjectType, ESPMode::Type Mode = ESPMode::Fast> class TSharedPtr;
template <class ObjectType, ESPMode::Type Mode = ESPMode::Fast> class TWeakPtr;
template <class ObjectType, ESPMode::Type Mode = ESPMode::Fast> class TSharedFromThis;

namespace SharedPointerInternals
{
	/** What MakeShareable hands to a shared pointer's constructor. */
	template <class ObjectType> struct TRawPtrProxy
	{
		ObjectType* Object;
		std::shared_ptr<ObjectType> Owner;

		// Ownership starts here, with the static type passed in, so the right destructor is fixed
		// before any conversion to a base type. A proxy that is never stored in a shared pointer
		// deletes the object when it is destroyed.
		explicit TRawPtrProxy(ObjectType* InObject) : Object(InObject), Owner(InObject) {}
		template <class DeleterType>
		TRawPtrProxy(ObjectType* InObject, DeleterType&& Deleter)
		    : Object(InObject), Owner(InObject, std::forward<DeleterType>(Deleter))
		{
		}
	};

	struct FNullTag
	{
	};
} // namespace SharedPointerInternals

// The null check is made on entry, wherever a raw pointer, a proxy or a std::shared_ptr is turned
// into a reference. The accessors rely on that and dereference without testing.
template <class ObjectType, ESPMode::Type Mode> class TSharedRef
{
public:
	typedef ObjectType ElementType;

	// Starts a new reference count, so a given raw object may be wrapped only once; a second wrap
	// would delete it twice. Further references must come from copies or from AsShared.
	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	explicit TSharedRef(OtherType* InObject) : Pointer(InObject)
	{
		check(InObject != nullptr);
	}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedRef(SharedPointerInternals::TRawPtrProxy<OtherType>&& Proxy) : Pointer(std::move(Proxy.Owner))
	{
		check(Pointer != nullptr);
	}

	// Derived-to-base conversion shares the existing count. The enable_if removes this overload
	// for unrelated types, so overload resolution never picks it and then fails inside.
	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedRef(const TSharedRef<OtherType, Mode>& Other) : Pointer(Other.Pointer)
	{
	}

	TSharedRef(const TSharedRef&) = default;
	TSharedRef(TSharedRef&&) = default;
	TSharedRef& operator=(const TSharedRef&) = default;
	TSharedRef& operator=(TSharedRef&& Other)
	{
		// A reference never becomes null: moving copies the pointer.
		Pointer = Other.Pointer;
		return *this;
	}

	ObjectType& Get() const { return *Pointer; }
	ObjectType& operator*() const { return *Pointer; }
	ObjectType* operator->() const { return Pointer.get(); }
	// Counts strong references only. With other threads copying or releasing references, the
	// number may be outdated as soon as it is returned.
	int32 GetSharedReferenceCount() const { return static_cast<int32>(Pointer.use_count()); }
	bool IsUnique() const { return Pointer.use_count() == 1; }
	TSharedPtr<ObjectType, Mode> ToSharedPtr() const { return TSharedPtr<ObjectType, Mode>(*this); }
	TWeakPtr<ObjectType, Mode> ToWeakPtr() const { return TWeakPtr<ObjectType, Mode>(*this); }

	const std::shared_ptr<ObjectType>& GetStdPointer() const { return Pointer; }
	// Adopts an existing std::shared_ptr together with its count, which is how the casts,
	// MakeShared and AsShared build references without starting a second count.
	static TSharedRef FromStdPointer(std::shared_ptr<ObjectType> InPointer)
	{
		check(InPointer != nullptr);
		return TSharedRef(std::move(InPointer), 0);
	}

private:
	// Each instantiation is a separate class, so the converting constructors need friendship to
	// read the Pointer of another object type.
	template <class OtherType, ESPMode::Type OtherMode> friend class TSharedRef;
	template <class OtherType, ESPMode::Type OtherMode> friend class TSharedPtr;
	template <class OtherType, ESPMode::Type OtherMode> friend class TWeakPtr;

	// The int is only a tag that tells this constructor apart from the public ones. It does not
	// check for null, so callers must have done that already.
	TSharedRef(std::shared_ptr<ObjectType>&& InPointer, int) : Pointer(std::move(InPointer)) {}

	std::shared_ptr<ObjectType> Pointer;
};

// The nullable counterpart of TSharedRef. A reference converts to it implicitly, while the way
// back goes through ToSharedRef, which checks for null.
template <class ObjectType, ESPMode::Type Mode> class TSharedPtr
{
public:
	typedef ObjectType ElementType;

	TSharedPtr() = default;
	TSharedPtr(std::nullptr_t) {}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	explicit TSharedPtr(OtherType* InObject) : Pointer(InObject)
	{
	}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(SharedPointerInternals::TRawPtrProxy<OtherType>&& Proxy) : Pointer(std::move(Proxy.Owner))
	{
	}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(const TSharedPtr<OtherType, Mode>& Other) : Pointer(Other.Pointer)
	{
	}

	// Takes over the other pointer's reference without changing the count and leaves the other
	// pointer null.
	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(TSharedPtr<OtherType, Mode>&& Other) : Pointer(std::move(Other.Pointer))
	{
	}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr(const TSharedRef<OtherType, Mode>& Other) : Pointer(Other.Pointer)
	{
	}

	TSharedPtr(const TSharedPtr&) = default;
	TSharedPtr(TSharedPtr&&) = default;
	TSharedPtr& operator=(const TSharedPtr&) = default;
	TSharedPtr& operator=(TSharedPtr&&) = default;
	TSharedPtr& operator=(std::nullptr_t)
	{
		Pointer.reset();
		return *this;
	}

	// Releases the object held before, if any, and takes over the proxy's ownership.
	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TSharedPtr& operator=(SharedPointerInternals::TRawPtrProxy<OtherType>&& Proxy)
	{
		Pointer = std::move(Proxy.Owner);
		return *this;
	}

	// The reference is made from a copy, so this pointer keeps its own share of the object. Test
	// IsValid first when null is possible.
	TSharedRef<ObjectType, Mode> ToSharedRef() const
	{
		check(IsValid());
		return TSharedRef<ObjectType, Mode>(std::shared_ptr<ObjectType>(Pointer), 0);
	}

	// Returns null for an empty pointer, unlike the dereferencing operators, which check.
	ObjectType* Get() const { return Pointer.get(); }
	bool IsValid() const { return Pointer != nullptr; }
	explicit operator bool() const { return Pointer != nullptr; }
	ObjectType& operator*() const
	{
		check(IsValid());
		return *Pointer;
	}
	ObjectType* operator->() const
	{
		check(IsValid());
		return Pointer.get();
	}
	void Reset() { Pointer.reset(); }
	int32 GetSharedReferenceCount() const { return static_cast<int32>(Pointer.use_count()); }
	bool IsUnique() const { return Pointer.use_count() == 1; }

	const std::shared_ptr<ObjectType>& GetStdPointer() const { return Pointer; }
	static TSharedPtr FromStdPointer(std::shared_ptr<ObjectType> InPointer)
	{
		TSharedPtr Result;
		Result.Pointer = std::move(InPointer);
		return Result;
	}

private:
	template <class OtherType, ESPMode::Type OtherMode> friend class TSharedRef;
	template <class OtherType, ESPMode::Type OtherMode> friend class TSharedPtr;
	template <class OtherType, ESPMode::Type OtherMode> friend class TWeakPtr;

	std::shared_ptr<ObjectType> Pointer;
};

// Observes an object without keeping it alive. The object cannot be reached directly; Pin must
// first turn the weak pointer into a shared one.
template <class ObjectType, ESPMode::Type Mode> class TWeakPtr
{
public:
	typedef ObjectType ElementType;

	TWeakPtr() = default;
	TWeakPtr(std::nullptr_t) {}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TWeakPtr(const TSharedRef<OtherType, Mode>& Other) : Pointer(Other.Pointer)
	{
	}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TWeakPtr(const TSharedPtr<OtherType, Mode>& Other) : Pointer(Other.Pointer)
	{
	}

	template <class OtherType, typename = std::enable_if_t<std::is_convertible_v<OtherType*, ObjectType*>>>
	TWeakPtr(const TWeakPtr<OtherType, Mode>& Other) : Pointer(Other.Pointer)
	{
	}

	TWeakPtr(const TWeakPtr&) = default;
	TWeakPtr(TWeakPtr&&) = default;
	TWeakPtr& operator=(const TWeakPtr&) = default;
	TWeakPtr& operator=(TWeakPtr&&) = default;
	TWeakPtr& operator=(std::nullptr_t)
	{
		Pointer.reset();
		return *this;
	}

	// Takes a strong reference in one atomic step, or returns null if the object is gone. Keep the
	// result in a local variable for as long as the object is used.
	TSharedPtr<ObjectType, Mode> Pin() const { return TSharedPtr<ObjectType, Mode>::FromStdPointer(Pointer.lock()); }
	// True says only that the object was alive at that moment; another thread may release it right
	// after. To use the object, call Pin and test its result instead.
	bool IsValid() const { return !Pointer.expired(); }
	void Reset() { Pointer.reset(); }
	// An expired or empty weak pointer pins to null, so it matches only a null argument.
	bool HasSameObject(const void* InOtherPtr) const { return Pin().Get() == InOtherPtr; }

	// Compares owners, not addresses, so the result stays the same after the object dies: two weak
	// pointers to one expired object remain equal, and neither equals an empty one.
	bool operator==(const TWeakPtr& Other) const
	{
		return !Pointer.owner_before(Other.Pointer) && !Other.Pointer.owner_before(Pointer);
	}
	bool operator!=(const TWeakPtr& Other) const { return !(*this == Other); }

	const std::weak_ptr<ObjectType>& GetStdPointer() const { return Pointer; }

	// Hashes the object's address while it lives. After expiry Pin gives null, so the hash changes
	// to that of a null pointer.
	friend uint32 GetTypeHash(const TWeakPtr& Weak) { return PointerHash(Weak.Pin().Get()); }

private:
	template <class OtherType, ESPMode::Type OtherMode> friend class TWeakPtr;

	std::weak_ptr<ObjectType> Pointer;
};

/** Lets an object that is owned by a shared pointer hand out further shared references to itself. */
template <class ObjectType, ESPMode::Type Mode> class TSharedFromThis : public std::enable_shared_from_this<ObjectType>
{
public:
	// Needs an object already owned by a shared pointer; otherwise shared_from_this throws
	// std::bad_weak_ptr. It therefore cannot be called from the object's constructor, when no
	// owner exists yet.
	TSharedRef<ObjectType, Mode> AsShared()
	{
		return TSharedRef<ObjectType, Mode>::FromStdPointer(this->shared_from_this());
	}

	TSharedRef<ObjectType const, Mode> AsShared() const
	{
		return TSharedRef<ObjectType const, Mode>::FromStdPointer(this->shared_from_this());
	}

	// Goes through AsShared and so has the same precondition, even though only a weak pointer is
	// returned.
	TWeakPtr<ObjectType, Mode> AsWeak() { return TWeakPtr<ObjectType, Mode>(AsShared()); }

	// Tells whether AsShared may be called, without throwing when there is no owner.
	bool DoesSharedInstanceExist() const { return !this->weak_from_this().expired(); }

protected:
	// For derived classes: AsShared returns the type named as ObjectType, while SharedThis(this)
	// deduces the caller's own class and casts the shared pointer to it, sharing the same count.
	template <class OtherType> static TSharedRef<OtherType, Mode> SharedThis(OtherType* ThisPtr)
	{
		return TSharedRef<OtherType, Mode>::FromStdPointer(
		    std::static_pointer_cast<OtherType>(ThisPtr->shared_from_this()));
	}

	template <class OtherType> static TSharedRef<OtherType const, Mode> SharedThis(const OtherType* ThisPtr)
	{
		return TSharedRef<OtherType const, Mode>::FromStdPointer(
		    std::static_pointer_cast<OtherType const>(ThisPtr->shared_from_this()));
	}

	TSharedFromThis() = default;
	// The link to the owner is not copied, since a copied object is a new one and needs its own
	// shared pointer before AsShared works on it.
	TSharedFromThis(const TSharedFromThis&) {}
	TSharedFromThis& operator=(const TSharedFromThis&) { return *this; }
	// Protected and not virtual, so an object cannot be deleted through this base from outside.
	~TSharedFromThis() = default;
};

// Takes ownership of an object made with new, which must not be owned by anything else.
template <class ObjectType> SharedPointerInternals::TRawPtrProxy<ObjectType> MakeShareable(ObjectType* InObject)
{
	return SharedPointerInternals::TRawPtrProxy<ObjectType>(InObject);
}

// The deleter runs in place of delete when the last strong reference goes, for objects that must
// be returned or freed in another way.
template <class ObjectType, class DeleterType>
SharedPointerInternals::TRawPtrProxy<ObjectType> MakeShareable(ObjectType* InObject, DeleterType&& InDeleter)
{
	return SharedPointerInternals::TRawPtrProxy<ObjectType>(InObject, std::forward<DeleterType>(InDeleter));
}

// Common standard libraries place the object and its counts in one allocation, so the memory
// itself is returned only after the last weak pointer is gone too.
template <typename ObjectType, ESPMode::Type Mode = ESPMode::Fast, typename... ArgTypes>
TSharedRef<ObjectType, Mode> MakeShared(ArgTypes&&... Args)
{
	return TSharedRef<ObjectType, Mode>::FromStdPointer(std::make_shared<ObjectType>(std::forward<ArgTypes>(Args)...));
}

// An unchecked downcast: the caller must know the object's real type. The result shares the count
// with the source, and null stays null.
template <class CastToType, class CastFromType, ESPMode::Type Mode>
TSharedPtr<CastToType, Mode> StaticCastSharedPtr(const TSharedPtr<CastFromType, Mode>& InSharedPtr)
{
	return TSharedPtr<CastToType, Mode>::FromStdPointer(
	    std::static_pointer_cast<CastToType>(InSharedPtr.GetStdPointer()));
}

template <class CastToType, class CastFromType, ESPMode::Type Mode>
TSharedRef<CastToType, Mode> StaticCastSharedRef(const TSharedRef<CastFromType, Mode>& InSharedRef)
{
	return TSharedRef<CastToType, Mode>::FromStdPointer(
	    std::static_pointer_cast<CastToType>(InSharedRef.GetStdPointer()));
}

template <class CastToType, class CastFromType, ESPMode::Type Mode>
TSharedPtr<CastToType, Mode> ConstCastSharedPtr(const TSharedPtr<CastFromType, Mode>& InSharedPtr)
{
	return TSharedPtr<CastToType, Mode>::FromStdPointer(
	    std::const_pointer_cast<CastToType>(InSharedPtr.GetStdPointer()));
}

template <class CastToType, class CastFromType, ESPMode::Type Mode>
TSharedRef<CastToType, Mode> ConstCastSharedRef(const TSharedRef<CastFromType, Mode>& InSharedRef)
{
	return TSharedRef<CastToType, Mode>::FromStdPointer(
	    std::const_pointer_cast<CastToType>(InSharedRef.GetStdPointer()));
}

// The temporary from Pin keeps the object alive during the cast. An expired source gives an empty
// weak pointer.
template <class CastToType, class CastFromType, ESPMode::Type Mode>
TWeakPtr<CastToType, Mode> StaticCastWeakPtr(const TWeakPtr<CastFromType, Mode>& InWeakPtr)
{
	return TWeakPtr<CastToType, Mode>(StaticCastSharedPtr<CastToType>(InWeakPtr.Pin()));
}

// Compares object addresses, not contents, and two null pointers are equal. TWeakPtr compares
// owners instead.
template <class A, class B, ESPMode::Type Mode>
bool operator==(const TSharedPtr<A, Mode>& Lhs, const TSharedPtr<B, Mode>& Rhs)
{
	return Lhs.Get() == Rhs.Get();
}
template <class A, class B, ESPMode::Type Mode>
bool operator!=(const TSharedPtr<A, Mode>& Lhs, const TSharedPtr<B, Mode>& Rhs)
{
	return Lhs.Get() != Rhs.Get();
}
template <class A, class B, ESPMode::Type Mode>
bool operator==(const TSharedRef<A, Mode>& Lhs, const TSharedRef<B, Mode>& Rhs)
{
	return &Lhs.Get() == &Rhs.Get();
}
template <class A, class B, ESPMode::Type Mode>
bool operator!=(const TSharedRef<A, Mode>& Lhs, const TSharedRef<B, Mode>& Rhs)
{
	return &Lhs.Get() != &Rhs.Get();
}
template <class A, class B, ESPMode::Type Mode>
bool operator==(const TSharedPtr<A, Mode>& Lhs, const TSharedRef<B, Mode>& Rhs)
{
	return Lhs.Get() == &Rhs.Get();
}
template <class A, class B, ESPMode::Type Mode>
bool operator==(const TSharedRef<A, Mode>& Lhs, const TSharedPtr<B, Mode>& Rhs)
{
	return &Lhs.Get() == Rhs.Get();
}
// The nullptr overloads are needed because template deduction ignores the implicit conversion from
// nullptr to TSharedPtr, so the general comparison would not match.
template <class A, ESPMode::Type Mode> bool operator==(const TSharedPtr<A, Mode>& Lhs, std::nullptr_t)
{
	return !Lhs.IsValid();
}
template <class A, ESPMode::Type Mode> bool operator!=(const TSharedPtr<A, Mode>& Lhs, std::nullptr_t)
{
	return Lhs.IsValid();
}
template <class A, ESPMode::Type Mode> bool operator==(std::nullptr_t, const TSharedPtr<A, Mode>& Rhs)
{
	return !Rhs.IsValid();
}
template <class A, ESPMode::Type Mode> bool operator!=(std::nullptr_t, const TSharedPtr<A, Mode>& Rhs)
{
	return Rhs.IsValid();
}

// Hashes the address, in line with operator==, so pointers that compare equal as map keys also
// hash equally.
template <class ObjectType, ESPMode::Type Mode> uint32 GetTypeHash(const TSharedPtr<ObjectType, Mode>& Ptr)
{
	return PointerHash(Ptr.Get());
}

template <class ObjectType, ESPMode::Type Mode> uint32 GetTypeHash(const TSharedRef<ObjectType, Mode>& Ref)
{
	return PointerHash(&Ref.Get());
}
