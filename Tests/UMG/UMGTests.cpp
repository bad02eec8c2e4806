// The minimal UMG: a widget tree built the way an overlay builds it and read back, panel and content
// rules, and the viewport's ticking of the widgets added to it.

#include "TestUserWidget.h"

#include "Blueprint/GameViewportWidgets.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/HorizontalBox.h"
#include "Components/HorizontalBoxSlot.h"
#include "Components/Image.h"
#include "Components/Spacer.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/VerticalBoxSlot.h"
#include "Engine/Texture2D.h"

#include <gtest/gtest.h>

namespace
{
	UTestUserWidget* MakeWidget()
	{
		return CreateWidget<UTestUserWidget>(GetTransientPackage(), UTestUserWidget::StaticClass());
	}

	TEST(UserWidget, InitializeMakesTheTreeOnceAndCreateWidgetRunsIt)
	{
		UTestUserWidget* Widget = MakeWidget();
		ASSERT_NE(Widget, nullptr);
		ASSERT_NE(Widget->WidgetTree, nullptr);
		EXPECT_EQ(Widget->GetWidgetTree(), Widget->WidgetTree);
		EXPECT_EQ(Widget->WidgetTree->RootWidget, nullptr);

		UWidgetTree* Tree = Widget->WidgetTree;
		EXPECT_FALSE(Widget->Initialize());
		EXPECT_EQ(Widget->WidgetTree, Tree);

		EXPECT_EQ(CreateWidget<UUserWidget>(GetTransientPackage(), UUserWidget::StaticClass()), nullptr)
		    << "the base class is abstract";
		EXPECT_EQ(CreateWidget<UTestUserWidget>(static_cast<UObject*>(nullptr)), nullptr);
	}

