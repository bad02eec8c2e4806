// Undo and redo through the editor's undo buffer: a transaction records every transactional object modified in it,
// undo and redo restore all of them and tell each, nested scopes make one step, and the buffer's queue behaves as an
// editor's (an empty step is dropped, a new step ends the redo history, nothing is undone while a step is open).

#include "EditorTestEnvironment.h"
#include "EditorTestTypes.h"

#include "Editor.h"
#include "Editor/TransBuffer.h"
#include "ScopedTransaction.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

using namespace EditorTest;

namespace
{
	// RF_Transactional is what lets Modify record an object; without it the call leaves nothing to
	// undo. With NAME_None every asset gets a name of its own, so a second call does not replace
	// the first object.
	UEditorTestAsset* NewTransactionalAsset(const TCHAR* Label)
	{
		UEditorTestAsset* Asset = NewObject<UEditorTestAsset>(GetTransientPackage(), NAME_None, RF_Transactional);
		Asset->Label = Label;
		return Asset;
	}

	/** Changes both objects in one transaction; Inner opens a nested scope for the second. */
	void ChangeBoth(UEditorTestAsset* A, UEditorTestAsset* B, bool bNested)
	{
		// The step ends when this object is destroyed on return, so callers see it finished.
		FScopedTransaction Transaction(FText::FromString(TEXT("Change both")));
		// Modify stores the object as it is now, so it has to come before the changes. Called
		// after them, it would record the new values and undo would restore nothing.
		A->Modify();
		A->Label = TEXT("a2");
		A->Names.Add(TEXT("added"));
		{
			// With bNested false this scope opens no transaction at all, and B is recorded
			// directly in the outer one. Both variants must therefore give the same single step.
			FScopedTransaction Inner(FText::FromString(TEXT("Inner")), bNested);
			B->Modify();
			B->Count = 42;
			B->Scratch = 7;
		}
	}

	class EditorTransactionTest : public ::testing::TestWithParam<bool>
	{
	protected:
		// Steps left by an earlier test would upset the queue lengths and undo results checked
		// here, so each test starts from an empty buffer.
		void SetUp() override { Editor().Trans->Reset(FText::FromString(TEXT("test"))); }
	};
} // namespace

TEST_P(EditorTransactionTest, UndoAndRedoRestoreEveryObjectOfTheStepAndNotifyEach)
{
	UEditorTestAsset* A = NewTransactionalAsset(TEXT("a1"));
	UEditorTestAsset* B = NewTransactionalAsset(TEXT("b1"));
	ChangeBoth(A, B, GetParam());

	ASSERT_EQ(Editor().Trans->GetQueueLength(), 1) << "a nested scope joins the outer one";
	// The step keeps the outer title; the inner scope's "Inner" is not used.
	EXPECT_EQ(Editor().Trans->GetTransaction(0)->GetTitle().ToString(), TEXT("Change both"));
	// One record for each object, although two fields of A were changed.
	EXPECT_EQ(Editor().Trans->GetTransaction(0)->GetRecordCount(), 2);

	ASSERT_TRUE(Editor().UndoTransaction());
	EXPECT_EQ(A->Label, TEXT("a1"));
	EXPECT_TRUE(A->Names.IsEmpty());
	// NewTransactionalAsset sets only the label, so 0 is the count B had before the step.
	EXPECT_EQ(B->Count, 0);
	EXPECT_EQ(B->Scratch, 7) << "transient values are not recorded";
	EXPECT_EQ(A->UndoNotifications, 1);
	EXPECT_EQ(B->UndoNotifications, 1);
	EXPECT_FALSE(Editor().UndoTransaction()) << "one step only";

	// The undo refused just above must not have used up the redo.
	ASSERT_TRUE(Editor().RedoTransaction());
	EXPECT_EQ(A->Label, TEXT("a2"));
	EXPECT_EQ(A->Names, (TArray<FString>{TEXT("added")}));
	EXPECT_EQ(B->Count, 42);
	// One notice from the undo and one more from the redo; the refused undo between them sent
	// none.
	EXPECT_EQ(A->UndoNotifications, 2);
	EXPECT_EQ(B->UndoNotifications, 2);
	EXPECT_FALSE(Editor().RedoTransaction());
}

