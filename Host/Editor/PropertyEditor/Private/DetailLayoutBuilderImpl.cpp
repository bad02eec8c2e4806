/*
 * Collects what a details panel will show for a selection of objects, and reads and writes the
 * property values behind it. The layout's constructor sorts the editable properties of the shared
 * class into categories, one handle per property. Customisations then add rows, groups and
 * properties as entries, and each handle placed that way is marked so that its default row drops
 * out. SDetailsView afterwards turns the sorted categories into rows. Handles reach the objects
 * through weak pointers, so the loops here test for null or pass it on.
 */
#include "DetailLayoutBuilderImpl.h"

#include "UObject/UObjectGlobals.h"

namespace
{
	// A category named in code ("SceneCapture", "Scene_Capture") as the panel titles it ("Scene Capture").
	FString CategoryDisplayName(const FString& Name)
	{
		FString Display;
		for (int32 Index = 0; Index < Name.Len(); ++Index)
		{
			const TCHAR Char = Name[Index];
			if (Char == TEXT('_'))
			{
				Display.AppendChar(TEXT(' '));
				continue;
			}
			// A space goes in only where an upper-case letter follows a lower-case one.
			// "SceneCapture" splits at the C, "HDRScene" stays whole because S follows R, and
			// "Scene_Capture" gets no second space because C follows the underscore.
			const bool bStartsWord = Index > 0 && FChar::IsUpper(Char) && FChar::IsLower(Name[Index - 1]);
			if (bStartsWord)
			{
				Display.AppendChar(TEXT(' '));
			}
			Display.AppendChar(Char);
		}
		return Display;
	}

	// The Category metadata wins. Without it the property is filed under the name of the class
	// that declares it, which for an inherited property is the super class and not the class of
	// the selected object.
	FName CategoryOf(const FProperty* Property)
	{
		const FString& Category = Property->GetMetaData(TEXT("Category"));
		if (!Category.IsEmpty())
		{
			return FName(*Category);
		}
		const UStruct* Owner = Property->GetOwnerStruct();
		return Owner ? Owner->GetFName() : FName(TEXT("Default"));
	}
} // namespace

FPropertyHandleImpl::FPropertyHandleImpl(TSharedRef<FDetailsSelection> InSelection, FProperty* InProperty)
    : Selection(InSelection), Property(InProperty)
{
}

FText FPropertyHandleImpl::GetPropertyDisplayName() const
{
	return Property ? Property->GetDisplayNameText() : FText::GetEmpty();
}

// Gives one pointer per selected object, in selection order, and null for an object that is gone.
// The null keeps the indices in step with Selection->Objects, which SetValueFromFormattedString
// relies on. An empty selection still succeeds, with an empty array.
FPropertyAccess::Result FPropertyHandleImpl::AccessRawData(TArray<void*>& RawData)
{
	RawData.Empty();
	if (!Property)
	{
		return FPropertyAccess::Fail;
	}
	for (const TWeakObjectPtr<UObject>& Object : Selection->Objects)
	{
		UObject* Live = Object.Get();
		RawData.Add(Live ? Property->ContainerPtrToValuePtr<void>(Live) : nullptr);
	}
	return FPropertyAccess::Success;
}

FPropertyAccess::Result FPropertyHandleImpl::AccessRawData(TArray<const void*>& RawData) const
{
	TArray<void*> Mutable;
	const FPropertyAccess::Result Result = const_cast<FPropertyHandleImpl*>(this)->AccessRawData(Mutable);
	RawData.Empty();
	for (void* Data : Mutable)
	{
		RawData.Add(Data);
	}
	return Result;
}

int32 FPropertyHandleImpl::GetNumPerObjectValues() const
{
	return Property ? Selection->Objects.Num() : 0;
}

void FPropertyHandleImpl::GetOuterObjects(TArray<UObject*>& OuterObjects) const
{
	OuterObjects.Empty();
	for (const TWeakObjectPtr<UObject>& Object : Selection->Objects)
	{
		OuterObjects.Add(Object.Get());
	}
}

