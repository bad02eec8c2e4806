// Stands in for the engine's TFunction (copyable), TUniqueFunction (move-only) and TFunctionRef (here a copyable
// TFunction), with IsSet and the bool test.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Holds callables behind one call signature in two ways. The copyable form adds set, reset and
// null handling to std::function. The move-only form hides the functor behind a small virtual
// interface on the heap, so it also takes functors that cannot be copied, and its unique_ptr is
// null exactly when nothing is bound.
template <typename FuncType> class TFunction;

template <typename Ret, typename... ParamTypes>
class TFunction<Ret(ParamTypes...)> : public std::function<Ret(ParamTypes...)>
{
	typedef std::function<Ret(ParamTypes...)> Super;

public:
	using Super::Super;
	TFunction() = default;
	TFunction(std::nullptr_t) {}

	bool IsSet() const { return static_cast<bool>(static_cast<const Super&>(*this)); }
	void Reset() { Super::operator=(nullptr); }
};

template <typename FuncType> class TUniqueFunction;

template <typename Ret, typename... ParamTypes> class TUniqueFunction<Ret(ParamTypes...)>
{
	struct ICallable
	{
		virtual ~ICallable() = default;
		virtual Ret Call(ParamTypes... Params) = 0;
	};

	template <typename FunctorType> struct TCallable final : ICallable
	{
		FunctorType Functor;
		explicit TCallable(FunctorType&& InFunctor) : Functor(std::move(InFunctor)) {}
		// Calls the functor as an lvalue, so it can run repeatedly and keep its state between
		// calls; std::invoke also accepts member pointers.
		Ret Call(ParamTypes... Params) override { return std::invoke(Functor, std::forward<ParamTypes>(Params)...); }
	};

public:
	TUniqueFunction() = default;
	TUniqueFunction(std::nullptr_t) {}
	TUniqueFunction(TUniqueFunction&&) = default;
	TUniqueFunction& operator=(TUniqueFunction&&) = default;
	TUniqueFunction(const TUniqueFunction&) = delete;
	TUniqueFunction& operator=(const TUniqueFunction&) = delete;

	// Excludes TUniqueFunction itself, so moves reach the move constructor and copies the deleted
	// one instead of being wrapped as a functor.
	template <typename FunctorType,
	          typename = std::enable_if_t<!std::is_same_v<std::decay_t<FunctorType>, TUniqueFunction> &&
	                                      std::is_invocable_r_v<Ret, std::decay_t<FunctorType>&, ParamTypes...>>>
	TUniqueFunction(FunctorType&& Functor)
	{
		// Null function pointers and empty std::function objects must leave this unbound; wrapping
		// them would make IsSet return true.
		if constexpr (std::is_pointer_v<std::decay_t<FunctorType>> ||
		              std::is_constructible_v<bool, std::decay_t<FunctorType>>)
		{
			if (!Functor)
			{
				return;
			}
		}
		Callable = std::make_unique<TCallable<std::decay_t<FunctorType>>>(
		    std::decay_t<FunctorType>(std::forward<FunctorType>(Functor)));
	}

	TUniqueFunction(TFunction<Ret(ParamTypes...)>&& Function)
	{
		if (Function)
		{
			Callable = std::make_unique<TCallable<TFunction<Ret(ParamTypes...)>>>(std::move(Function));
		}
	}

	// Const only protects the pointer, so a mutable lambda can still change its own captures here.
	Ret operator()(ParamTypes... Params) const
	{
		checkf(Callable != nullptr, TEXT("Attempting to call an unbound TFunction!"));
		return Callable->Call(std::forward<ParamTypes>(Params)...);
	}

	bool IsSet() const { return Callable != nullptr; }
	explicit operator bool() const { return Callable != nullptr; }
	void Reset() { Callable.reset(); }

private:
	std::unique_ptr<ICallable> Callable;
};

// This alias owns its callable, so a lambda passed by name is copied and changes to by-value
// captures stay in the copy.
template <typename FuncType> using TFunctionRef = TFunction<FuncType>;
