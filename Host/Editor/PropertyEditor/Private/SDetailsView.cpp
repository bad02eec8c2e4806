/*
 * Turns a selection of objects into the categories, rows and widgets of a details panel. Setting
 * objects starts Rebuild, which makes a fresh layout, runs the registered customisations on it,
 * stores the result as plain row data in Categories and builds the widget tree from that. The
 * query methods and Print read Categories through GetCategories, which first carries out a pending
 * refresh. The default value widgets hold a property handle and read the objects each time they
 * are asked.
 */
#include "SDetailsView.h"

#include "DetailLayoutBuilderImpl.h"
#include "Framework/WidgetTreeQuery.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// Starts from the first live object's class and climbs until every other one derives from it.
	// For classes B and C that both derive from A, Base goes from B to A at the second object.
	// Objects that are gone are skipped, and null comes back when none is live.
	UClass* CommonBaseClass(const TArray<TWeakObjectPtr<UObject>>& Objects)
	{
		UClass* Base = nullptr;
		for (const TWeakObjectPtr<UObject>& Object : Objects)
		{
			const UObject* Live = Object.Get();
			if (!Live)
			{
				continue;
			}
			UClass* Class = Live->GetClass();
			if (!Base)
			{
				Base = Class;
			}
			while (Base && !Class->IsChildOf(Base))
			{
				Base = Base->GetSuperClass();
			}
		}
		return Base;
	}

	// The value column of a property without a customised row: a check box for a bool, its value as text otherwise.
	TSharedRef<SWidget> MakeDefaultValueWidget(const TSharedRef<IPropertyHandle>& Handle)
	{
		if (CastField<FBoolProperty>(Handle->GetProperty()))
		{
			return SNew(SCheckBox)
			    .IsChecked_Lambda(
			        [Handle]
			        {
				        FString Value;
				        const FPropertyAccess::Result Result = Handle->GetValueAsFormattedString(Value);
				        // The result is tested before the text, because differing values put
				        // "Multiple Values" into Value, which would otherwise show as unchecked.
				        return Result == FPropertyAccess::MultipleValues ? ECheckBoxState::Undetermined
				               : Value == TEXT("True")                   ? ECheckBoxState::Checked
				                                                         : ECheckBoxState::Unchecked;
			        })
			    .OnCheckStateChanged_Lambda(
			        [Handle](ECheckBoxState NewState) {
				        Handle->SetValueFromFormattedString(NewState == ECheckBoxState::Checked ? TEXT("True")
				                                                                                : TEXT("False"));
			        });
		}
		return SNew(STextBlock)
		    .Font(IDetailLayoutBuilder::GetDetailFont())
		    .Text_Lambda(
		        [Handle]
		        {
			        FString Value;
			        Handle->GetValueAsFormattedString(Value);
			        return FText::FromString(Value);
		        });
	}

	FDetailsPanelRow MakeWidgetRow(const FDetailWidgetRow& WidgetRow, const FString& Label, bool bAdvanced)
	{
		FDetailsPanelRow Row;
		Row.Kind = FDetailsPanelRow::EKind::Custom;
		Row.Label = Label;
		Row.bAdvanced = bAdvanced;
		// The attribute is read once here; the row keeps that result until the next rebuild.
		Row.Visibility = WidgetRow.VisibilityAttr.Get();
		if (WidgetRow.HasColumns())
		{
			Row.NameWidget = WidgetRow.NameWidget.Widget;
			Row.ValueWidget = WidgetRow.ValueWidget.Widget;
		}
		else
		{
			Row.WholeRowWidget = WidgetRow.WholeRowWidget.Widget;
		}
		return Row;
	}

	FDetailsPanelRow MakePropertyRow(const FDetailPropertyRowImpl& PropertyRow, bool bAdvanced)
	{
		const TSharedRef<FPropertyHandleImpl> Handle = PropertyRow.Handle;
		const FText DisplayName = PropertyRow.DisplayNameOverride.IsSet() ? PropertyRow.DisplayNameOverride.GetValue()
		                                                                  : Handle->GetPropertyDisplayName();
		FDetailsPanelRow Row;
		if (PropertyRow.CustomRow)
		{
			Row = MakeWidgetRow(*PropertyRow.CustomRow, DisplayName.ToString(), bAdvanced);
		}
		else
		{
			Row.NameWidget = SNew(STextBlock).Text(DisplayName).Font(IDetailLayoutBuilder::GetDetailFont());
			Row.ValueWidget = MakeDefaultValueWidget(Handle);
		}
		// Set after the branch because MakeWidgetRow has marked the row as Custom.
		Row.Kind = FDetailsPanelRow::EKind::Property;
		Row.Label = DisplayName.ToString();
		Row.bAdvanced = bAdvanced;
		Row.Property = Handle;
		// Visible is not copied, as it would overwrite a custom row's own hidden state.
		if (PropertyRow.RowVisibility.Get() != EVisibility::Visible)
		{
			Row.Visibility = PropertyRow.RowVisibility.Get();
		}
		return Row;
	}

	// Declared ahead because groups and entries build each other, to whatever depth groups are
	// nested.
	FDetailsPanelRow MakeEntryRow(const FDetailEntry& Entry);

	FDetailsPanelRow MakeGroupRow(const FDetailGroupImpl& Group, bool bAdvanced)
	{
		FDetailsPanelRow Row;
		if (Group.Header)
		{
			Row = MakeWidgetRow(*Group.Header, Group.DisplayName.ToString(), bAdvanced);
		}
		else if (Group.HeaderPropertyRow)
		{
			Row = MakePropertyRow(*Group.HeaderPropertyRow, bAdvanced);
		}
		// The header helpers filled in their own kind and label. These lines turn the row back
		// into the group's, while Property stays set when a property serves as header.
		Row.Kind = FDetailsPanelRow::EKind::Group;
		Row.Label = Group.DisplayName.ToString();
		Row.bAdvanced = bAdvanced;
		Row.bExpanded = Group.bExpanded;
		for (const FDetailEntry& Entry : Group.Entries)
		{
			Row.Children.Add(MakeEntryRow(Entry));
			// Entries in a group are added without an advanced flag, so each direct child takes
			// the group's.
			Row.Children.Last().bAdvanced = bAdvanced;
		}
		return Row;
	}

	FDetailsPanelRow MakeEntryRow(const FDetailEntry& Entry)
	{
		switch (Entry.Kind)
		{
		case FDetailsPanelRow::EKind::Property:
			return MakePropertyRow(*Entry.PropertyRow, Entry.bAdvanced);
		case FDetailsPanelRow::EKind::Group:
			return MakeGroupRow(*Entry.Group, Entry.bAdvanced);
		case FDetailsPanelRow::EKind::Custom:
			break;
		}
		return MakeWidgetRow(*Entry.WidgetRow, Entry.WidgetRow->FilterTextString.ToString(), Entry.bAdvanced);
	}

	// The rows of a category in the order shown: the customisation's rows before the default property rows, and
	// advanced rows after all the others.
	TArray<FDetailsPanelRow> MakeCategoryRows(FDetailLayoutBuilderImpl& Layout, const FDetailCategoryImpl& Category)
	{
		TArray<FDetailsPanelRow> Simple;
		TArray<FDetailsPanelRow> Advanced;
		for (const FDetailEntry& Entry : Category.Entries)
		{
			(Entry.bAdvanced ? Advanced : Simple).Add(MakeEntryRow(Entry));
		}
		for (const TSharedRef<FPropertyHandleImpl>& Handle : Category.DefaultProperties)
		{
			// The property already has a row from a customisation, or was hidden, so a default row
			// would be a duplicate or unwanted.
			if (Handle->IsCustomized())
			{
				continue;
			}
			const bool bAdvanced = Handle->GetProperty()->HasAnyPropertyFlags(CPF_AdvancedDisplay);
			(bAdvanced ? Advanced : Simple).Add(MakePropertyRow(FDetailPropertyRowImpl(Handle), bAdvanced));
		}
		// The order matters to PrintRows, which indents every row after the first advanced one as
		// advanced too.
		Simple.Append(Advanced);
		return Simple;
	}

	// Searches depth first: a row is tested before its children, and the first match wins. A row
	// matches by its label or by text inside its name widget, so a custom row is found by what it
	// shows even if its filter string differs.
	const FDetailsPanelRow* FindRowIn(const TArray<FDetailsPanelRow>& Rows, const FString& Label)
	{
		for (const FDetailsPanelRow& Row : Rows)
		{
			const bool bNameShowsLabel =
			    Row.NameWidget.IsValid() && FWidgetTreeQuery::GetTexts(Row.NameWidget.ToSharedRef()).Contains(Label);
			// Equals is used for the label because FString's == ignores case.
			if (Row.Label.Equals(Label, ESearchCase::CaseSensitive) || bNameShowsLabel)
			{
				return &Row;
			}
			if (const FDetailsPanelRow* Found = FindRowIn(Row.Children, Label))
			{
				return Found;
			}
		}
		return nullptr;
	}

	FString Indent(int32 Depth)
	{
		return FString::ChrN(Depth * 2, TEXT(' '));
	}

	void PrintWidget(FString& Out, const TCHAR* Column, const TSharedPtr<SWidget>& Widget, int32 Depth)
	{
		if (Widget.IsValid() && Widget != SNullWidget::NullWidget)
		{
			Out += Indent(Depth) + Column + TEXT(":\n") + FWidgetTreeQuery::Print(Widget.ToSharedRef(), Depth + 1);
		}
	}

	void PrintRows(FString& Out, const TArray<FDetailsPanelRow>& Rows, int32 Depth)
	{
		bool bInAdvanced = false;
		for (const FDetailsPanelRow& Row : Rows)
		{
			// The Advanced heading appears once per category, before its first advanced row, and
			// rows from there on move one level in. At depth 1 the heading is indented two spaces,
			// its rows four, and their Name and Value lines six. Nested rows have a greater depth
			// and get no heading.
			if (Row.bAdvanced && !bInAdvanced && Depth == 1)
			{
				Out += Indent(Depth) + TEXT("Advanced\n");
				bInAdvanced = true;
			}
			const int32 RowDepth = Depth + (bInAdvanced ? 1 : 0);
			const TCHAR* Kind = Row.Kind == FDetailsPanelRow::EKind::Property ? TEXT("Property")
			                    : Row.Kind == FDetailsPanelRow::EKind::Group  ? TEXT("Group")
			                                                                  : TEXT("Row");
			Out += Indent(RowDepth) + FString::Printf(TEXT("%s \"%s\""), Kind, *Row.Label);
			if (Row.Kind == FDetailsPanelRow::EKind::Group && !Row.bExpanded)
			{
				Out += TEXT(" (collapsed)");
			}
			if (Row.Visibility != EVisibility::Visible)
			{
				Out += TEXT(" [") + Row.Visibility.ToString() + TEXT("]");
			}
			Out += TEXT("\n");
			PrintWidget(Out, TEXT("Name"), Row.NameWidget, RowDepth + 1);
			PrintWidget(Out, TEXT("Value"), Row.ValueWidget, RowDepth + 1);
			PrintWidget(Out, TEXT("Whole row"), Row.WholeRowWidget, RowDepth + 1);
			PrintRows(Out, Row.Children, RowDepth + 1);
		}
	}

	// Child rows go into the same box right after their parent. A missing name or value is filled
	// with the null widget, so that the remaining one keeps its column.
	void AddRowWidgets(SVerticalBox& Box, const TArray<FDetailsPanelRow>& Rows)
	{
		for (const FDetailsPanelRow& Row : Rows)
		{
			if (Row.WholeRowWidget.IsValid())
			{
				Box.AddSlot().AutoHeight()[Row.WholeRowWidget.ToSharedRef()];
			}
			else if (Row.NameWidget.IsValid() || Row.ValueWidget.IsValid())
			{
				Box.AddSlot()
				    .AutoHeight()[SNew(SHorizontalBox) +
				                  SHorizontalBox::Slot().AutoWidth()[Row.NameWidget ? Row.NameWidget.ToSharedRef()
				                                                                    : SNullWidget::NullWidget] +
				                  SHorizontalBox::Slot().FillWidth(
				                      1.0f)[Row.ValueWidget ? Row.ValueWidget.ToSharedRef() : SNullWidget::NullWidget]];
			}
			else if (Row.Kind == FDetailsPanelRow::EKind::Group)
			{
				// A group without a header still needs a title above its children.
				Box.AddSlot().AutoHeight()[SNew(STextBlock).Text(FText::FromString(Row.Label))];
			}
			AddRowWidgets(Box, Row.Children);
		}
	}
} // namespace

