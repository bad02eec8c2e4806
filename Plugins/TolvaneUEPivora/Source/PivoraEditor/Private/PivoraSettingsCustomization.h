// The details panel of UPivoraSettings: the scene selector is chosen from a combo of the enumerators of
// EPivoraSceneSelector, and a pick is written into the settings as one undo step and regenerates the schema at once,
// so the media server's view of the scenes follows the setting without a save.
#pragma once

#include "CoreMinimal.h"
#include "IDetailCustomization.h"
#include "Types/SlateEnums.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/Input/SComboBox.h"
#include "Widgets/SCompoundWidget.h"

class FPivoraSettingsCustomization : public IDetailCustomization
{
public:
	static TSharedRef<IDetailCustomization> MakeInstance();

	virtual void CustomizeDetails(IDetailLayoutBuilder& DetailBuilder) override;
};

/** One option of the scene-selection combo: an enumerator's name and value. */
struct FSceneSelectionItemType
{
	FString Name;
	int32 Value = 0;
};

class SSceneSelectionCombo : public SCompoundWidget
{
public:
	using FItemPtr = TSharedPtr<FSceneSelectionItemType>;

	SLATE_BEGIN_ARGS(SSceneSelectionCombo) {}
	SLATE_ARGUMENT(TArray<TWeakObjectPtr<UObject>>, Objects)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	TSharedRef<SWidget> MakeOptionWidget(FItemPtr Item) const;
	/** The current option's name, or "<<Invalid option>>" without one. */
	FText GetCurrentLabel() const;
	/** Writes the picked value into the settings and regenerates the schema; no item changes nothing. */
	void OnSelectionChanged(FItemPtr NewItem, ESelectInfo::Type SelectInfo);

	const TArray<FItemPtr>& GetOptions() const { return Options; }
	FItemPtr GetCurrentItem() const { return CurrentItem; }

private:
	TArray<TWeakObjectPtr<UObject>> Objects;
	TArray<FItemPtr> Options;
	FItemPtr CurrentItem;
	TSharedPtr<SComboBox<FItemPtr>> ComboBox;
};
