// Widget trees declared as the engine's editor code declares them, then found, read and printed.

#include "Framework/WidgetTreeQuery.h"
#include "SlateBasics.h"

#include "TestSupport/EngineText.h"

#include <gtest/gtest.h>

namespace
{
	// A compound widget with an argument, an attribute bound to itself and a required constructor argument, the
	// way editor rows are written.
	class SLabelledRow : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SLabelledRow) : _Count(0) {}
		SLATE_ARGUMENT(int32, Count)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, const FString& InLabel)
		{
			Label = InLabel;
			Count = InArgs._Count;
			ChildSlot[SNew(SHorizontalBox) +
			          SHorizontalBox::Slot().AutoWidth()[SNew(STextBlock).Text(FText::FromString(Label))] +
			          SHorizontalBox::Slot().FillWidth(
			              1.0f)[SAssignNew(CountText, STextBlock).Text(this, &SLabelledRow::GetCountText)]];
		}

		FText GetCountText() const { return FText::AsNumber(Count); }

		FString Label;
		int32 Count = 0;
		TSharedPtr<STextBlock> CountText;
	};

	TEST(WidgetTree, ADeclaredTreeIsFoundByTextTypeAndPosition)
	{
		TSharedPtr<SVerticalBox> Column;
		FSlateBrush Brush;
		Brush.SetResourceName(TEXT("Test.Icon"));
		TSharedRef<SWidget> Root = SNew(SBorder).BorderImage(
		    &Brush)[SAssignNew(Column, SVerticalBox) +
		            SVerticalBox::Slot().AutoHeight()[SNew(STextBlock).Text(NSLOCTEXT("Tests", "Header", "Head\ner"))] +
		            SVerticalBox::Slot().AutoHeight()[SNew(SLabelledRow, TEXT("Apples")).Count(3)] +
		            SVerticalBox::Slot().AutoHeight()[SNew(SBox)[SNew(SImage).Image(&Brush)]]];

		ASSERT_TRUE(Column.IsValid()) << "SAssignNew hands out the widget it makes";
		Column->AddSlot()
		    .AutoHeight()[SNew(STextBlock).Text(FText::FromString(TEXT("Added"))).Visibility(EVisibility::Collapsed)];
		EXPECT_EQ(Column->NumSlots(), 4);

		EXPECT_EQ(FWidgetTreeQuery::FindByPath(Root, {0}), TSharedPtr<SWidget>(Column));
		const TSharedPtr<SWidget> Image = FWidgetTreeQuery::FindByPath(Root, {0, 2, 0});
		ASSERT_TRUE(Image.IsValid());
		EXPECT_EQ(Image->GetType(), FName(TEXT("SImage")));
		EXPECT_FALSE(FWidgetTreeQuery::FindByPath(Root, {0, 9}).IsValid());

		EXPECT_EQ(FWidgetTreeQuery::FindAllOfType(Root, TEXT("STextBlock")).Num(), 4);
		EXPECT_EQ(FWidgetTreeQuery::FindAll<SCompoundWidget>(Root).Num(), 2) << "the border and the row";
		const TSharedPtr<SLabelledRow> Row = FWidgetTreeQuery::FindFirst<SLabelledRow>(Root);
		ASSERT_TRUE(Row.IsValid());
		EXPECT_EQ(FWidgetTreeQuery::FindTextBlock(Root, TEXT("3")), Row->CountText);
		EXPECT_EQ(FWidgetTreeQuery::FindParent(Root, Image.ToSharedRef())->GetType(), FName(TEXT("SBox")));

		Row->Count = 12;
		EXPECT_EQ(Row->CountText->GetText().ToString(), TEXT("12")) << "a bound text is read when it is shown";
		EXPECT_EQ(FWidgetTreeQuery::GetTexts(Root),
		          (TArray<FString>{TEXT("Head\ner"), TEXT("Apples"), TEXT("12"), TEXT("Added")}));

		EXPECT_EQ(FWidgetTreeQuery::Print(Root),
		          FString(TEXT("SBorder Brush=Test.Icon\n"
		                       "  SVerticalBox\n"
		                       "    STextBlock \"Head\\ner\" Font=Regular/9\n"
		                       "    SLabelledRow\n"
		                       "      SHorizontalBox\n"
		                       "        STextBlock \"Apples\" Font=Regular/9\n"
		                       "        STextBlock \"12\" Font=Regular/9\n"
		                       "    SBox\n"
		                       "      SImage Brush=Test.Icon\n"
		                       "    STextBlock \"Added\" Font=Regular/9 [Collapsed]\n")));

		EXPECT_EQ(Column->RemoveSlot(Row.ToSharedRef()), 1);
		EXPECT_EQ(Column->NumSlots(), 3);
	}

	TEST(WidgetTree, SlotsKeepTheirSizingAlignmentAndPadding)
	{
		TSharedRef<SHorizontalBox> Box = SNew(SHorizontalBox) +
		                                 SHorizontalBox::Slot().AutoWidth().Padding(2.0f, 4.0f).VAlign(VAlign_Center) +
		                                 SHorizontalBox::Slot().FillWidth(2.0f).HAlign(HAlign_Right).MaxWidth(50.0f);
		ASSERT_EQ(Box->NumSlots(), 2);
		EXPECT_EQ(Box->GetSlot(0).SizeParam.SizeRule, FSizeParam::SizeRule_Auto);
		EXPECT_EQ(Box->GetSlot(0).SlotPadding, FMargin(2.0f, 4.0f));
		EXPECT_EQ(Box->GetSlot(0).VAlignment, VAlign_Center);
		EXPECT_EQ(Box->GetSlot(1).SizeParam.SizeRule, FSizeParam::SizeRule_Stretch);
		EXPECT_EQ(Box->GetSlot(1).SizeParam.Value, 2.0f);
		EXPECT_EQ(Box->GetSlot(1).HAlignment, HAlign_Right);
		EXPECT_EQ(Box->GetSlot(1).MaxSize, 50.0f);
		EXPECT_EQ(FWidgetTreeQuery::GetChildren(Box).Num(), 0) << "empty slots hold the null widget, which is no child";
	}

	TEST(WidgetTree, AnAttributeBoundToAWidgetKeepsItsLastValueOnceTheWidgetIsGone)
	{
		TSharedPtr<SLabelledRow> Row = SNew(SLabelledRow, TEXT("Pears")).Count(5);
		TSharedRef<STextBlock> Mirror = SNew(STextBlock).Text(Row.ToSharedRef(), &SLabelledRow::GetCountText);
		EXPECT_EQ(Mirror->GetText().ToString(), TEXT("5"));
		Row.Reset();
		EXPECT_EQ(Mirror->GetText().ToString(), TEXT("5"));

		int32 Reads = 0;
		TSharedRef<STextBlock> Counted = SNew(STextBlock)
		                                     .Text_Lambda(
		                                         [&Reads]
		                                         {
			                                         ++Reads;
			                                         return FText::AsNumber(Reads);
		                                         });
		EXPECT_EQ(Counted->GetText().ToString(), TEXT("1"));
		EXPECT_EQ(Counted->GetText().ToString(), TEXT("2"));
	}
} // namespace