// Nothing is built yet; the first SetObjects call makes the layout.
void SDetailsView::Construct(const FArguments& InArgs, const FDetailsViewArgs& InDetailsViewArgs)
{
	DetailsViewArgs = InDetailsViewArgs;
}

SDetailsView::~SDetailsView() = default;

void SDetailsView::SetObjects(const TArray<UObject*>& InObjects, bool bForceRefresh, bool bOverrideLock)
{
	TArray<TWeakObjectPtr<UObject>> Weak;
	for (UObject* Object : InObjects)
	{
		Weak.Add(Object);
	}
	SetObjects(Weak, bForceRefresh, bOverrideLock);
}

void SDetailsView::SetObjects(const TArray<TWeakObjectPtr<UObject>>& InObjects, bool bForceRefresh, bool bOverrideLock)
{
	// Layout is tested so that the very first call builds even when the selection is empty and so
	// equals the initial SelectedObjects.
	if (!bForceRefresh && Layout.IsValid() && InObjects == SelectedObjects)
	{
		return;
	}
	SelectedObjects = InObjects;
	Rebuild();
}

// Null gives an empty selection and so clears the panel.
void SDetailsView::SetObject(UObject* InObject, bool bForceRefresh)
{
	TArray<UObject*> Objects;
	if (InObject)
	{
		Objects.Add(InObject);
	}
	SetObjects(Objects, bForceRefresh);
}

