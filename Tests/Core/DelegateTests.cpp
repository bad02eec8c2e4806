// Single, multicast and dynamic delegates, above all changes to a multicast delegate while it broadcasts.
#include "CoreMinimal.h"

#include <gtest/gtest.h>

// Covers delegates from simple binding to lists that change while they are being called. The three
// types declared here give a single delegate with a result, a multicast one and a dynamic
// multicast one; listeners record the values they receive, so a test can tell which handlers ran
// and how often. The broadcast tests depend on handlers running last added first, and their
// expected call lists are built on that.
DECLARE_DELEGATE_RetVal_OneParam(int32, FCoreTestTransform, int32);
DECLARE_MULTICAST_DELEGATE_OneParam(FCoreTestEvent, int32);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCoreTestDynamicEvent, int32, Value);

namespace
{
	// Deriving from TSharedFromThis lets CreateSP take a plain pointer and still find the shared
	// ownership behind it.
	struct FListener : public TSharedFromThis<FListener>
	{
		TArray<int32> Seen;
		void OnValue(int32 Value) { Seen.Add(Value); }
		void OnValueWithPayload(int32 Value, int32 Payload) { Seen.Add(Value + Payload); }
		int32 Twice(int32 Value) const { return Value * 2; }
	};

	TEST(Delegate, BindingKinds)
	{
		FListener Listener;
		FCoreTestTransform Transform;
		EXPECT_FALSE(Transform.IsBound());
		Transform.BindRaw(&Listener, &FListener::Twice);
		EXPECT_EQ(Transform.Execute(21), 42);
		EXPECT_TRUE(Transform.IsBoundToObject(&Listener));
		// Arguments after the callable are stored with the binding and passed after the call's
		// own, so Execute(1) gives 1 + 100. Binding again replaces the raw binding.
		Transform.BindLambda([](int32 Value, int32 Offset) { return Value + Offset; }, 100);
		EXPECT_EQ(Transform.Execute(1), 101);
		Transform.Unbind();
		EXPECT_FALSE(Transform.IsBound());

		TDelegate<void(int32)> Simple =
		    TDelegate<void(int32)>::CreateRaw(&Listener, &FListener::OnValueWithPayload, 1000);
		EXPECT_TRUE(Simple.ExecuteIfBound(5));
		EXPECT_EQ(Listener.Seen.Last(), 1005);
	}

	TEST(Delegate, SharedPointerBindingEndsWithTheObject)
	{
		FCoreTestEvent Event;
		TSharedPtr<FListener> Listener = MakeShared<FListener>();
		Event.AddSP(Listener.ToSharedRef(), &FListener::OnValue);
		// Neither binding may keep the listener alive, so both hold it weakly.
		TDelegate<void(int32)> Single = TDelegate<void(int32)>::CreateSP(Listener.Get(), &FListener::OnValue);
		Event.Broadcast(1);
		EXPECT_EQ(Listener->Seen.Num(), 1);
		TWeakPtr<FListener> Weak = Listener;
		// This drops the last strong reference. From here both delegates must count as unbound,
		// and calling them must do nothing.
		Listener.Reset();
		EXPECT_FALSE(Weak.IsValid());
		EXPECT_FALSE(Event.IsBound());
		EXPECT_FALSE(Single.ExecuteIfBound(2));
		Event.Broadcast(2);
	}

	TEST(Delegate, HandlersMayRemoveThemselvesAndOthersDuringBroadcast)
	{
		FCoreTestEvent Event;
		TArray<FString> Calls;
		FDelegateHandle First, Second, Third;
		First = Event.AddLambda([&](int32) { Calls.Add(TEXT("first")); });
		// The lambda captures the handles by reference because Second gets its value only after
		// AddLambda returns. They are read during the broadcast, when all three are set.
		Second = Event.AddLambda(
		    [&](int32)
		    {
			    Calls.Add(TEXT("second"));
			    Event.Remove(Second);
			    Event.Remove(First);
			    Event.AddLambda([&](int32) { Calls.Add(TEXT("added")); });
		    });
		Third = Event.AddLambda([&](int32) { Calls.Add(TEXT("third")); });

		Event.Broadcast(0);
		// Handlers run in reverse order of adding, as in the engine; the removed first one and the one added during the
		// call do not run.
		EXPECT_EQ(Calls, (TArray<FString>{TEXT("third"), TEXT("second")}));

		Calls.Reset();
		Event.Broadcast(0);
		// The second broadcast finds third and added in the list, and the newest runs first.
		EXPECT_EQ(Calls, (TArray<FString>{TEXT("added"), TEXT("third")}));
		// First was already removed inside the broadcast, so there is nothing left to remove.
		EXPECT_FALSE(Event.Remove(First));
		EXPECT_TRUE(Event.Remove(Third));
		// Removing a binding does not touch the caller's handle; only Reset clears it.
		EXPECT_TRUE(Third.IsValid());
		Third.Reset();
		EXPECT_FALSE(Third.IsValid());
	}

	TEST(Delegate, ClearAndRemoveAllDuringBroadcast)
	{
		FCoreTestEvent Event;
		FListener A;
		FListener B;
		int32 Calls = 0;
		Event.AddRaw(&A, &FListener::OnValue);
		Event.AddLambda(
		    [&](int32)
		    {
			    ++Calls;
			    Event.RemoveAll(&A);
		    });
		// B is added last and so runs first. The lambda then removes A, which would have been the
		// last to run.
		Event.AddRaw(&B, &FListener::OnValue);
		Event.Broadcast(7);
		EXPECT_EQ(B.Seen.Num(), 1);
		EXPECT_EQ(A.Seen.Num(), 0) << "removed before its turn came";
		EXPECT_FALSE(Event.IsBoundToObject(&A));

		// This handler runs before the older ones and empties the list, so the counting lambda is
		// not reached and Calls stays at 1.
		Event.AddLambda([&](int32) { Event.Clear(); });
		Event.Broadcast(8);
		EXPECT_FALSE(Event.IsBound());
		EXPECT_EQ(Calls, 1) << "cleared before its turn came";
	}

	struct FDynamicListener
	{
		int32 Total = 0;
		void OnValue(int32 Value) { Total += Value; }
	};

	TEST(Delegate, DynamicMulticastBindsOncePerObjectAndFunction)
	{
		FCoreTestDynamicEvent Event;
		FDynamicListener Listener;
		Event.AddDynamic(&Listener, &FDynamicListener::OnValue);
		// The same object and function are already bound, so no second binding is made; otherwise
		// the broadcast of 3 would bring Total to 6.
		Event.AddUniqueDynamic(&Listener, &FDynamicListener::OnValue);
		EXPECT_TRUE(Event.IsAlreadyBound(&Listener, &FDynamicListener::OnValue));
		Event.Broadcast(3);
		EXPECT_EQ(Listener.Total, 3);
		Event.RemoveDynamic(&Listener, &FDynamicListener::OnValue);
		Event.Broadcast(3);
		EXPECT_EQ(Listener.Total, 3);
		EXPECT_FALSE(Event.IsBound());
	}
} // namespace
