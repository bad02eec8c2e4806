/*
 * Shows, for the selected visibility components, one row per channel camera in the edited world,
 * and writes the user's choice back as entries of those components. CustomizeDetails prunes dead
 * entries, lays out a camera column and a check-box column, and creates an SVisibilityCombo for
 * each camera that carries a channel definition. Each combo works out a single State from all
 * selected components when it is constructed; its icon and check-box getters read that State. A
 * click on a box updates State and then the entries of every selected component within one
 * transaction.
 */
#include "PivoraChannelVisibilityCustomization.h"

#include "Camera/CameraActor.h"
#include "DetailCategoryBuilder.h"
#include "DetailLayoutBuilder.h"
#include "DetailWidgetRow.h"
#include "Editor.h"
#include "EditorStyleSet.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "PivoraChannelDefinition.h"
#include "PivoraChannelVisibility.h"
#include "ScopedTransaction.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#define LOCTEXT_NAMESPACE "PivoraEditor"

namespace
{
	const TCHAR* const NormalFont = TEXT("PropertyWindow.NormalFont");
	const TCHAR* const BoldFont = TEXT("PropertyWindow.BoldFont");

	// Drops, last to first, the entries whose camera is no loaded camera actor.
	void PruneEntries(UPivoraChannelVisibility& Component)
	{
		// Running backwards keeps the indices still to be visited valid when RemoveAt shifts the
		// later entries down.
		for (int32 Index = Component.Entries.Num() - 1; Index >= 0; --Index)
		{
			if (!Component.Entries[Index].Camera.Get())
			{
				Component.Entries.RemoveAt(Index);
			}
		}
	}
} // namespace

TSharedRef<IDetailCustomization> FPivoraChannelVisibilityCustomization::MakeInstance()
{
	return MakeShared<FPivoraChannelVisibilityCustomization>();
}

void FPivoraChannelVisibilityCustomization::CustomizeDetails(IDetailLayoutBuilder& DetailBuilder)
{
	const TSharedRef<IPropertyHandle> EntriesProperty = DetailBuilder.GetProperty(TEXT("Entries"));
	// Without the property there is nothing to replace, so the panel is left as the engine lays it
	// out.
	if (!EntriesProperty->IsValidHandle())
	{
		return;
	}

	TArray<TWeakObjectPtr<UObject>> Objects;
	DetailBuilder.GetObjectsBeingCustomized(Objects);
	IDetailCategoryBuilder& Category =
	    DetailBuilder.EditCategory(TEXT("Visibility"), FText::GetEmpty(), ECategoryPriority::Default);

	// Done before the rows are built, because each row derives its state from the entries that
	// remain. Objects that are gone or of another class are passed over.
	for (const TWeakObjectPtr<UObject>& Object : Objects)
	{
		if (UPivoraChannelVisibility* Component = Cast<UPivoraChannelVisibility>(Object.Get()))
		{
			PruneEntries(*Component);
		}
	}

	DetailBuilder.HideProperty(EntriesProperty);

	// Both pointers are filled by SAssignNew while the row is being declared, so slots can be
	// added to the columns only after this statement.
	TSharedPtr<SVerticalBox> CameraColumn;
	TSharedPtr<SVerticalBox> CheckBoxColumn;
	Category.AddCustomRow(FText::FromString(TEXT("Visibility")))
	    .NameContent()
	        [SNew(STextBlock).Text(LOCTEXT("Visibility", "Visibility")).Font(FEditorStyle::GetFontStyle(NormalFont))]
	    .ValueContent()[SNew(SHorizontalBox) +
	                    SHorizontalBox::Slot().AutoWidth()[SAssignNew(CameraColumn, SVerticalBox)] +
	                    SHorizontalBox::Slot().AutoWidth()[SNew(SBorder)[SAssignNew(CheckBoxColumn, SVerticalBox)]]];

	// The headings go in first. After them, each camera adds one slot to either column in the same
	// order, which is what pairs a name with its boxes.
	CameraColumn->AddSlot()
	    .AutoHeight()[SNew(STextBlock).Text(LOCTEXT("Camera", "Camera")).Font(FEditorStyle::GetFontStyle(BoldFont))];
	CheckBoxColumn->AddSlot()
	    .AutoHeight()[SNew(SHorizontalBox) +
	                  SHorizontalBox::Slot().AutoWidth()[SNew(STextBlock)
	                                                         .Text(LOCTEXT("Force\nVisible", "Force\nVisible"))
	                                                         .Font(FEditorStyle::GetFontStyle(BoldFont))] +
	                  SHorizontalBox::Slot().AutoWidth()[SNew(STextBlock)
	                                                         .Text(LOCTEXT("Force\nHidden", "Force\nHidden"))
	                                                         .Font(FEditorStyle::GetFontStyle(BoldFont))]];

	TArray<AActor*> Cameras;
	UGameplayStatics::GetAllActorsOfClass(GEditor->GetEditorWorld(), ACameraActor::StaticClass(), Cameras);
	for (AActor* Actor : Cameras)
	{
		// A camera actor counts as a channel only if it carries a channel definition; ordinary
		// cameras get no row.
		if (Actor->FindComponentByClass<UPivoraChannelDefinition>())
		{
			// Only the name and icon live in this slot. The combo adds its two check boxes to
			// CheckBoxColumn itself while it is constructed.
			CameraColumn->AddSlot().AutoHeight()[SNew(SVisibilityCombo)
			                                         .Camera(Cast<ACameraActor>(Actor))
			                                         .Objects(Objects)
			                                         .CheckBoxColumn(CheckBoxColumn)];
		}
	}
}

