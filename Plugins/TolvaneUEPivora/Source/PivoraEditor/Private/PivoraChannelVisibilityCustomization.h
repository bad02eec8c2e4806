// The details panel of UPivoraChannelVisibility: instead of the raw entry list, a table of the edited level's channel
// cameras. Each row (SVisibilityCombo) shows the camera's name and an eye icon with the resulting visibility, and puts
// a pair of check boxes, "Force Visible" and "Force Hidden", into the table's check-box column. Opening the panel
// drops the entries of cameras that no longer exist.
#pragma once

#include "CoreMinimal.h"
#include "IDetailCustomization.h"
#include "Styling/SlateTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/SCompoundWidget.h"

class ACameraActor;
class SCheckBox;
class SImage;
class SVerticalBox;
struct FSlateBrush;

class FPivoraChannelVisibilityCustomization : public IDetailCustomization
{
public:
	static TSharedRef<IDetailCustomization> MakeInstance();

	virtual void CustomizeDetails(IDetailLayoutBuilder& DetailBuilder) override;
};

/** One camera's row: the state of the edited components' entries for that camera and the widgets showing it. */
class SVisibilityCombo : public SCompoundWidget
{
public:
	/** No entry in any edited component. */
	static constexpr int32 StateNoOverride = 0;
	static constexpr int32 StateForcedVisible = 1;
	static constexpr int32 StateForcedHidden = 2;
	/** The edited components disagree. */
	static constexpr int32 StateMixed = 3;

	SLATE_BEGIN_ARGS(SVisibilityCombo) {}
	SLATE_ARGUMENT(ACameraActor*, Camera)
	SLATE_ARGUMENT(TArray<TWeakObjectPtr<UObject>>, Objects)
	SLATE_ARGUMENT(TSharedPtr<SVerticalBox>, CheckBoxColumn)
	SLATE_END_ARGS()

	SVisibilityCombo();

	void Construct(const FArguments& InArgs);

	const FSlateBrush* GetIconBrush() const;
	ECheckBoxState GetForceVisibleState() const;
	ECheckBoxState GetForceHiddenState() const;
	/** Box 1 is the force-visible box, 2 the force-hidden box. */
	void OnCheckStateChanged(ECheckBoxState NewState, int32 Box);

	int32 GetState() const { return State; }

private:
	/** Weak: the camera may be deleted while the panel is open, and a click then changes nothing. */
	TWeakObjectPtr<ACameraActor> Camera;
	TArray<TWeakObjectPtr<UObject>> Objects;
	int32 State = StateMixed;
	const FSlateBrush* VisibleBrush = nullptr;
	const FSlateBrush* NotVisibleBrush = nullptr;
	TSharedPtr<SImage> Icon;
	TSharedPtr<SCheckBox> ForceVisibleBox;
	TSharedPtr<SCheckBox> ForceHiddenBox;
};
