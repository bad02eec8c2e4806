// Stands in for the engine's template helpers: MoveTemp, Forward, Swap, Exchange, CopyTemp, TRemoveReference and
// friends.
#pragma once

#include "CoreTypes.h"

#include <type_traits>
#include <utility>

template <typename T> constexpr std::remove_reference_t<T>&& MoveTemp(T&& Obj)
{
	// A const rvalue cannot bind to a move constructor and would quietly be copied, so this stops
	// the build instead.
	static_assert(!std::is_const_v<std::remove_reference_t<T>>, "MoveTemp called on a const object");
	return static_cast<std::remove_reference_t<T>&&>(Obj);
}

// Accepts const objects too; the result is then a const rvalue, which normally ends up being
// copied.
template <typename T> constexpr std::remove_reference_t<T>&& MoveTempIfPossible(T&& Obj)
{
	return static_cast<std::remove_reference_t<T>&&>(Obj);
}

// Reference collapsing restores the caller's value category: T = X& yields X&, while T = X yields
// X&&.
template <typename T> constexpr T&& Forward(std::remove_reference_t<T>& Obj)
{
	return static_cast<T&&>(Obj);
}

template <typename T> constexpr T&& Forward(std::remove_reference_t<T>&& Obj)
{
	return static_cast<T&&>(Obj);
}

template <typename T> T CopyTemp(const T& Val)
{
	return Val;
}

template <typename T> inline void Swap(T& A, T& B)
{
	T Temp = MoveTemp(A);
	A = MoveTemp(B);
	B = MoveTemp(Temp);
}

template <typename T> inline void Exchange(T& A, T& B)
{
	Swap(A, B);
}

template <typename T> using TRemoveReference = std::remove_reference<T>;
template <typename T> using TDecay = std::decay<T>;
template <typename T> using TRemoveCV = std::remove_cv<T>;
template <typename A, typename B> using TIsSame = std::is_same<A, B>;
// is_base_of takes the base first, hence the swapped arguments; a class also counts as derived
// from itself.
template <typename From, typename To> using TIsDerivedFrom = std::is_base_of<To, From>;
template <typename T> using TIsEnum = std::is_enum<T>;
template <typename T> using TIsArithmetic = std::is_arithmetic<T>;
template <typename T> using TIsPointer = std::is_pointer<T>;

template <bool Predicate, typename Result = void> using TEnableIf = std::enable_if<Predicate, Result>;

template <typename T> FORCEINLINE T* IfAThenAElseB(T* A, T* B)
{
	return A ? A : B;
}

// Sets a variable for the length of a scope. The old value is copied before the new one is
// written, and the destructor puts it back on every way out of the scope. The variable must
// outlive the guard. Copying is deleted because a second guard would restore the value twice.
template <typename RefType, typename AssignedType = RefType> struct TGuardValue
{
	TGuardValue(RefType& ReferenceValue, const AssignedType& NewValue)
	    : RefValue(ReferenceValue), OldValue(ReferenceValue)
	{
		RefValue = NewValue;
	}
	~TGuardValue() { RefValue = OldValue; }
	TGuardValue(const TGuardValue&) = delete;
	TGuardValue& operator=(const TGuardValue&) = delete;

private:
	RefType& RefValue;
	AssignedType OldValue;
};

class FNoncopyable
{
protected:
	FNoncopyable() = default;
	// Protected, so an object cannot be deleted through a pointer to this base, whose destructor
	// is not virtual.
	~FNoncopyable() = default;

private:
	FNoncopyable(const FNoncopyable&) = delete;
	FNoncopyable& operator=(const FNoncopyable&) = delete;
};