SVisibilityCombo::SVisibilityCombo()
    : VisibleBrush(FEditorStyle::GetBrush(TEXT("Level.VisibleIcon16x"))),
      NotVisibleBrush(FEditorStyle::GetBrush(TEXT("Level.NotVisibleIcon16x")))
{
}

// Needs a camera and a check-box column that are not null, as both are dereferenced below. State
// is worked out once here; after that, only OnCheckStateChanged changes it.
void SVisibilityCombo::Construct(const FArguments& InArgs)
{
	Camera = InArgs._Camera;
	Objects = InArgs._Objects;

	const TSoftObjectPtr<ACameraActor> CameraRef(InArgs._Camera);
	// The starting value stands if no component can be read, so both boxes then show as
	// undetermined.
	State = StateMixed;
	bool bFirst = true;
	for (const TWeakObjectPtr<UObject>& Object : Objects)
	{
		UPivoraChannelVisibility* Component = Cast<UPivoraChannelVisibility>(Object.Get());
		if (!Component)
		{
			continue;
		}
		const FChannelVisibilityEntry* Entry = Component->FindEntry(CameraRef);
		// A missing entry is a state of its own, not the same as hidden: the channel's default
		// visibility then applies.
		const int32 Value = !Entry ? StateNoOverride : (Entry->Visible ? StateForcedVisible : StateForcedHidden);
		if (bFirst)
		{
			State = Value;
			bFirst = false;
		}
		else if (Value != State)
		{
			// One disagreement settles the result. Components with the values 1, 1 and 0 give
			// StateMixed at the third.
			State = StateMixed;
			break;
		}
	}

	ChildSlot[SNew(SHorizontalBox) +
	          SHorizontalBox::Slot().AutoWidth()[SNew(STextBlock)
	                                                 .Text(FText::FromString(InArgs._Camera->GetName()))
	                                                 .Font(FEditorStyle::GetFontStyle(NormalFont))] +
	          SHorizontalBox::Slot()
	              .AutoWidth()[SAssignNew(Icon, SImage).Image(this, &SVisibilityCombo::GetIconBrush)]];

	// The boxes go into the shared column rather than under this widget. Each passes its own state
	// constant to OnCheckStateChanged as Box, so one handler serves both.
	InArgs._CheckBoxColumn->AddSlot().AutoHeight()
	    [SNew(SHorizontalBox) +
	     SHorizontalBox::Slot()
	         .AutoWidth()[SAssignNew(ForceVisibleBox, SCheckBox)
	                          .IsChecked(this, &SVisibilityCombo::GetForceVisibleState)
	                          .OnCheckStateChanged(this, &SVisibilityCombo::OnCheckStateChanged, StateForcedVisible)] +
	     SHorizontalBox::Slot()
	         .AutoWidth()[SAssignNew(ForceHiddenBox, SCheckBox)
	                          .IsChecked(this, &SVisibilityCombo::GetForceHiddenState)
	                          .OnCheckStateChanged(this, &SVisibilityCombo::OnCheckStateChanged, StateForcedHidden)]];
}

