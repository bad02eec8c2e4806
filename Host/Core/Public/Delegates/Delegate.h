// Stands in for the engine's delegates: TDelegate (single, optionally returning a value), TMulticastDelegate (handlers
// called in reverse order of adding, as the engine does; a handler added during a broadcast waits for the next one, a
// handler removed during a broadcast is not called again), dynamic delegates (plain multicast ones bound by object and
// function name) and the DECLARE_* macros.
#pragma once

#include "CoreTypes.h"
#include "Delegates/IDelegateInstance.h"
#include "Misc/AssertionMacros.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace DelegateDetail
{
	/** One binding: the callable, the object it is bound to (for RemoveAll) and, for shared-pointer bindings, the
	 * object's lifetime. */
	template <typename RetVal, typename... ParamTypes> struct TInstance
	{
		// The callable with its bound object and payload values already wrapped in, so that it
		// takes just the delegate's own parameters.
		std::function<RetVal(ParamTypes...)> Function;
		// Used as a key for comparisons and not dereferenced through this field. Null for static
		// functions and plain lambdas.
		const void* Object = nullptr;
		// Held as const void, so one instance type serves bindings to objects of every class.
		std::weak_ptr<const void> Lifetime;
		// Needed because an empty weak_ptr also reports expired(). Without the flag, raw, static
		// and lambda bindings would look as if their object had been destroyed.
		bool bHasLifetime = false;
		// Generated once per instance. Copies of a TDelegate share the instance and therefore the
		// handle.
		FDelegateHandle Handle{FDelegateHandle::GenerateNewHandle};

		bool IsSafeToExecute() const { return !bHasLifetime || !Lifetime.expired(); }
	};

	/** Strips "&UMyClass::" from a function given to AddDynamic, leaving the function's name. */
	CORE_API FName FunctionNameFromText(const TCHAR* Text);
} // namespace DelegateDetail

// Has no body: only function signatures such as void(int32), matched by the specialization below,
// can be used.
template <typename FuncType> class TDelegate;

