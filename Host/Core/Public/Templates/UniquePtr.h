// Stands in for the engine's TUniquePtr and MakeUnique on top of std::unique_ptr.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <memory>
#include <utility>

// Gives std::unique_ptr the engine's method names while keeping its sole ownership. The default
// deleter matches the type, with delete for objects and delete[] for arrays, so the two MakeUnique
// overloads pair with it.
template <typename T> using TDefaultDelete = std::default_delete<T>;

template <typename T, typename Deleter = TDefaultDelete<T>> class TUniquePtr : public std::unique_ptr<T, Deleter>
{
	typedef std::unique_ptr<T, Deleter> Super;

public:
	using Super::Super;
	TUniquePtr() = default;
	TUniquePtr(std::nullptr_t) {}
	TUniquePtr(TUniquePtr&&) = default;
	// Allows moves such as derived to base. The cast exposes the std::unique_ptr base, whose own
	// converting constructor checks the types and empties Other.
	template <typename OtherT, typename OtherDeleter>
	TUniquePtr(TUniquePtr<OtherT, OtherDeleter>&& Other)
	    : Super(std::move(static_cast<std::unique_ptr<OtherT, OtherDeleter>&>(Other)))
	{
	}
	TUniquePtr& operator=(TUniquePtr&&) = default;
	template <typename OtherT, typename OtherDeleter> TUniquePtr& operator=(TUniquePtr<OtherT, OtherDeleter>&& Other)
	{
		Super::operator=(std::move(static_cast<std::unique_ptr<OtherT, OtherDeleter>&>(Other)));
		return *this;
	}
	TUniquePtr& operator=(std::nullptr_t)
	{
		Super::reset();
		return *this;
	}

	bool IsValid() const { return Super::get() != nullptr; }
	auto Get() const { return Super::get(); }
	// Gives up ownership without deleting, so the caller must free the object; Reset deletes it.
	auto Release() { return Super::release(); }
	void Reset(typename Super::pointer InPtr = nullptr) { Super::reset(InPtr); }
	Deleter& GetDeleter() { return Super::get_deleter(); }
};

template <typename T, typename... ArgTypes>
std::enable_if_t<!std::is_array_v<T>, TUniquePtr<T>> MakeUnique(ArgTypes&&... Args)
{
	return TUniquePtr<T>(new T(std::forward<ArgTypes>(Args)...));
}

// Chosen for array types only. The trailing parentheses value-initialize the elements, so
// MakeUnique<int32[]>(3) holds three zeros.
template <typename T> std::enable_if_t<std::is_array_v<T>, TUniquePtr<T>> MakeUnique(SIZE_T Size)
{
	return TUniquePtr<T>(new std::remove_extent_t<T>[Size]());
}

template <typename T, typename Deleter> uint32 GetTypeHash(const TUniquePtr<T, Deleter>& Ptr)
{
	return PointerHash(Ptr.Get());
}