INSTANTIATE_TEST_SUITE_P(InnerScope, EditorTransactionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& Info)
                         { return Info.param ? std::string("Nested") : std::string("Flat"); });

TEST(EditorUndoBufferTest, OnlyTransactionalObjectsModifiedInsideAStepAreRecorded)
{
	Editor().Trans->Reset(FText::FromString(TEXT("test")));
	// Each object misses one condition: Plain is modified inside a step but is not transactional,
	// while Before is transactional but modified with no step open.
	UEditorTestAsset* Plain = NewObject<UEditorTestAsset>(GetTransientPackage());
	UEditorTestAsset* Before = NewTransactionalAsset(TEXT("before"));
	Before->Modify();
	Before->Label = TEXT("outside");
	{
		FScopedTransaction Transaction(FText::FromString(TEXT("Plain only")));
		Plain->Modify();
		Plain->Label = TEXT("changed");
	}
	EXPECT_EQ(Editor().Trans->GetQueueLength(), 0) << "a step that recorded nothing is dropped";
	EXPECT_FALSE(Editor().UndoTransaction());
	EXPECT_EQ(Plain->Label, TEXT("changed"));
	EXPECT_EQ(Before->Label, TEXT("outside"));
}

TEST(EditorUndoBufferTest, ANewStepAfterAnUndoEndsTheRedoHistory)
{
	Editor().Trans->Reset(FText::FromString(TEXT("test")));
	UEditorTestAsset* Asset = NewTransactionalAsset(TEXT("0"));
	// The first step stores "0" and the second stores "1", so one undo gives "1" and leaves the
	// second step to be redone.
	for (const TCHAR* Label : {TEXT("1"), TEXT("2")})
	{
		FScopedTransaction Transaction(FText::FromString(Label));
		Asset->Modify();
		Asset->Label = Label;
	}
	ASSERT_TRUE(Editor().UndoTransaction());
	EXPECT_EQ(Asset->Label, TEXT("1"));
	{
		FScopedTransaction Transaction(FText::FromString(TEXT("3")));
		Asset->Modify();
		Asset->Label = TEXT("3");
	}
	EXPECT_FALSE(Editor().RedoTransaction());
	// The steps left are "1" and "3"; the undone "2" was discarded when "3" began.
	EXPECT_EQ(Editor().Trans->GetQueueLength(), 2);
	// Undoing "3" brings back the label it started from, "1", not the discarded "2".
	ASSERT_TRUE(Editor().UndoTransaction());
	EXPECT_EQ(Asset->Label, TEXT("1"));
	ASSERT_TRUE(Editor().UndoTransaction());
	EXPECT_EQ(Asset->Label, TEXT("0"));
}

TEST(EditorUndoBufferTest, NothingIsUndoneWhileAStepIsOpenAndACancelledStepLeavesNoUndo)
{
	Editor().Trans->Reset(FText::FromString(TEXT("test")));
	UEditorTestAsset* Asset = NewTransactionalAsset(TEXT("0"));
	{
		// A finished step for the last undo to find, once the cancelled one is out of the way.
		FScopedTransaction Done(FText::FromString(TEXT("Done")));
		Asset->Modify();
		Asset->Label = TEXT("1");
	}
	{
		FScopedTransaction Open(FText::FromString(TEXT("Open")));
		Asset->Modify();
		Asset->Label = TEXT("2");
		EXPECT_FALSE(Editor().UndoTransaction());
		EXPECT_EQ(Asset->Label, TEXT("2"));
		FScopedTransaction Inner(FText::FromString(TEXT("Inner")));
		Inner.Cancel();
		EXPECT_TRUE(Editor().IsTransactionActive()) << "cancelling an inner scope leaves the step open";
		// Cancelling the outer scope ends the step at once, before the scope closes, and drops its
		// record without restoring the object.
		Open.Cancel();
		EXPECT_FALSE(Editor().IsTransactionActive());
	}
	EXPECT_EQ(Asset->Label, TEXT("2")) << "a cancelled step keeps its change";
	ASSERT_TRUE(Editor().UndoTransaction());
	EXPECT_EQ(Asset->Label, TEXT("0")) << "the step before the cancelled one is undone";
}
