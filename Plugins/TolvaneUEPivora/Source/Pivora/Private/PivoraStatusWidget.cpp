// The status overlay widget.

#include "PivoraStatusWidget.h"

#include "PivoraStatus.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/HorizontalBox.h"
#include "Components/Image.h"
#include "Components/Spacer.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/Texture2D.h"
#include "Interfaces/IPluginManager.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/GCObject.h"

namespace
{
	// Name of this plugin, used to find where its content is mounted.
	const TCHAR* const PluginName = TEXT("TolvaneUEPivora");
	const TCHAR* const IconAssetName = TEXT("Icon128");
	constexpr int32 FontSize = 12;

	// A null Color keeps the block's default colour and an empty Text leaves the text unset; the
	// two status lines use both, since Refresh fills them later. Returns null when the tree could
	// not construct the block, which the callers check.
	UTextBlock* MakeTextBlock(UWidgetTree& Tree, const FLinearColor* Color, const FString& Text)
	{
		UTextBlock* TextBlock = Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass());
		if (TextBlock == nullptr)
		{
			return nullptr;
		}
		// Works on a copy of the font, so that only the size changes and the default typeface
		// stays.
		FSlateFontInfo Font = TextBlock->Font;
		Font.Size = FontSize;
		TextBlock->SetFont(Font);
		if (Color != nullptr)
		{
			TextBlock->SetColorAndOpacity(FSlateColor(*Color));
		}
		if (!Text.IsEmpty())
		{
			TextBlock->SetText(FText::FromString(Text));
		}
		return TextBlock;
	}

	// The mounted path already ends in a slash, so the asset name is appended directly, giving
	// /TolvaneUEPivora/Icon128. Without the plugin the bare asset name remains.
	FString IconAssetPath()
	{
		const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(PluginName);
		return (Plugin.IsValid() ? Plugin->GetMountedAssetPath() : FString()) + IconAssetName;
	}
} // namespace

UPivoraStatusWidget::UPivoraStatusWidget(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer), OutputTextBlock(nullptr), InputTextBlock(nullptr), IconTexture(nullptr),
      BackgroundColor(FPivoraStatus::PanelBackground), Position(10.0f, 10.0f)
{
	// FObjectFinder may only be used while a UObject constructor runs, so the texture is looked up
	// here and kept for Initialize.
	ConstructorHelpers::FObjectFinder<UTexture2D> Icon(*IconAssetPath());
	IconTexture = Icon.Object;
}

bool UPivoraStatusWidget::Initialize()
{
	// The base call comes first because it creates WidgetTree when the widget has none; the panel
	// below is built into that tree.
	const bool bResult = Super::Initialize();

	if (WidgetTree != nullptr)
	{
		UBorder* Border = WidgetTree->ConstructWidget<UBorder>(UBorder::StaticClass());
		if (Border != nullptr)
		{
			Border->SetBrushColor(BackgroundColor);
			Border->SetPadding(FMargin(10.0f));
			// Render opacity carries over to the children, so the icon and the text are
			// translucent along with the panel.
			Border->SetRenderOpacity(0.75f);

			if (UHorizontalBox* Row = WidgetTree->ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass()))
			{
				if (IconTexture != nullptr)
				{
					if (UImage* Icon = WidgetTree->ConstructWidget<UImage>(UImage::StaticClass()))
					{
						Icon->SetBrushFromTexture(IconTexture);
						Icon->SetBrushSize(FVector2D(50.0f, 50.0f));
						Row->AddChild(Icon);
					}
				}
				if (USpacer* Spacer = WidgetTree->ConstructWidget<USpacer>(USpacer::StaticClass()))
				{
					Spacer->SetSize(FVector2D(10.0f, 1.0f));
					Row->AddChild(Spacer);
				}
				if (UVerticalBox* Lines = WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass()))
				{
					if (UTextBlock* Title = MakeTextBlock(*WidgetTree, &FPivoraStatus::White, TEXT("Pivora Status")))
					{
						Lines->AddChild(Title);
					}
					OutputTextBlock = MakeTextBlock(*WidgetTree, nullptr, FString());
					if (OutputTextBlock != nullptr)
					{
						Lines->AddChild(OutputTextBlock);
					}
					InputTextBlock = MakeTextBlock(*WidgetTree, nullptr, FString());
					if (InputTextBlock != nullptr)
					{
						Lines->AddChild(InputTextBlock);
					}
					Row->AddChild(Lines);
				}
				Border->AddChild(Row);
			}

			// The Slate widgets are later built from RootWidget; a border that is not set there
			// would not appear.
			WidgetTree->Modify();
			WidgetTree->RootWidget = Border;
		}
	}

	// With true, the position counts in pixels and is divided by the DPI scale: at a scale of 2,
	// (10, 10) becomes (5, 5).
	SetPositionInViewport(Position, true);
	Refresh();
	return bResult;
}

void UPivoraStatusWidget::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UPivoraStatusWidget* This = CastChecked<UPivoraStatusWidget>(InThis);
	// These fields have no UPROPERTY, so the garbage collector learns of them only through these
	// calls; a new object field needs one too.
	Collector.AddReferencedObject(This->IconTexture, This);
	Collector.AddReferencedObject(This->OutputTextBlock, This);
	Collector.AddReferencedObject(This->InputTextBlock, This);
	Super::AddReferencedObjects(InThis, Collector);
}

void UPivoraStatusWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	Refresh();
}

void UPivoraStatusWidget::Refresh()
{
	FPivoraStatus& Status = FPivoraStatus::Get();
	// An unchanged record ends here, so most ticks need not set text again.
	if (!Status.bDirty)
	{
		return;
	}
	if (OutputTextBlock != nullptr)
	{
		OutputTextBlock->SetText(FText::FromString(Status.OutputText));
		OutputTextBlock->SetColorAndOpacity(Status.OutputColor);
	}
	if (InputTextBlock != nullptr)
	{
		InputTextBlock->SetText(FText::FromString(Status.InputText));
		InputTextBlock->SetColorAndOpacity(Status.InputColor);
	}
	Status.bDirty = false;
}