void SDetailsView::ForceRefresh()
{
	Rebuild();
}

bool SDetailsView::HasClassDefaultObject() const
{
	for (const TWeakObjectPtr<UObject>& Object : SelectedObjects)
	{
		if (Object.IsValid() && Object->HasAnyFlags(RF_ClassDefaultObject))
		{
			return true;
		}
	}
	return false;
}

void SDetailsView::Rebuild()
{
	// Cleared first, so that a flag raised while the customisations run stays pending for the next
	// read.
	bRefreshPending = false;
	// The old layout and its customisations go only after the new ones are made, so that a rebuild started from
	// one of their callbacks does not pull them away underneath it.
	TArray<TSharedRef<IDetailCustomization>> OldCustomizations = MoveTemp(Customizations);
	TSharedPtr<FDetailLayoutBuilderImpl> OldLayout = Layout;
	Customizations.Empty();
	Categories.Empty();

	TSharedRef<FDetailsSelection> Selection = MakeShared<FDetailsSelection>();
	Selection->Objects = SelectedObjects;
	Selection->BaseClass = CommonBaseClass(SelectedObjects);
	Layout = MakeShared<FDetailLayoutBuilderImpl>(Selection, StaticCastSharedRef<SDetailsView>(AsShared()));

	// The customisations of the class and of each super class, in the order they were registered.
	TArray<TPair<int32, FOnGetDetailCustomizationInstance>> Callbacks;
	// If the module is not loaded, no customisation runs and the panel shows default rows.
	if (const FPropertyEditorModule* Module =
	        FModuleManager::GetModulePtr<FPropertyEditorModule>(TEXT("PropertyEditor")))
	{
		for (UClass* Class = Selection->BaseClass; Class; Class = Class->GetSuperClass())
		{
			int32 Order = 0;
			if (const FOnGetDetailCustomizationInstance* Callback =
			        Module->FindCustomClassLayout(Class->GetFName(), &Order))
			{
				Callbacks.Add(TPair<int32, FOnGetDetailCustomizationInstance>(Order, *Callback));
			}
		}
	}
	// The walk above goes from the most derived class upwards, so numbers 4 (derived) and 1
	// (super) arrive as 4, 1 and run as 1, 4. A customisation that runs later can change what
	// earlier ones set up.
	Callbacks.StableSort([](const auto& A, const auto& B) { return A.Key < B.Key; });
	for (const auto& Callback : Callbacks)
	{
		if (Callback.Value.IsBound())
		{
			TSharedRef<IDetailCustomization> Customization = Callback.Value.Execute();
			// Stored as a member so that it lives on after CustomizeDetails, for callbacks bound
			// to it.
			Customizations.Add(Customization);
			Customization->CustomizeDetails(*Layout);
		}
	}

	// Runs after all customisations, because only then is it settled which default properties are
	// hidden or placed elsewhere. A category left without rows is dropped.
	for (FDetailCategoryImpl* Category : Layout->GetSortedCategories())
	{
		FDetailsPanelCategory Shown;
		Shown.Name = Category->Name;
		Shown.DisplayName = Category->DisplayName.ToString();
		Shown.Rows = MakeCategoryRows(*Layout, *Category);
		if (Shown.Rows.Num() > 0)
		{
			Categories.Add(MoveTemp(Shown));
		}
	}
	BuildWidgets();
}