// A forced state decides the icon by itself. With no override, and also when the components
// disagree, the icon shows the default visibility of the camera's channel.
const FSlateBrush* SVisibilityCombo::GetIconBrush() const
{
	if (State == StateForcedVisible)
	{
		return VisibleBrush;
	}
	if (State == StateForcedHidden)
	{
		return NotVisibleBrush;
	}
	const ACameraActor* CameraActor = Camera.Get();
	const UPivoraChannelDefinition* Definition =
	    CameraActor ? CameraActor->FindComponentByClass<UPivoraChannelDefinition>() : nullptr;
	// The condition groups as (Definition && default is visible), so a camera that is gone or has
	// no definition gives the not-visible icon.
	return Definition && Definition->DefaultVisibility == EVisibilty::Visible ? VisibleBrush : NotVisibleBrush;
}

// Mixed shows as undetermined in both boxes, while a forced state checks its own box and leaves
// the other unchecked.
ECheckBoxState SVisibilityCombo::GetForceVisibleState() const
{
	return State == StateForcedVisible ? ECheckBoxState::Checked
	       : State == StateMixed       ? ECheckBoxState::Undetermined
	                                   : ECheckBoxState::Unchecked;
}

ECheckBoxState SVisibilityCombo::GetForceHiddenState() const
{
	return State == StateForcedHidden ? ECheckBoxState::Checked
	       : State == StateMixed      ? ECheckBoxState::Undetermined
	                                  : ECheckBoxState::Unchecked;
}

// Ticking a box forces that state on all selected components; unticking it returns them to no
// override. If the row is at 1 and the force-hidden box is ticked, Box is 2, State becomes 2 and
// each entry gets Visible false.
void SVisibilityCombo::OnCheckStateChanged(ECheckBoxState NewState, int32 Box)
{
	ACameraActor* CameraActor = Camera.Get();
	if (!CameraActor)
	{
		return;
	}
	// Must be open before the Modify calls below, so that one undo reverts the change on all
	// components together.
	const FScopedTransaction Transaction(
	    FText::Format(LOCTEXT("ChangeVisibilityTransaction", "Change visibility of object on channel {0}"),
	                  FText::FromString(CameraActor->GetName())));

	const TSoftObjectPtr<ACameraActor> CameraRef(CameraActor);
	if (NewState == ECheckBoxState::Checked)
	{
		State = Box;
		(Box == StateForcedVisible ? ForceHiddenBox : ForceVisibleBox)->SetIsChecked(ECheckBoxState::Unchecked);
		for (const TWeakObjectPtr<UObject>& Object : Objects)
		{
			if (UPivoraChannelVisibility* Component = Cast<UPivoraChannelVisibility>(Object.Get()))
			{
				// Records the component before its entry is added or changed; undo depends on that
				// order.
				Component->Modify();
				// A component without an entry for this camera gets one here, so after a tick all
				// the live components agree, even if the row was mixed before.
				Component->FindOrAddEntry(CameraRef).Visible = Box == StateForcedVisible;
			}
		}
	}
	else
	{
		State = StateNoOverride;
		for (const TWeakObjectPtr<UObject>& Object : Objects)
		{
			if (UPivoraChannelVisibility* Component = Cast<UPivoraChannelVisibility>(Object.Get()))
			{
				Component->Modify();
				// Every entry of the camera goes, so that no later duplicate keeps the override alive.
				const FSoftObjectPath& Path = CameraRef.ToSoftObjectPath();
				// Entries are matched by object path, so the comparison does not need the entry's
				// camera to be resolved.
				Component->Entries.RemoveAll([&Path](const FChannelVisibilityEntry& Entry)
				                             { return Entry.Camera.ToSoftObjectPath() == Path; });
			}
		}
	}

	// The brush comes from State, which has just changed, so the icon is asked to repaint. Its
	// size is taken as unchanged: only paint is invalidated, not layout.
	Icon->Invalidate(EInvalidateWidget::Paint);
}

#undef LOCTEXT_NAMESPACE