// Compares each live object's value with the first live one and stops at the first difference.
// Values 5, 5, 7 give "Multiple Values" at the third object; 5, 5 gives "5". Without a property or
// a live object it fails and leaves OutValue as it was.
FPropertyAccess::Result FPropertyHandleImpl::GetValueAsFormattedString(FString& OutValue) const
{
	TArray<const void*> RawData;
	if (AccessRawData(RawData) != FPropertyAccess::Success || RawData.Num() == 0)
	{
		return FPropertyAccess::Fail;
	}
	const void* First = nullptr;
	for (const void* Data : RawData)
	{
		if (!Data)
		{
			continue;
		}
		if (!First)
		{
			First = Data;
		}
		else if (!Property->Identical(First, Data))
		{
			OutValue = TEXT("Multiple Values");
			return FPropertyAccess::MultipleValues;
		}
	}
	if (!First)
	{
		return FPropertyAccess::Fail;
	}
	OutValue.Empty();
	Property->ExportTextItem(OutValue, First, nullptr, nullptr, PPF_None);
	return FPropertyAccess::Success;
}

// Writes the same text into every live object, between NotifyPreChange and NotifyPostChange. With
// an empty selection nothing is written, yet readable text still gives Success.
FPropertyAccess::Result FPropertyHandleImpl::SetValueFromFormattedString(const FString& InValue)
{
	TArray<void*> RawData;
	if (AccessRawData(RawData) != FPropertyAccess::Success)
	{
		return FPropertyAccess::Fail;
	}
	// Checked on a scratch value first, so that text the property cannot read changes no object.
	TArray<uint8> Scratch;
	Scratch.SetNumZeroed(Property->GetSize());
	// The zeroed bytes become a real value before ImportText writes to them, and DestroyValue
	// frees whatever that value allocated, such as a string's buffer, before Scratch releases its
	// bytes.
	Property->InitializeValue(Scratch.GetData());
	const bool bReadable = Property->ImportText(*InValue, Scratch.GetData(), PPF_None, nullptr) != nullptr;
	Property->DestroyValue(Scratch.GetData());
	if (!bReadable)
	{
		return FPropertyAccess::Fail;
	}
	NotifyPreChange();
	for (int32 Index = 0; Index < RawData.Num(); ++Index)
	{
		if (RawData[Index])
		{
			Property->ImportText(*InValue, RawData[Index], PPF_None, Selection->Objects[Index].Get());
		}
	}
	NotifyPostChange(EPropertyChangeType::ValueSet);
	return FPropertyAccess::Success;
}

void FPropertyHandleImpl::NotifyPreChange()
{
	if (!Property)
	{
		return;
	}
	for (const TWeakObjectPtr<UObject>& Object : Selection->Objects)
	{
		if (UObject* Live = Object.Get())
		{
			Live->PreEditChange(Property);
		}
	}
}

void FPropertyHandleImpl::NotifyPostChange(EPropertyChangeType::Type ChangeType)
{
	if (!Property)
	{
		return;
	}
	// Filled before the first event goes out, so that each event lists all live selected objects.
	// With three selected and one gone, two events are sent and both list two objects.
	TArray<const UObject*> TopLevelObjects;
	for (const TWeakObjectPtr<UObject>& Object : Selection->Objects)
	{
		if (const UObject* Live = Object.Get())
		{
			TopLevelObjects.Add(Live);
		}
	}
	for (const TWeakObjectPtr<UObject>& Object : Selection->Objects)
	{
		if (UObject* Live = Object.Get())
		{
			// Objects are told through the chain version, whose UObject implementation goes on to
			// call PostEditChangeProperty, so classes that override either one hear of the change.
			FEditPropertyChain Chain;
			Chain.AddHead(Property);
			FPropertyChangedEvent Event(Property, ChangeType, &TopLevelObjects);
			FPropertyChangedChainEvent ChainEvent(Chain, Event);
			Live->PostEditChangeChainProperty(ChainEvent);
		}
	}
}

IDetailPropertyRow& FDetailPropertyRowImpl::DisplayName(const FText& InDisplayName)
{
	DisplayNameOverride = InDisplayName;
	return *this;
}

IDetailPropertyRow& FDetailPropertyRowImpl::ToolTip(const FText& InToolTip)
{
	ToolTipText = InToolTip;
	return *this;
}