// Replaces the whole widget tree; widgets from the previous build are released unless something
// else holds them.
void SDetailsView::BuildWidgets()
{
	TSharedRef<SVerticalBox> Panel = SNew(SVerticalBox);
	for (const FDetailsPanelCategory& Category : Categories)
	{
		TSharedRef<SVerticalBox> CategoryBox = SNew(SVerticalBox);
		CategoryBox->AddSlot()
		    .AutoHeight()[SNew(STextBlock)
		                      .Text(FText::FromString(Category.DisplayName))
		                      .Font(FEditorStyle::GetFontStyle(TEXT("DetailsView.CategoryFontStyle")))];
		AddRowWidgets(*CategoryBox, Category.Rows);
		Panel->AddSlot().AutoHeight()[CategoryBox];
	}
	ChildSlot[Panel];
}

void SDetailsView::RefreshIfPending()
{
	if (bRefreshPending)
	{
		Rebuild();
	}
}

// May rebuild first, after which pointers to categories or rows from earlier calls no longer hold.
// This covers the results of FindCategory and FindRow, since both point into Categories.
const TArray<FDetailsPanelCategory>& SDetailsView::GetCategories()
{
	RefreshIfPending();
	return Categories;
}

const FDetailsPanelCategory* SDetailsView::FindCategory(FName CategoryName)
{
	for (const FDetailsPanelCategory& Category : GetCategories())
	{
		if (Category.Name == CategoryName)
		{
			return &Category;
		}
	}
	return nullptr;
}

const FDetailsPanelRow* SDetailsView::FindRow(const FString& Label)
{
	for (const FDetailsPanelCategory& Category : GetCategories())
	{
		if (const FDetailsPanelRow* Found = FindRowIn(Category.Rows, Label))
		{
			return Found;
		}
	}
	return nullptr;
}

FString SDetailsView::Print()
{
	FString Out;
	for (const FDetailsPanelCategory& Category : GetCategories())
	{
		Out += FString::Printf(TEXT("Category \"%s\"\n"), *Category.DisplayName);
		PrintRows(Out, Category.Rows, 1);
	}
	return Out;
}
