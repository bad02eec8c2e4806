// The on-screen status: the process-wide record and the overlay widget that shows it, with and
// without the plugin's icon, and the one dirty flag that all widgets share. Each test runs in a
// process of its own, so the record starts as the engine first makes it.

#include "PivoraStatus.h"
#include "PivoraStatusWidget.h"

#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempProject.h"
#include "TestSupport/TestEngine.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/Spacer.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/Texture2D.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

using namespace PivoraTest;

namespace
{
	const FLinearColor Green(0.0f, 1.0f, 0.0f, 1.0f);
	const FLinearColor Orange(1.0f, 0.5f, 0.0f, 1.0f);
	const FLinearColor Red(1.0f, 0.0f, 0.0f, 1.0f);
	const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);

	TEST(StatusRecord, StartsEmptyAndDirty)
	{
		const FPivoraStatus& Status = FPivoraStatus::Get();
		EXPECT_EQ(&Status, &FPivoraStatus::Get());
		EXPECT_TRUE(Status.OutputText.IsEmpty());
		EXPECT_TRUE(Status.InputText.IsEmpty());
		EXPECT_EQ(Status.OutputColor, FSlateColor());
		EXPECT_EQ(Status.InputColor, FSlateColor());
		EXPECT_TRUE(Status.bDirty);
	}

	TEST(StatusRecord, EachSetterChangesItsLineAndMarksTheRecord)
	{
		FPivoraStatus& Status = FPivoraStatus::Get();
		Status.bDirty = false;
		Status.SetOutputStatus(TEXT("Connected to stream"), Green);
		EXPECT_TRUE(Status.bDirty);
		EXPECT_EQ(ToUtf8(Status.OutputText), "Connected to stream");
		EXPECT_EQ(Status.OutputColor, FSlateColor(Green));
		EXPECT_TRUE(Status.InputText.IsEmpty());

		Status.bDirty = false;
		Status.SetInputStatus(TEXT("Stopped receiving data from Vantrix"), Orange);
		EXPECT_TRUE(Status.bDirty);
		EXPECT_EQ(ToUtf8(Status.InputText), "Stopped receiving data from Vantrix");
		EXPECT_EQ(Status.InputColor, FSlateColor(Orange));
		EXPECT_EQ(ToUtf8(Status.OutputText), "Connected to stream");
	}

	// The overlay's parts, as found in its tree.
	struct FOverlay
	{
		UBorder* Border = nullptr;
		UHorizontalBox* Row = nullptr;
		UImage* Icon = nullptr;
		USpacer* Spacer = nullptr;
		UVerticalBox* Lines = nullptr;
		UTextBlock* Title = nullptr;
		UTextBlock* Output = nullptr;
		UTextBlock* Input = nullptr;
	};

	FOverlay ReadOverlay(const UPivoraStatusWidget& Widget)
	{
		FOverlay Overlay;
		Overlay.Border = Cast<UBorder>(Widget.WidgetTree->RootWidget);
		if (Overlay.Border == nullptr || Overlay.Border->GetChildrenCount() != 1)
		{
			return Overlay;
		}
		Overlay.Row = Cast<UHorizontalBox>(Overlay.Border->GetChildAt(0));
		if (Overlay.Row == nullptr)
		{
			return Overlay;
		}
		int32 Index = 0;
		Overlay.Icon = Cast<UImage>(Overlay.Row->GetChildAt(Index));
		Index += Overlay.Icon != nullptr ? 1 : 0;
		Overlay.Spacer = Cast<USpacer>(Overlay.Row->GetChildAt(Index++));
		Overlay.Lines = Cast<UVerticalBox>(Overlay.Row->GetChildAt(Index++));
		EXPECT_EQ(Overlay.Row->GetChildrenCount(), Index);
		if (Overlay.Lines != nullptr && Overlay.Lines->GetChildrenCount() == 3)
		{
			Overlay.Title = Cast<UTextBlock>(Overlay.Lines->GetChildAt(0));
			Overlay.Output = Cast<UTextBlock>(Overlay.Lines->GetChildAt(1));
			Overlay.Input = Cast<UTextBlock>(Overlay.Lines->GetChildAt(2));
		}
		return Overlay;
	}

	// The viewport ticks every user widget it holds; a test ticks through the same entry point.
	void Tick(UUserWidget& Widget)
	{
		Widget.NativeTick(FGeometry(), 1.0f / 60.0f);
	}

	// Whether the plugin's content holds the icon texture.
	enum class EIcon
	{
		Present,
		Missing
	};

	void PrintTo(EIcon Icon, std::ostream* Stream)
	{
		*Stream << (Icon == EIcon::Missing ? "WithoutIcon" : "WithIcon");
	}

	class StatusWidgetTest : public ::testing::TestWithParam<EIcon>
	{
	protected:
		UPivoraStatusWidget* MakeWidget() { return CreateWidget<UPivoraStatusWidget>(GetTransientPackage()); }

		void UseProjectWith(bool bWithoutIcon)
		{
			FTempProjectOptions Options;
			Options.bWithoutIcon = bWithoutIcon;
			Project = std::make_unique<FTempProject>(Temp.Path(), Options);
			UseProject(*Project);
		}

		FTempDirectory Temp;
		std::unique_ptr<FTempProject> Project;
	};

	TEST_P(StatusWidgetTest, BuildsTheOverlay)
	{
		const bool bWithoutIcon = GetParam() == EIcon::Missing;
		UseProjectWith(bWithoutIcon);
		FPivoraStatus::Get().SetOutputStatus(TEXT("Initialising stream"), Orange);
		FPivoraStatus::Get().SetInputStatus(TEXT("Failed to load Pivora DLL - Vantrix not installed?"), Red);

		UPivoraStatusWidget* Widget = MakeWidget();
		ASSERT_NE(Widget, nullptr);
		const FOverlay Overlay = ReadOverlay(*Widget);

		ASSERT_NE(Overlay.Border, nullptr);
		EXPECT_EQ(Overlay.Border->GetBrushColor(), FLinearColor(0.0f, 0.0f, 0.0f, 0.5f));
		EXPECT_EQ(Overlay.Border->GetPadding(), FMargin(10.0f));
		EXPECT_FLOAT_EQ(Overlay.Border->GetRenderOpacity(), 0.75f);
		ASSERT_NE(Overlay.Row, nullptr);
		if (bWithoutIcon)
		{
			EXPECT_EQ(Overlay.Icon, nullptr);
		}
		else
		{
			ASSERT_NE(Overlay.Icon, nullptr);
			UTexture2D* Texture = Cast<UTexture2D>(Overlay.Icon->Brush.GetResourceObject());
			ASSERT_NE(Texture, nullptr);
			EXPECT_EQ(Texture->GetName(), FString(TEXT("Icon128")));
			EXPECT_EQ(Overlay.Icon->Brush.GetImageSize(), FVector2D(50.0f, 50.0f));
		}
		ASSERT_NE(Overlay.Spacer, nullptr);
		EXPECT_EQ(Overlay.Spacer->GetSize(), FVector2D(10.0f, 1.0f));
		ASSERT_NE(Overlay.Title, nullptr);
		ASSERT_NE(Overlay.Output, nullptr);
		ASSERT_NE(Overlay.Input, nullptr);

		EXPECT_EQ(ToUtf8(Overlay.Title->GetText().ToString()), "Pivora Status");
		EXPECT_EQ(Overlay.Title->ColorAndOpacity, FSlateColor(White));
		for (const UTextBlock* Text : {Overlay.Title, Overlay.Output, Overlay.Input})
		{
			EXPECT_EQ(Text->Font.Size, 12);
		}
		// The first widget shows the record at once.
		EXPECT_EQ(ToUtf8(Overlay.Output->GetText().ToString()), "Initialising stream");
		EXPECT_EQ(Overlay.Output->ColorAndOpacity, FSlateColor(Orange));
		EXPECT_EQ(ToUtf8(Overlay.Input->GetText().ToString()), "Failed to load Pivora DLL - Vantrix not installed?");
		EXPECT_EQ(Overlay.Input->ColorAndOpacity, FSlateColor(Red));
		EXPECT_FALSE(FPivoraStatus::Get().bDirty);

		EXPECT_EQ(Widget->GetPositionInViewport(), FVector2D(10.0f, 10.0f));
	}

	INSTANTIATE_TEST_SUITE_P(Icon, StatusWidgetTest, ::testing::Values(EIcon::Present, EIcon::Missing),
	                         [](const auto& Info) { return ::testing::PrintToString(Info.param); });

	TEST(StatusWidget, KeepsItsIconThroughGarbageCollection)
	{
		FTempDirectory Temp;
		const FTempProject Project(Temp.Path());
		UseProject(Project);

		// Made but not initialised: no image shows the icon yet, only the widget holds it.
		UPivoraStatusWidget* Widget = NewObject<UPivoraStatusWidget>(GetTransientPackage());
		Widget->AddToRoot();
		CollectGarbage(RF_NoFlags);
		ASSERT_TRUE(Widget->Initialize());
		const FOverlay Overlay = ReadOverlay(*Widget);
		ASSERT_NE(Overlay.Icon, nullptr);
		const TWeakObjectPtr<UTexture2D> Icon(Cast<UTexture2D>(Overlay.Icon->Brush.GetResourceObject()));
		ASSERT_TRUE(Icon.IsValid());
		EXPECT_EQ(Icon->GetName(), FString(TEXT("Icon128")));

		// The widget and its status lines survive further collections while it lives.
		CollectGarbage(RF_NoFlags);
		EXPECT_TRUE(Icon.IsValid());
		FPivoraStatus::Get().SetOutputStatus(TEXT("Connected to stream"), Green);
		Tick(*Widget);
		EXPECT_EQ(ToUtf8(Overlay.Output->GetText().ToString()), "Connected to stream");

		const TWeakObjectPtr<UPivoraStatusWidget> WeakWidget(Widget);
		Widget->RemoveFromRoot();
		CollectGarbage(RF_NoFlags);
		EXPECT_FALSE(WeakWidget.IsValid());
	}

	TEST(StatusWidget, TwoWidgetsShareOneDirtyFlag)
	{
		FTempDirectory Temp;
		const FTempProject Project(Temp.Path());
		UseProject(Project);
		FPivoraStatus::Get().SetOutputStatus(TEXT("Initialising stream"), Orange);

		UPivoraStatusWidget* First = CreateWidget<UPivoraStatusWidget>(GetTransientPackage());
		UPivoraStatusWidget* Second = CreateWidget<UPivoraStatusWidget>(GetTransientPackage());
		ASSERT_NE(First, nullptr);
		ASSERT_NE(Second, nullptr);
		const FOverlay FirstOverlay = ReadOverlay(*First);
		const FOverlay SecondOverlay = ReadOverlay(*Second);
		ASSERT_NE(FirstOverlay.Output, nullptr);
		ASSERT_NE(SecondOverlay.Output, nullptr);

		// A widget made after the last change shows nothing until the next one.
		EXPECT_EQ(ToUtf8(FirstOverlay.Output->GetText().ToString()), "Initialising stream");
		EXPECT_TRUE(SecondOverlay.Output->GetText().IsEmpty());

		FPivoraStatus::Get().SetOutputStatus(TEXT("Connected to stream"), Green);
		Tick(*Second);
		Tick(*First);
		EXPECT_EQ(ToUtf8(SecondOverlay.Output->GetText().ToString()), "Connected to stream");
		EXPECT_EQ(SecondOverlay.Output->ColorAndOpacity, FSlateColor(Green));
		EXPECT_EQ(ToUtf8(FirstOverlay.Output->GetText().ToString()), "Initialising stream");
		EXPECT_FALSE(FPivoraStatus::Get().bDirty);
	}
} // namespace