IDetailPropertyRow& FDetailPropertyRowImpl::Visibility(TAttribute<EVisibility> InVisibility)
{
	RowVisibility = MoveTemp(InVisibility);
	return *this;
}

IDetailPropertyRow& FDetailPropertyRowImpl::IsEnabled(TAttribute<bool> InIsEnabled)
{
	RowEnabled = MoveTemp(InIsEnabled);
	return *this;
}

// Repeated calls return the same row, so a second caller goes on filling what the first one
// started.
FDetailWidgetRow& FDetailPropertyRowImpl::CustomWidget(bool bShowChildren)
{
	if (!CustomRow)
	{
		CustomRow = MakeShared<FDetailWidgetRow>();
	}
	return *CustomRow;
}

FDetailWidgetRow& FDetailGroupImpl::HeaderRow()
{
	if (!Header)
	{
		Header = MakeShared<FDetailWidgetRow>();
	}
	return *Header;
}

// Marks the property as customised so that it shows in the group's header and not again among its
// category's default rows.
IDetailPropertyRow& FDetailGroupImpl::HeaderProperty(TSharedRef<IPropertyHandle> PropertyHandle)
{
	TSharedRef<FPropertyHandleImpl> Handle = Layout.AsImpl(PropertyHandle);
	Handle->MarkCustomized();
	HeaderPropertyRow = MakeShared<FDetailPropertyRowImpl>(Handle);
	return *HeaderPropertyRow;
}

// The returned row sits behind a shared pointer, so the reference stays good when later additions
// move the Entries array. Entry itself must not be used after the next add.
FDetailWidgetRow& FDetailGroupImpl::AddWidgetRow()
{
	FDetailEntry& Entry = Entries.AddDefaulted_GetRef();
	Entry.Kind = FDetailsPanelRow::EKind::Custom;
	Entry.WidgetRow = MakeShared<FDetailWidgetRow>();
	return *Entry.WidgetRow;
}

IDetailPropertyRow& FDetailGroupImpl::AddPropertyRow(TSharedRef<IPropertyHandle> PropertyHandle)
{
	TSharedRef<FPropertyHandleImpl> Handle = Layout.AsImpl(PropertyHandle);
	Handle->MarkCustomized();
	FDetailEntry& Entry = Entries.AddDefaulted_GetRef();
	Entry.Kind = FDetailsPanelRow::EKind::Property;
	Entry.PropertyRow = MakeShared<FDetailPropertyRowImpl>(Handle);
	return *Entry.PropertyRow;
}

IDetailGroup& FDetailGroupImpl::AddGroup(FName NewGroupName, const FText& InLocalizedDisplayName,
                                         const bool bInStartExpanded)
{
	FDetailEntry& Entry = Entries.AddDefaulted_GetRef();
	Entry.Kind = FDetailsPanelRow::EKind::Group;
	Entry.Group = MakeShared<FDetailGroupImpl>(Layout, NewGroupName, InLocalizedDisplayName, bInStartExpanded);
	return *Entry.Group;
}

FDetailCategoryImpl::FDetailCategoryImpl(FDetailLayoutBuilderImpl& InLayout, FName InName, int32 InCreationOrder)
    : Layout(InLayout), Name(InName), DisplayName(FText::FromString(CategoryDisplayName(InName.ToString()))),
      CreationOrder(InCreationOrder)
{
}

IDetailLayoutBuilder& FDetailCategoryImpl::GetParentLayout() const
{
	return Layout;
}

IDetailCategoryBuilder& FDetailCategoryImpl::InitiallyCollapsed(bool bShouldBeInitiallyCollapsed)
{
	bInitiallyCollapsed = bShouldBeInitiallyCollapsed;
	return *this;
}