// A small handle to a shared, reference-counted binding. Copying a delegate shares the binding,
// including its payload. Binding again or unbinding swaps the pointer in this copy alone, so other
// copies keep calling the old handler.
template <typename RetVal, typename... ParamTypes> class TDelegate<RetVal(ParamTypes...)>
{
	typedef DelegateDetail::TInstance<RetVal, ParamTypes...> FInstance;

public:
	TDelegate() = default;
	TDelegate(std::nullptr_t) {}

	// Payload values are passed after the delegate's own parameters: a void(int32) delegate can
	// bind a void(int32, float) function with 2.5f stored. VarTypes is deduced from both the
	// function and the values, so the two must agree exactly; the literal 2 for that float does
	// not compile.
	template <typename... VarTypes>
	static TDelegate CreateStatic(RetVal (*Function)(ParamTypes..., VarTypes...), VarTypes... Vars)
	{
		auto Payload = std::make_tuple(Vars...);
		return Make(
		    [Function, Payload](ParamTypes... Params) mutable -> RetVal
		    {
			    // The payload is passed as lvalues from the stored tuple, not moved out, because
			    // the delegate may be executed many times.
			    return std::apply([&](auto&... Var) -> RetVal
			                      { return Function(std::forward<ParamTypes>(Params)..., Var...); },
			                      Payload);
		    },
		    nullptr);
	}

	// With no object recorded, RemoveAll cannot find this binding in a multicast delegate; keep
	// the handle to remove it individually.
	template <typename FunctorType, typename... VarTypes>
	static TDelegate CreateLambda(FunctorType&& Functor, VarTypes... Vars)
	{
		return Make(BindPayload(std::forward<FunctorType>(Functor), Vars...), nullptr);
	}

	// Object is stored as the key for RemoveAll and IsBoundToObject; it is not passed to the
	// functor. No lifetime is tracked, so the binding has to be removed before anything the
	// functor captured becomes invalid.
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	static TDelegate CreateWeakLambda(UserClass* Object, FunctorType&& Functor, VarTypes... Vars)
	{
		return Make(BindPayload(std::forward<FunctorType>(Functor), Vars...), Object);
	}

	// Keeps a bare pointer: the object must outlive the binding, or the binding must be removed
	// first. IsBound() stays true whatever happens to the object. std::invoke accepts const and
	// non-const methods alike.
	template <typename UserClass, typename MethodType, typename... VarTypes>
	static TDelegate CreateRaw(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		check(Object != nullptr);
		auto Payload = std::make_tuple(Vars...);
		return Make(
		    [Object, Method, Payload](ParamTypes... Params) mutable -> RetVal
		    {
			    return std::apply([&](auto&... Var) -> RetVal
			                      { return std::invoke(Method, Object, std::forward<ParamTypes>(Params)..., Var...); },
			                      Payload);
		    },
		    Object);
	}

	// Identical to CreateRaw, so the same lifetime duty falls on the caller.
	template <typename UserClass, typename MethodType, typename... VarTypes>
	static TDelegate CreateUObject(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		return CreateRaw(Object, Method, Vars...);
	}

	template <typename UserClass, ESPMode::Type Mode, typename MethodType, typename... VarTypes>
	static TDelegate CreateSP(const TSharedRef<UserClass, Mode>& Object, MethodType Method, VarTypes... Vars)
	{
		return MakeShared(Object.GetStdPointer(), Method, Vars...);
	}

	template <typename UserClass, ESPMode::Type Mode, typename MethodType, typename... VarTypes>
	static TDelegate CreateSP(const TSharedPtr<UserClass, Mode>& Object, MethodType Method, VarTypes... Vars)
	{
		check(Object.IsValid());
		return MakeShared(Object.GetStdPointer(), Method, Vars...);
	}

	// Takes a bare pointer but binds weakly, so the object must already be owned by a shared
	// pointer and offer AsShared(). The cast is needed because AsShared() may return a pointer to
	// a base class of UserClass.
	template <typename UserClass, typename MethodType, typename... VarTypes>
	static TDelegate CreateSP(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		check(Object != nullptr);
		return MakeShared(std::static_pointer_cast<UserClass>(Object->AsShared().GetStdPointer()), Method, Vars...);
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	static TDelegate CreateThreadSafeSP(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		return CreateSP(Object, Method, Vars...);
	}

	template <typename UserClass, ESPMode::Type Mode, typename MethodType, typename... VarTypes>
	static TDelegate CreateThreadSafeSP(const TSharedRef<UserClass, Mode>& Object, MethodType Method, VarTypes... Vars)
	{
		return CreateSP(Object, Method, Vars...);
	}

	// Each Bind function replaces the whole binding, so the delegate gets a new handle and an
	// earlier handle no longer matches it.
	template <typename... ArgTypes> void BindStatic(ArgTypes&&... Args)
	{
		*this = CreateStatic(std::forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes> void BindLambda(ArgTypes&&... Args)
	{
		*this = CreateLambda(std::forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes> void BindWeakLambda(ArgTypes&&... Args)
	{
		*this = CreateWeakLambda(std::forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes> void BindRaw(ArgTypes&&... Args)
	{
		*this = CreateRaw(std::forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes> void BindUObject(ArgTypes&&... Args)
	{
		*this = CreateUObject(std::forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes> void BindSP(ArgTypes&&... Args)
	{
		*this = CreateSP(std::forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes> void BindThreadSafeSP(ArgTypes&&... Args)
	{
		*this = CreateThreadSafeSP(std::forward<ArgTypes>(Args)...);
	}

	// Turns false by itself once a shared-pointer binding's object is destroyed, although Instance
	// is still set.
	bool IsBound() const { return Instance && Instance->IsSafeToExecute(); }
	// The test of Object matters: static and lambda bindings store a null object, and a null query
	// would otherwise match all of them.
	bool IsBoundToObject(const void* Object) const { return Instance && Object && Instance->Object == Object; }
	void Unbind() { Instance.reset(); }
	// An unbound delegate gives a default handle, which TMulticastDelegate::Remove must not treat
	// as a match.
	FDelegateHandle GetHandle() const { return Instance ? Instance->Handle : FDelegateHandle(); }
	const void* GetObjectPtr() const { return Instance ? Instance->Object : nullptr; }

	RetVal Execute(ParamTypes... Params) const
	{
		// Hold the binding for the call, so that a handler that rebinds or unbinds this delegate stays alive.
		const std::shared_ptr<FInstance> Local = Instance;
		// There may be a return value to deliver, so an unbound call cannot just be skipped;
		// callers check IsBound() first or use ExecuteIfBound.
		checkf(Local && Local->IsSafeToExecute(), TEXT("Execute called on an unbound delegate"));
		return Local->Function(std::forward<ParamTypes>(Params)...);
	}

	// Limited to void signatures: the bool says whether a handler ran, which leaves no way to hand
	// back a handler's own result.
	bool ExecuteIfBound(ParamTypes... Params) const requires std::is_void_v<RetVal>
	{
		const std::shared_ptr<FInstance> Local = Instance;
		if (!Local || !Local->IsSafeToExecute())
		{
			return false;
		}
		Local->Function(std::forward<ParamTypes>(Params)...);
		return true;
	}

	// Compares the binding's identity, not its target. Copies are equal, two delegates bound
	// separately to the same method are not, and two unbound delegates are.
	bool operator==(const TDelegate& Other) const { return Instance == Other.Instance; }

private:
	// Stores a decayed copy of the functor, so a temporary lambda can be bound. The functor must
	// be copyable because std::function requires it; a lambda that captured a move-only object
	// does not compile.
	template <typename FunctorType, typename... VarTypes>
	static auto BindPayload(FunctorType&& Functor, VarTypes... Vars)
	{
		auto Payload = std::make_tuple(Vars...);
		// The lambda is mutable, so a functor that changes its own captures or takes a payload
		// value by reference sees the change on the next call. Copies of the delegate share that
		// state.
		return [Function = std::decay_t<FunctorType>(std::forward<FunctorType>(Functor)),
		        Payload](ParamTypes... Params) mutable -> RetVal
		{
			return std::apply([&](auto&... Var) -> RetVal
			                  { return std::invoke(Function, std::forward<ParamTypes>(Params)..., Var...); },
			                  Payload);
		};
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	static TDelegate MakeShared(const std::shared_ptr<UserClass>& Object, MethodType Method, VarTypes... Vars)
	{
		check(Object != nullptr);
		// The weak pointer keeps the binding from prolonging the object's life; capturing Object
		// itself would keep it alive as long as any copy of the delegate exists.
		std::weak_ptr<UserClass> Weak = Object;
		auto Payload = std::make_tuple(Vars...);
		TDelegate Result = Make(
		    [Weak, Method, Payload](ParamTypes... Params) mutable -> RetVal
		    {
			    // Holds a strong reference for the length of the call, so the object survives even
			    // if the handler releases its last other owner.
			    const std::shared_ptr<UserClass> Pinned = Weak.lock();
			    // Execute has already tested the lifetime, but another thread could release the
			    // last reference between that test and lock().
			    checkf(Pinned != nullptr,
			           TEXT("A delegate bound to a shared object ran after the object was destroyed"));
			    return std::apply(
			        [&](auto&... Var) -> RetVal
			        { return std::invoke(Method, Pinned.get(), std::forward<ParamTypes>(Params)..., Var...); },
			        Payload);
		    },
		    Object.get());
		// Make knows nothing of lifetimes, so they are added here. Lifetime and bHasLifetime
		// belong together: IsSafeToExecute ignores Lifetime while the flag is false.
		Result.Instance->Lifetime =
		    std::static_pointer_cast<const void>(std::const_pointer_cast<const UserClass>(Object));
		Result.Instance->bHasLifetime = true;
		return Result;
	}

	// The one place that creates an instance; each Create function ends up here, which gives each
	// binding its own handle.
	template <typename CallableType> static TDelegate Make(CallableType&& Callable, const void* Object)
	{
		TDelegate Result;
		Result.Instance = std::make_shared<FInstance>();
		Result.Instance->Function = std::forward<CallableType>(Callable);
		Result.Instance->Object = Object;
		return Result;
	}

	// Shared rather than unique, so that Execute can hold a second reference while the handler
	// rebinds or unbinds this delegate.
	std::shared_ptr<FInstance> Instance;
};

template <typename FuncType> class TMulticastDelegate;

// Keeps its handlers in a list whose entries may be removed while Broadcast is walking it. During
// a broadcast a removal just unbinds the entry in place, and the outermost broadcast drops the
// dead entries at its end. LockCount counts nested broadcasts; it is not a thread lock, so callers
// must keep other threads out themselves.
template <typename... ParamTypes> class TMulticastDelegate<void(ParamTypes...)>
{
public:
	typedef TDelegate<void(ParamTypes...)> FDelegate;

	TMulticastDelegate() = default;
	// Copies the list but not LockCount, so a copy made inside a handler starts unlocked. The
	// entries share their bindings with the source, so a handle obtained from the source also
	// removes the handler from the copy.
	TMulticastDelegate(const TMulticastDelegate& Other) : InvocationList(Other.InvocationList) {}
	TMulticastDelegate& operator=(const TMulticastDelegate& Other)
	{
		// Without this test Clear() would wipe the very list about to be copied.
		if (this != &Other)
		{
			// When this runs inside a broadcast, Clear() leaves unbound entries behind and the new
			// ones go after them, beyond the index the broadcast is counting down from.
			Clear();
			for (const FDelegate& Delegate : Other.InvocationList)
			{
				InvocationList.push_back(Delegate);
			}
		}
		return *this;
	}

	FDelegateHandle Add(const FDelegate& Delegate)
	{
		// An unbound or expired delegate is not stored, and the caller receives an invalid handle,
		// which Remove answers with false.
		if (!Delegate.IsBound())
		{
			return FDelegateHandle();
		}
		InvocationList.push_back(Delegate);
		// The handle belongs to the binding, not to the list position. Adding the same TDelegate
		// twice returns the same handle twice, and each Remove call takes out one entry.
		return Delegate.GetHandle();
	}

	template <typename... ArgTypes> FDelegateHandle AddStatic(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateStatic(std::forward<ArgTypes>(Args)...));
	}
	// Keep the returned handle: a lambda has no object for RemoveAll to match, so apart from
	// Clear() the handle is the way to remove it.
	template <typename... ArgTypes> FDelegateHandle AddLambda(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateLambda(std::forward<ArgTypes>(Args)...));
	}
	template <typename... ArgTypes> FDelegateHandle AddWeakLambda(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateWeakLambda(std::forward<ArgTypes>(Args)...));
	}
	template <typename... ArgTypes> FDelegateHandle AddRaw(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateRaw(std::forward<ArgTypes>(Args)...));
	}
	template <typename... ArgTypes> FDelegateHandle AddUObject(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateUObject(std::forward<ArgTypes>(Args)...));
	}
	template <typename... ArgTypes> FDelegateHandle AddSP(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateSP(std::forward<ArgTypes>(Args)...));
	}
	template <typename... ArgTypes> FDelegateHandle AddThreadSafeSP(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateThreadSafeSP(std::forward<ArgTypes>(Args)...));
	}

	bool Remove(FDelegateHandle Handle)
	{
		// Entries unbound during a broadcast report a default handle. Without this test an invalid
		// handle would match such an entry and the call would claim a removal.
		if (!Handle.IsValid())
		{
			return false;
		}
		for (size_t Index = 0; Index < InvocationList.size(); ++Index)
		{
			if (InvocationList[Index].GetHandle() == Handle)
			{
				RemoveEntry(Index);
				return true;
			}
		}
		return false;
	}

	/** Removes every handler bound to the object; answers how many were removed. */
	int32 RemoveAll(const void* UserObject)
	{
		int32 Removed = 0;
		// Runs from back to front so that erasing an entry does not shift the ones still to be
		// visited. The decrement happens inside the test, which suits the unsigned index: size 3
		// visits 2, 1, 0 and size 0 visits nothing.
		for (size_t Index = InvocationList.size(); Index-- > 0;)
		{
			// Entries already unbound do not match, so a second call within the same broadcast
			// does not count them again. A null UserObject matches nothing.
			if (InvocationList[Index].IsBoundToObject(UserObject))
			{
				RemoveEntry(Index);
				++Removed;
			}
		}
		return Removed;
	}

	// Looks at each entry instead of the list's size, since the list may hold unbound entries
	// during a broadcast and shared-pointer bindings whose object has gone.
	bool IsBound() const
	{
		for (const FDelegate& Delegate : InvocationList)
		{
			if (Delegate.IsBound())
			{
				return true;
			}
		}
		return false;
	}

	bool IsBoundToObject(const void* UserObject) const
	{
		for (const FDelegate& Delegate : InvocationList)
		{
			if (Delegate.IsBoundToObject(UserObject))
			{
				return true;
			}
		}
		return false;
	}

	void Clear()
	{
		// A running Broadcast still indexes into the list, so emptying it would leave that index
		// past the end. The entries are unbound in place, which also keeps the remaining handlers
		// from being called.
		if (LockCount > 0)
		{
			for (FDelegate& Delegate : InvocationList)
			{
				Delegate.Unbind();
			}
			bNeedsCompaction = true;
		}
		else
		{
			InvocationList.clear();
		}
	}

	void Broadcast(ParamTypes... Params) const
	{
		// A counter rather than a flag, because a handler may broadcast the same delegate again;
		// the inner call must not compact the list under the outer one.
		++LockCount;
		// The size is read once, so handlers appended meanwhile land above the index and are not
		// reached. Starting with 3 entries, one added by the first handler gets index 3 while the
		// loop goes on to 1 and 0.
		for (size_t Index = InvocationList.size(); Index-- > 0;)
		{
			// Copy the binding: the handler may remove itself or others, which only unbinds entries while locked.
			const FDelegate Delegate = InvocationList[Index];
			if (Delegate.IsBound())
			{
				// Params are not forwarded: moving them into the first handler would leave the
				// later ones with emptied values.
				Delegate.Execute(Params...);
			}
		}
		// Compacts just when the outermost broadcast ends, and only if a removal asked for it.
		if (--LockCount == 0 && bNeedsCompaction)
		{
			Compact();
		}
	}

	// Counts handlers that would run now, which can be fewer than the list has entries.
	int32 GetNumBound() const
	{
		int32 Count = 0;
		for (const FDelegate& Delegate : InvocationList)
		{
			Count += Delegate.IsBound() ? 1 : 0;
		}
		return Count;
	}

private:
	// Erasing shifts the later entries, which is harmless outside a broadcast. Inside one the
	// entry keeps its slot, so the indices Broadcast still has to visit stay valid.
	void RemoveEntry(size_t Index)
	{
		if (LockCount > 0)
		{
			InvocationList[Index].Unbind();
			bNeedsCompaction = true;
		}
		else
		{
			InvocationList.erase(InvocationList.begin() + static_cast<std::ptrdiff_t>(Index));
		}
	}

	// Also drops shared-pointer bindings whose object has been destroyed, since IsBound() is false
	// for them too. Call it with LockCount at 0, because it moves entries.
	void Compact() const
	{
		std::erase_if(InvocationList, [](const FDelegate& Delegate) { return !Delegate.IsBound(); });
		bNeedsCompaction = false;
	}

	// Mutable, like the two fields below, because Broadcast is const yet has to count itself in
	// and compact the list afterwards.
	mutable std::vector<FDelegate> InvocationList;
	mutable int32 LockCount = 0;
	// Set by RemoveEntry and Clear while locked, so a broadcast without removals skips the pass
	// over the list.
	mutable bool bNeedsCompaction = false;
};

/** A dynamic multicast delegate: handlers are bound by object and function name, so the same pair is added only once by
 * AddUniqueDynamic and removed by RemoveDynamic. */
template <typename FuncType> class TDynamicMulticastDelegate;

// Works like TMulticastDelegate but identifies a handler by object and function name instead of a
// handle. Removal unbinds the entry first and erases it once no broadcast is running.
template <typename... ParamTypes> class TDynamicMulticastDelegate<void(ParamTypes...)>
{
public:
	template <typename UserClass, typename MethodType>
	void __Internal_AddDynamic(UserClass* Object, MethodType Method, const TCHAR* FunctionText)
	{
		check(Object != nullptr);
		const FName FunctionName = DelegateDetail::FunctionNameFromText(FunctionText);
		// The ensure reports a duplicate but does not stop the call: the binding is added again
		// and the handler then runs twice per broadcast. Use AddUniqueDynamic where repeated
		// adding is expected.
		ensureMsgf(!HasBinding(Object, FunctionName), TEXT("Function %s is already bound to this delegate"),
		           *FunctionName.ToString());
		// Growing the vector here may move its storage, even in the middle of a broadcast;
		// Broadcast copes because it works on a copy of the delegate and indexes the vector afresh
		// each time.
		FBinding& Binding = Bindings.emplace_back();
		Binding.Object = Object;
		Binding.FunctionName = FunctionName;
		// A raw binding, so the object must be removed from the delegate before it is destroyed.
		Binding.Delegate = TDelegate<void(ParamTypes...)>::CreateRaw(Object, Method);
	}

	// Silently does nothing when the pair is bound already, so it can be called repeatedly without
	// triggering the ensure in __Internal_AddDynamic.
	template <typename UserClass, typename MethodType>
	void __Internal_AddUniqueDynamic(UserClass* Object, MethodType Method, const TCHAR* FunctionText)
	{
		if (!HasBinding(Object, DelegateDetail::FunctionNameFromText(FunctionText)))
		{
			__Internal_AddDynamic(Object, Method, FunctionText);
		}
	}

	template <typename UserClass, typename MethodType>
	void __Internal_RemoveDynamic(UserClass* Object, MethodType Method, const TCHAR* FunctionText)
	{
		const FName FunctionName = DelegateDetail::FunctionNameFromText(FunctionText);
		// Goes through all bindings without stopping at the first match, so a pair that was added
		// twice is removed completely. The match is by object and name; Method takes no part in
		// it.
		for (FBinding& Binding : Bindings)
		{
			if (Binding.Object == Object && Binding.FunctionName == FunctionName)
			{
				Binding.Delegate.Unbind();
			}
		}
		CompactIfUnlocked();
	}

	template <typename UserClass, typename MethodType>
	bool __Internal_IsAlreadyBound(UserClass* Object, MethodType Method, const TCHAR* FunctionText) const
	{
		return HasBinding(Object, DelegateDetail::FunctionNameFromText(FunctionText));
	}

	void RemoveAll(const void* Object)
	{
		for (FBinding& Binding : Bindings)
		{
			if (Binding.Object == Object)
			{
				Binding.Delegate.Unbind();
			}
		}
		CompactIfUnlocked();
	}

	bool IsBound() const
	{
		for (const FBinding& Binding : Bindings)
		{
			if (Binding.Delegate.IsBound())
			{
				return true;
			}
		}
		return false;
	}

	void Clear()
	{
		for (FBinding& Binding : Bindings)
		{
			Binding.Delegate.Unbind();
		}
		CompactIfUnlocked();
	}

	void Broadcast(ParamTypes... Params) const
	{
		++LockCount;
		for (size_t Index = Bindings.size(); Index-- > 0;)
		{
			// A copy, because the handler may add bindings, which can move the vector's storage,
			// or unbind this very entry.
			const TDelegate<void(ParamTypes...)> Delegate = Bindings[Index].Delegate;
			Delegate.ExecuteIfBound(Params...);
		}
		// Must come before CompactIfUnlocked, which does nothing while the count is above zero. In
		// a nested broadcast the count stays above zero here, and the outer call compacts.
		--LockCount;
		CompactIfUnlocked();
	}

private:
	struct FBinding
	{
		const void* Object = nullptr;
		FName FunctionName;
		TDelegate<void(ParamTypes...)> Delegate;
	};

	bool HasBinding(const void* Object, FName FunctionName) const
	{
		for (const FBinding& Binding : Bindings)
		{
			// The IsBound test skips entries removed during a broadcast but not yet erased, so the
			// same pair can be added again straight away.
			if (Binding.Object == Object && Binding.FunctionName == FunctionName && Binding.Delegate.IsBound())
			{
				return true;
			}
		}
		return false;
	}

	// Erases what Unbind left behind. Callers unbind first and then call this, so the same removal
	// code works inside a broadcast, where the erasing is put off until the outermost one ends.
	void CompactIfUnlocked() const
	{
		if (LockCount == 0)
		{
			std::erase_if(Bindings, [](const FBinding& Binding) { return !Binding.Delegate.IsBound(); });
		}
	}

	mutable std::vector<FBinding> Bindings;
	mutable int32 LockCount = 0;
};

/** A dynamic single delegate, bound by object and function name. */
template <typename FuncType> class TDynamicDelegate;

// Adds just the function's name to TDelegate; executing, unbinding and IsBound are inherited
// unchanged.
template <typename RetVal, typename... ParamTypes>
class TDynamicDelegate<RetVal(ParamTypes...)> : public TDelegate<RetVal(ParamTypes...)>
{
public:
	template <typename UserClass, typename MethodType>
	void __Internal_BindDynamic(UserClass* Object, MethodType Method, const TCHAR* FunctionText)
	{
		// A raw binding: Object must be non-null and must outlive it. The this-> is required
		// because the base class depends on the template parameters.
		this->BindRaw(Object, Method);
		FunctionName = DelegateDetail::FunctionNameFromText(FunctionText);
	}

	// Unbind and the inherited Bind functions leave the name untouched, so it tells of the last
	// BindDynamic call; check IsBound() as well.
	FName GetFunctionName() const { return FunctionName; }

private:
	FName FunctionName;
};

// A macro because the name is taken from the source text: AddDynamic(this, &UMyClass::OnHit)
// passes the pointer and also the text "&UMyClass::OnHit", which is reduced to OnHit. Write the
// function out in that form, since a variable holding the pointer would record the variable's name
// instead.
#define AddDynamic(UserObject, FuncName) __Internal_AddDynamic(UserObject, FuncName, TEXT(#FuncName))
#define AddUniqueDynamic(UserObject, FuncName) __Internal_AddUniqueDynamic(UserObject, FuncName, TEXT(#FuncName))
// The function must have the same name as in AddDynamic, because the text decides which binding
// goes.
#define RemoveDynamic(UserObject, FuncName) __Internal_RemoveDynamic(UserObject, FuncName, TEXT(#FuncName))
#define IsAlreadyBound(UserObject, FuncName) __Internal_IsAlreadyBound(UserObject, FuncName, TEXT(#FuncName))
// Meant for TDynamicDelegate, whereas the four macros above call members of
// TDynamicMulticastDelegate.
#define BindDynamic(UserObject, FuncName) __Internal_BindDynamic(UserObject, FuncName, TEXT(#FuncName))

#include "Delegates/DelegateCombinations.h"
