#include "PivoraSettingsCustomization.h"

#include "DetailCategoryBuilder.h"
#include "DetailLayoutBuilder.h"
#include "DetailWidgetRow.h"
#include "EditorStyleSet.h"
#include "Modules/ModuleManager.h"
#include "PivoraEditorModule.h"
#include "PivoraSettings.h"
#include "ScopedTransaction.h"
#include "Templates/Casts.h"
#include "Widgets/Text/STextBlock.h"

#define LOCTEXT_NAMESPACE "PivoraEditor"

TSharedRef<IDetailCustomization> FPivoraSettingsCustomization::MakeInstance()
{
	return MakeShared<FPivoraSettingsCustomization>();
}

void FPivoraSettingsCustomization::CustomizeDetails(IDetailLayoutBuilder& DetailBuilder)
{
	const TSharedRef<IPropertyHandle> SceneSelectorProperty = DetailBuilder.GetProperty(TEXT("SceneSelector"));
	if (!SceneSelectorProperty->IsValidHandle())
	{
		return;
	}

	TArray<TWeakObjectPtr<UObject>> Objects;
	DetailBuilder.GetObjectsBeingCustomized(Objects);
	IDetailCategoryBuilder& Category =
	    DetailBuilder.EditCategory(TEXT("Scene Selection"), FText::GetEmpty(), ECategoryPriority::Default);
	DetailBuilder.HideProperty(SceneSelectorProperty);

	Category.AddCustomRow(FText::FromString(TEXT("Scene Selection")))
	    .NameContent()[SNew(STextBlock)
	                       .Text(LOCTEXT("Scene Selection", "Scene Selection"))
	                       .Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))]
	    .ValueContent()[SNew(SSceneSelectionCombo).Objects(Objects)];
}

void SSceneSelectionCombo::Construct(const FArguments& InArgs)
{
	Objects = InArgs._Objects;
	check(Objects.IsValidIndex(0));
	const UPivoraSettings* Settings = Cast<UPivoraSettings>(Objects[0].Get());
	check(Settings);

	// The enum's last entry is the hidden maximum the reflection adds.
	const UEnum* Enum = StaticEnum<EPivoraSceneSelector>();
	for (int32 Index = 0; Index < Enum->NumEnums() - 1; ++Index)
	{
		const FItemPtr Item = MakeShared<FSceneSelectionItemType>();
		Item->Name = Enum->GetNameStringByIndex(Index);
		Item->Value = int32(Enum->GetValueByIndex(Index));
		Options.Add(Item);
		if (Item->Value == int32(Settings->SceneSelector))
		{
			CurrentItem = Item;
		}
	}
	if (!CurrentItem.IsValid())
	{
		check(Options.Num() > 0);
		CurrentItem = Options[0];
	}

	ChildSlot[SAssignNew(ComboBox, SComboBox<FItemPtr>)
	              .OptionsSource(&Options)
	              .InitiallySelectedItem(CurrentItem)
	              .OnGenerateWidget(this, &SSceneSelectionCombo::MakeOptionWidget)
	              .OnSelectionChanged(this, &SSceneSelectionCombo::OnSelectionChanged)
	                  [SNew(STextBlock)
	                       .Text(this, &SSceneSelectionCombo::GetCurrentLabel)
	                       .Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))]];
}

TSharedRef<SWidget> SSceneSelectionCombo::MakeOptionWidget(FItemPtr Item) const
{
	return SNew(STextBlock).Text(FText::FromString(Item->Name));
}

FText SSceneSelectionCombo::GetCurrentLabel() const
{
	return CurrentItem.IsValid() ? FText::FromString(CurrentItem->Name)
	                             : LOCTEXT("InvalidComboEntryText", "<<Invalid option>>");
}

void SSceneSelectionCombo::OnSelectionChanged(FItemPtr NewItem, ESelectInfo::Type SelectInfo)
{
	if (!NewItem.IsValid())
	{
		return;
	}

	{
		const FScopedTransaction Transaction(FText::FromString(TEXT("Change scene selection")), true);
		CurrentItem = NewItem;
		for (const TWeakObjectPtr<UObject>& Object : Objects)
		{
			if (UPivoraSettings* Settings = Cast<UPivoraSettings>(Object.Get()))
			{
				Settings->Modify(true);
				Settings->SceneSelector = EPivoraSceneSelector(NewItem->Value);
			}
		}
	}

	if (FPivoraEditorModule* Module = FModuleManager::GetModulePtr<FPivoraEditorModule>(TEXT("PivoraEditor")))
	{
		Module->GenerateAssetMetadata();
	}
}

#undef LOCTEXT_NAMESPACE