// Location decides first: Advanced gives an advanced row, Default follows the property's
// CPF_AdvancedDisplay flag, and any other value gives a simple row. A null handle becomes a handle
// without a property and still adds a row.
IDetailPropertyRow& FDetailCategoryImpl::AddProperty(TSharedPtr<IPropertyHandle> PropertyHandle,
                                                     EPropertyLocation::Type Location)
{
	TSharedRef<FPropertyHandleImpl> Handle = Layout.AsImpl(PropertyHandle);
	Handle->MarkCustomized();
	FDetailEntry& Entry = Entries.AddDefaulted_GetRef();
	Entry.Kind = FDetailsPanelRow::EKind::Property;
	const FProperty* Property = Handle->GetProperty();
	Entry.bAdvanced = Location == EPropertyLocation::Advanced || (Location == EPropertyLocation::Default && Property &&
	                                                              Property->HasAnyPropertyFlags(CPF_AdvancedDisplay));
	Entry.PropertyRow = MakeShared<FDetailPropertyRowImpl>(Handle);
	return *Entry.PropertyRow;
}

IDetailPropertyRow& FDetailCategoryImpl::AddProperty(FName PropertyPath, UClass* ClassOutermost, FName InstanceName,
                                                     EPropertyLocation::Type Location)
{
	return AddProperty(Layout.GetProperty(PropertyPath, ClassOutermost, InstanceName), Location);
}

IDetailGroup& FDetailCategoryImpl::AddGroup(FName GroupName, const FText& LocalizedDisplayName, bool bForAdvanced,
                                            bool bStartExpanded)
{
	FDetailEntry& Entry = Entries.AddDefaulted_GetRef();
	Entry.Kind = FDetailsPanelRow::EKind::Group;
	Entry.bAdvanced = bForAdvanced;
	Entry.Group = MakeShared<FDetailGroupImpl>(Layout, GroupName, LocalizedDisplayName, bStartExpanded);
	return *Entry.Group;
}

FDetailWidgetRow& FDetailCategoryImpl::AddCustomRow(const FText& FilterString, bool bForAdvanced)
{
	FDetailEntry& Entry = Entries.AddDefaulted_GetRef();
	Entry.Kind = FDetailsPanelRow::EKind::Custom;
	Entry.bAdvanced = bForAdvanced;
	Entry.WidgetRow = MakeShared<FDetailWidgetRow>();
	Entry.WidgetRow->FilterString(FilterString);
	return *Entry.WidgetRow;
}

// Appends to the output without clearing it. Handles already customised or hidden are included, so
// a caller that wants only the unplaced ones must test IsCustomized.
void FDetailCategoryImpl::GetDefaultProperties(TArray<TSharedRef<IPropertyHandle>>& OutAllProperties,
                                               bool bSimpleProperties, bool bAdvancedProperties)
{
	for (const TSharedRef<FPropertyHandleImpl>& Handle : DefaultProperties)
	{
		const bool bAdvanced = Handle->GetProperty()->HasAnyPropertyFlags(CPF_AdvancedDisplay);
		if ((bAdvanced && bAdvancedProperties) || (!bAdvanced && bSimpleProperties))
		{
			OutAllProperties.Add(Handle);
		}
	}
}

FDetailLayoutBuilderImpl::FDetailLayoutBuilderImpl(TSharedRef<FDetailsSelection> InSelection,
                                                   TWeakPtr<SDetailsView> InView)
    : Selection(InSelection), View(InView)
{
	if (!Selection->BaseClass)
	{
		return;
	}
	// The iterator starts with the class's own properties and goes on to its super classes, so
	// categories of the most derived class are created first and lead among equal priorities.
	for (TFieldIterator<FProperty> It(Selection->BaseClass); It; ++It)
	{
		FProperty* Property = *It;
		if (Property->HasAnyPropertyFlags(CPF_Edit))
		{
			FindOrAddCategory(CategoryOf(Property)).DefaultProperties.Add(GetHandle(Property));
		}
	}
}

// Asking for an unknown name creates an empty category; the view leaves out categories that end up
// without rows. Each one is held by a TUniquePtr, so references to it survive growth of the array.
FDetailCategoryImpl& FDetailLayoutBuilderImpl::FindOrAddCategory(FName CategoryName)
{
	for (const TUniquePtr<FDetailCategoryImpl>& Category : Categories)
	{
		if (Category->Name == CategoryName)
		{
			return *Category;
		}
	}
	Categories.Add(MakeUnique<FDetailCategoryImpl>(*this, CategoryName, Categories.Num()));
	return *Categories.Last();
}