	TEST(UserWidget, ATreeBuiltInTheWidgetReadsBackWhole)
	{
		UTestUserWidget* Widget = MakeWidget();
		UWidgetTree* Tree = Widget->WidgetTree;
		UTexture2D* Icon = UTexture2D::CreateTransient(128, 64);
		ASSERT_NE(Icon, nullptr);

		UBorder* Border = Tree->ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("Panel"));
		Border->SetBrushColor(FLinearColor(0.0f, 0.0f, 0.0f, 0.5f));
		Border->SetPadding(FMargin(10.0f));
		Border->SetRenderOpacity(0.75f);
		UHorizontalBox* Row = Tree->ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass());
		UImage* Image = Tree->ConstructWidget<UImage>(UImage::StaticClass());
		Image->SetBrushFromTexture(Icon, true);
		const FVector2D MatchedSize = Image->Brush.ImageSize;
		Image->SetBrushSize(FVector2D(50.0f, 50.0f));
		USpacer* Spacer = Tree->ConstructWidget<USpacer>(USpacer::StaticClass());
		Spacer->SetSize(FVector2D(10.0f, 1.0f));
		UVerticalBox* Column = Tree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass());
		UTextBlock* Title = Tree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Title"));
		FSlateFontInfo Font = Title->Font;
		Font.Size = 12;
		Title->SetFont(Font);
		Title->SetText(FText::FromString(TEXT("Status")));
		Title->SetColorAndOpacity(FSlateColor(FLinearColor(1.0f, 0.5f, 0.0f, 1.0f)));
		Title->SetVisibility(ESlateVisibility::Hidden);

		UHorizontalBoxSlot* ImageSlot = Row->AddChildToHorizontalBox(Image);
		Row->AddChild(Spacer);
		Row->AddChild(Column);
		UVerticalBoxSlot* TitleSlot = Column->AddChildToVerticalBox(Title);
		Border->SetContent(Row);
		Tree->Modify();
		Tree->RootWidget = Border;

		// Read it back from the root, as a test of an overlay does.
		UBorder* Root = Cast<UBorder>(Tree->RootWidget);
		ASSERT_NE(Root, nullptr);
		EXPECT_EQ(Root->GetFName(), FName(TEXT("Panel")));
		EXPECT_EQ(Root->GetBrushColor(), FLinearColor(0.0f, 0.0f, 0.0f, 0.5f));
		EXPECT_EQ(Root->GetPadding(), FMargin(10.0f, 10.0f, 10.0f, 10.0f));
		EXPECT_FLOAT_EQ(Root->GetRenderOpacity(), 0.75f);

		UHorizontalBox* ReadRow = Cast<UHorizontalBox>(Root->GetContent());
		ASSERT_NE(ReadRow, nullptr);
		ASSERT_EQ(ReadRow->GetChildrenCount(), 3);
		EXPECT_EQ(ReadRow->GetChildAt(3), nullptr);
		EXPECT_EQ(ReadRow->GetChildAt(-1), nullptr);
		ASSERT_NE(ImageSlot, nullptr);
		EXPECT_EQ(Image->Slot, ImageSlot);
		EXPECT_EQ(Image->GetParent(), ReadRow);

		const UImage* ReadImage = Cast<UImage>(ReadRow->GetChildAt(0));
		ASSERT_NE(ReadImage, nullptr);
		EXPECT_EQ(MatchedSize, FVector2D(128.0f, 64.0f));
		EXPECT_EQ(ReadImage->Brush.GetResourceObject(), Icon);
		EXPECT_EQ(ReadImage->Brush.ImageSize, FVector2D(50.0f, 50.0f));

		const USpacer* ReadSpacer = Cast<USpacer>(ReadRow->GetChildAt(1));
		ASSERT_NE(ReadSpacer, nullptr);
		EXPECT_EQ(ReadSpacer->GetSize(), FVector2D(10.0f, 1.0f));

		const UVerticalBox* ReadColumn = Cast<UVerticalBox>(ReadRow->GetChildAt(2));
		ASSERT_NE(ReadColumn, nullptr);
		ASSERT_EQ(ReadColumn->GetChildrenCount(), 1);
		EXPECT_NE(Cast<UVerticalBoxSlot>(ReadColumn->GetSlots()[0]), nullptr);
		EXPECT_EQ(ReadColumn->GetSlots()[0], TitleSlot);
		const UTextBlock* ReadTitle = Cast<UTextBlock>(ReadColumn->GetChildAt(0));
		ASSERT_NE(ReadTitle, nullptr);
		EXPECT_EQ(ReadTitle->GetText().ToString(), FString(TEXT("Status")));
		EXPECT_EQ(ReadTitle->ColorAndOpacity, FSlateColor(FLinearColor(1.0f, 0.5f, 0.0f, 1.0f)));
		EXPECT_EQ(ReadTitle->Font.Size, 12);
		EXPECT_FALSE(ReadTitle->IsVisible());

		TArray<UWidget*> All;
		Tree->GetAllWidgets(All);
		ASSERT_EQ(All.Num(), 6);
		EXPECT_EQ(All[0], Root);
		EXPECT_EQ(All[5], ReadTitle);
		EXPECT_EQ(Tree->FindWidget(TEXT("Title")), ReadTitle);
	}

	TEST(UserWidget, NewWidgetsStartWithTheEngineDefaults)
	{
		UWidgetTree* Tree = MakeWidget()->WidgetTree;
		const UBorder* Border = Tree->ConstructWidget<UBorder>();
		const UTextBlock* Text = Tree->ConstructWidget<UTextBlock>();
		const USpacer* Spacer = Tree->ConstructWidget<USpacer>();
		const UImage* Image = Tree->ConstructWidget<UImage>();

		EXPECT_EQ(Border->GetBrushColor(), FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
		EXPECT_EQ(Border->GetPadding(), FMargin(4.0f, 2.0f));
		EXPECT_EQ(Text->ColorAndOpacity, FSlateColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)));
		EXPECT_EQ(Text->Font.Size, 24);
		EXPECT_TRUE(Text->GetText().IsEmpty());
		EXPECT_EQ(Spacer->GetSize(), FVector2D(1.0f, 1.0f));
		EXPECT_EQ(Image->Brush.ImageSize, FVector2D(32.0f, 32.0f));
		EXPECT_FLOAT_EQ(Image->GetRenderOpacity(), 1.0f);
		EXPECT_TRUE(Image->IsVisible());

		// An unspecified Slate colour is magenta and follows the foreground, as in the engine.
		EXPECT_FALSE(FSlateColor().IsColorSpecified());
		EXPECT_EQ(FSlateColor().GetSpecifiedColor(), FLinearColor(1.0f, 0.0f, 1.0f, 1.0f));
		EXPECT_NE(FSlateColor(), FSlateColor(FLinearColor(1.0f, 0.0f, 1.0f, 1.0f)));
	}

	TEST(PanelWidget, AChildHasOneParentAndAContentWidgetOneChild)
	{
		UWidgetTree* Tree = MakeWidget()->WidgetTree;
		UHorizontalBox* First = Tree->ConstructWidget<UHorizontalBox>();
		UVerticalBox* Second = Tree->ConstructWidget<UVerticalBox>();
		USpacer* Child = Tree->ConstructWidget<USpacer>();

		First->AddChild(Child);
		Second->AddChild(Child);
		EXPECT_EQ(First->GetChildrenCount(), 0);
		EXPECT_EQ(Second->GetChildrenCount(), 1);
		EXPECT_EQ(Child->GetParent(), Second);
		EXPECT_EQ(First->AddChild(nullptr), nullptr);

		UBorder* Border = Tree->ConstructWidget<UBorder>();
		UTextBlock* Text = Tree->ConstructWidget<UTextBlock>();
		Border->SetContent(Child);
		EXPECT_EQ(Second->GetChildrenCount(), 0);
		EXPECT_EQ(Border->AddChild(Text), nullptr) << "a border holds one child";
		Border->SetContent(Text);
		EXPECT_EQ(Border->GetContent(), Text);
		EXPECT_EQ(Border->GetChildrenCount(), 1);
		EXPECT_EQ(Child->GetParent(), nullptr);

		Text->RemoveFromParent();
		EXPECT_EQ(Border->GetContent(), nullptr);
		EXPECT_EQ(Text->Slot, nullptr);
	}

	TEST(GameViewport, WidgetsInTheViewportTickInZOrderUntilRemoved)
	{
		UTestUserWidget* Back = MakeWidget();
		UTestUserWidget* Front = MakeWidget();
		UTestUserWidget* Outside = MakeWidget();
		Front->AddToViewport(5);
		Back->AddToViewport(0);
		Front->SetPositionInViewport(FVector2D(10.0f, 20.0f));
		EXPECT_TRUE(Front->IsInViewport());
		EXPECT_FALSE(Outside->IsInViewport());
		EXPECT_EQ(Front->GetPositionInViewport(), FVector2D(10.0f, 20.0f));
		const TArray<UUserWidget*> Widgets = FGameViewportWidgets::GetWidgets();
		ASSERT_EQ(Widgets.Num(), 2);
		EXPECT_EQ(Widgets[0], Back);
		EXPECT_EQ(Widgets[1], Front);

		FGameViewportWidgets::TickWidgets(0.25f);
		EXPECT_EQ(Front->Ticks, 1);
		EXPECT_EQ(Back->Ticks, 1);
		EXPECT_EQ(Outside->Ticks, 0);
		EXPECT_FLOAT_EQ(Front->LastDeltaTime, 0.25f);
		EXPECT_EQ(Front->LastGeometry.GetAbsolutePosition(), FVector2D(10.0f, 20.0f));

		Front->RemoveFromParent();
		EXPECT_FALSE(Front->IsInViewport());
		FGameViewportWidgets::TickWidgets(0.25f);
		EXPECT_EQ(Front->Ticks, 1);
		EXPECT_EQ(Back->Ticks, 2);
		Back->RemoveFromParent();
	}
} // namespace