// Each call sets the priority, so a later call with the default argument puts the category back to
// Default. The title changes only when the new text is not empty.
IDetailCategoryBuilder& FDetailLayoutBuilderImpl::EditCategory(FName CategoryName, const FText& NewLocalizedDisplayName,
                                                               ECategoryPriority::Type CategoryType)
{
	FDetailCategoryImpl& Category = FindOrAddCategory(CategoryName);
	if (!NewLocalizedDisplayName.IsEmpty())
	{
		Category.DisplayName = NewLocalizedDisplayName;
	}
	Category.Priority = CategoryType;
	return Category;
}

// The customised and hidden marks sit on the handle, so default rows and customisation rows must
// share one instance. A second handle for a property would leave its default row showing.
TSharedRef<FPropertyHandleImpl> FDetailLayoutBuilderImpl::GetHandle(FProperty* Property)
{
	if (const TSharedPtr<FPropertyHandleImpl>* Found = Handles.Find(Property))
	{
		return Found->ToSharedRef();
	}
	TSharedRef<FPropertyHandleImpl> Handle = MakeShared<FPropertyHandleImpl>(Selection, Property);
	Handles.Add(Property, Handle);
	return Handle;
}

TSharedRef<FPropertyHandleImpl> FDetailLayoutBuilderImpl::AsImpl(const TSharedPtr<IPropertyHandle>& Handle)
{
	// Every handle a customisation holds was made by this layout; a null one stands for no property.
	if (!Handle.IsValid())
	{
		return MakeShared<FPropertyHandleImpl>(Selection, nullptr);
	}
	return StaticCastSharedRef<FPropertyHandleImpl>(Handle.ToSharedRef());
}

// A miss gives a handle whose IsValidHandle is false, not a null one. The path is matched as one
// property name, and a ClassOutermost that the shared class does not derive from also counts as a
// miss.
TSharedRef<IPropertyHandle> FDetailLayoutBuilderImpl::GetProperty(const FName PropertyPath,
                                                                  const UClass* ClassOutermost, FName InstanceName)
{
	UClass* BaseClass = Selection->BaseClass;
	FProperty* Property = nullptr;
	if (BaseClass && (!ClassOutermost || BaseClass->IsChildOf(ClassOutermost)))
	{
		Property = BaseClass->FindPropertyByName(PropertyPath);
	}
	if (!Property)
	{
		return MakeShared<FPropertyHandleImpl>(Selection, nullptr);
	}
	return GetHandle(Property);
}

void FDetailLayoutBuilderImpl::HideProperty(const TSharedPtr<IPropertyHandle> PropertyHandle)
{
	if (PropertyHandle.IsValid())
	{
		PropertyHandle->MarkHiddenByCustomization();
	}
}

void FDetailLayoutBuilderImpl::HideProperty(FName PropertyPath, const UClass* ClassOutermost, FName InstanceName)
{
	HideProperty(GetProperty(PropertyPath, ClassOutermost, InstanceName));
}

// Works before the category exists too: it is created hidden, and a later EditCategory does not
// make it visible again.
void FDetailLayoutBuilderImpl::HideCategory(FName CategoryName)
{
	FindOrAddCategory(CategoryName).SetCategoryVisibility(false);
}

void FDetailLayoutBuilderImpl::GetObjectsBeingCustomized(TArray<TWeakObjectPtr<UObject>>& OutObjects) const
{
	OutObjects = Selection->Objects;
}

void FDetailLayoutBuilderImpl::ForceRefreshDetails()
{
	if (TSharedPtr<SDetailsView> Pinned = View.Pin())
	{
		Pinned->RequestRefresh();
	}
}

// Lower priority values come first, and the stable sort keeps creation order among equals.
// Categories A, B, C with priorities 4, 2, 4 come out as B, A, C.
TArray<FDetailCategoryImpl*> FDetailLayoutBuilderImpl::GetSortedCategories() const
{
	TArray<FDetailCategoryImpl*> Sorted;
	for (const TUniquePtr<FDetailCategoryImpl>& Category : Categories)
	{
		if (Category->bVisible)
		{
			Sorted.Add(Category.Get());
		}
	}
	Sorted.StableSort([](const FDetailCategoryImpl& A, const FDetailCategoryImpl& B)
	                  { return A.Priority < B.Priority; });
	return Sorted;
}
