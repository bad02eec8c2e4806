// Stands in for the property editor's layout of one details panel while it is built and read: the selection, one handle
// per property, the categories with their default properties and the entries a customisation added.
#pragma once

#include "CoreMinimal.h"
#include "DetailCategoryBuilder.h"
#include "DetailLayoutBuilder.h"
#include "IDetailGroup.h"
#include "IDetailPropertyRow.h"
#include "PropertyHandle.h"
#include "SDetailsView.h"

class SDetailsView;
// Declared ahead because FDetailEntry points to both, and a group in turn holds an array of
// entries.
class FDetailGroupImpl;
class FDetailPropertyRowImpl;

/** The objects a panel shows and the most derived class they all share. */
struct FDetailsSelection
{
	// Weak, so an open panel does not keep objects alive; an entry can start to yield null at any
	// time.
	TArray<TWeakObjectPtr<UObject>> Objects;
	// Null when no object in the selection is live.
	UClass* BaseClass = nullptr;
};

// Access to one property across all selected objects. Without a property the handle is invalid:
// reads and writes fail, its names are empty and the change notifications do nothing. It owns
// neither the property nor the objects.
class FPropertyHandleImpl : public IPropertyHandle
{
public:
	FPropertyHandleImpl(TSharedRef<FDetailsSelection> InSelection, FProperty* InProperty);

	virtual bool IsValidHandle() const override { return Property != nullptr; }
	virtual FProperty* GetProperty() const override { return Property; }
	virtual FName GetPropertyName() const override { return Property ? Property->GetFName() : NAME_None; }
	virtual FText GetPropertyDisplayName() const override;
	virtual FPropertyAccess::Result AccessRawData(TArray<void*>& RawData) override;
	virtual FPropertyAccess::Result AccessRawData(TArray<const void*>& RawData) const override;
	virtual int32 GetNumPerObjectValues() const override;
	virtual int32 GetNumOuterObjects() const override { return Selection->Objects.Num(); }
	virtual void GetOuterObjects(TArray<UObject*>& OuterObjects) const override;
	virtual FPropertyAccess::Result GetValueAsFormattedString(FString& OutValue) const override;
	virtual FPropertyAccess::Result SetValueFromFormattedString(const FString& InValue) override;
	virtual void NotifyPreChange() override;
	virtual void NotifyPostChange(EPropertyChangeType::Type ChangeType = EPropertyChangeType::Unspecified) override;
	virtual void NotifyFinishedChangingProperties() override {}
	virtual void MarkHiddenByCustomization() override { bHiddenByCustomization = true; }
	// Either mark takes the property out of the default rows, whether it is hidden or already has
	// a row elsewhere.
	virtual bool IsCustomized() const override { return bHiddenByCustomization || bCustomized; }

	/** Shown by a customisation's row, so not among the default rows. */
	void MarkCustomized() { bCustomized = true; }

private:
	// Shared with the layout and its other handles. Being a shared reference, it outlives the
	// layout for as long as a widget still holds a handle.
	TSharedRef<FDetailsSelection> Selection;
	FProperty* Property;
	bool bHiddenByCustomization = false;
	bool bCustomized = false;
};

/** Something a customisation added to a category or a group. */
struct FDetailEntry
{
	// Tells which pointer below is set: Custom goes with WidgetRow, Property with PropertyRow and
	// Group with Group. The view dereferences the matching one without a test, so kind and pointer
	// must be set together.
	FDetailsPanelRow::EKind Kind = FDetailsPanelRow::EKind::Custom;
	bool bAdvanced = false;
	TSharedPtr<FDetailWidgetRow> WidgetRow;
	TSharedPtr<FDetailPropertyRowImpl> PropertyRow;
	TSharedPtr<FDetailGroupImpl> Group;
};

class FDetailLayoutBuilderImpl;

class FDetailPropertyRowImpl : public IDetailPropertyRow
{
public:
	explicit FDetailPropertyRowImpl(TSharedRef<FPropertyHandleImpl> InHandle) : Handle(InHandle) {}

	virtual IDetailPropertyRow& DisplayName(const FText& InDisplayName) override;
	virtual IDetailPropertyRow& ToolTip(const FText& InToolTip) override;
	virtual IDetailPropertyRow& Visibility(TAttribute<EVisibility> InVisibility) override;
	virtual IDetailPropertyRow& IsEnabled(TAttribute<bool> InIsEnabled) override;
	virtual IDetailPropertyRow& ShouldAutoExpand(bool bForceExpansion = true) override { return *this; }
	virtual FDetailWidgetRow& CustomWidget(bool bShowChildren = false) override;
	virtual TSharedPtr<IPropertyHandle> GetPropertyHandle() const override { return Handle; }

	TSharedRef<FPropertyHandleImpl> Handle;
	// Unset means the property's own display name is used; an empty text that has been set still
	// counts as an override.
	TOptional<FText> DisplayNameOverride;
	FText ToolTipText;
	TAttribute<EVisibility> RowVisibility = EVisibility::Visible;
	TAttribute<bool> RowEnabled = true;
	// Created by the first CustomWidget call. While it is null, the view makes the standard name
	// and value widgets.
	TSharedPtr<FDetailWidgetRow> CustomRow;
};

// A named row with child entries of its own, which may again be groups. It keeps a plain reference
// to the layout, so it must not be used after the layout is gone.
class FDetailGroupImpl : public IDetailGroup
{
public:
	FDetailGroupImpl(FDetailLayoutBuilderImpl& InLayout, FName InName, const FText& InDisplayName,
	                 bool bInStartExpanded)
	    : Layout(InLayout), Name(InName), DisplayName(InDisplayName), bExpanded(bInStartExpanded)
	{
	}

	virtual FDetailWidgetRow& HeaderRow() override;
	virtual IDetailPropertyRow& HeaderProperty(TSharedRef<IPropertyHandle> PropertyHandle) override;
	virtual FDetailWidgetRow& AddWidgetRow() override;
	virtual IDetailPropertyRow& AddPropertyRow(TSharedRef<IPropertyHandle> PropertyHandle) override;
	virtual IDetailGroup& AddGroup(FName NewGroupName, const FText& InLocalizedDisplayName,
	                               const bool bInStartExpanded = false) override;
	virtual FName GetGroupName() const override { return Name; }
	virtual void ToggleExpansion(bool bExpand) override { bExpanded = bExpand; }
	virtual bool GetExpansionState() const override { return bExpanded; }

	FDetailLayoutBuilderImpl& Layout;
	FName Name;
	FText DisplayName;
	bool bExpanded;
	// Two ways to give the group a header. Header wins when both are set, and with neither the
	// panel shows DisplayName as text.
	TSharedPtr<FDetailWidgetRow> Header;
	TSharedPtr<FDetailPropertyRowImpl> HeaderPropertyRow;
	TArray<FDetailEntry> Entries;
};

// One section of the panel, with two sources of rows: the default properties filed by the layout
// and the entries added by customisations. The layout owns the category, which therefore refers
// back to it by plain reference.
class FDetailCategoryImpl : public IDetailCategoryBuilder
{
public:
	FDetailCategoryImpl(FDetailLayoutBuilderImpl& InLayout, FName InName, int32 InCreationOrder);

	virtual FName GetCategoryName() const override { return Name; }
	virtual IDetailLayoutBuilder& GetParentLayout() const override;
	virtual IDetailCategoryBuilder& InitiallyCollapsed(bool bShouldBeInitiallyCollapsed) override;
	virtual void SetCategoryVisibility(bool bIsVisible) override { bVisible = bIsVisible; }
	virtual IDetailPropertyRow& AddProperty(TSharedPtr<IPropertyHandle> PropertyHandle,
	                                        EPropertyLocation::Type Location = EPropertyLocation::Default) override;
	virtual IDetailPropertyRow& AddProperty(FName PropertyPath, UClass* ClassOutermost = nullptr,
	                                        FName InstanceName = NAME_None,
	                                        EPropertyLocation::Type Location = EPropertyLocation::Default) override;
	virtual IDetailGroup& AddGroup(FName GroupName, const FText& LocalizedDisplayName, bool bForAdvanced = false,
	                               bool bStartExpanded = false) override;
	virtual FDetailWidgetRow& AddCustomRow(const FText& FilterString, bool bForAdvanced = false) override;
	virtual void GetDefaultProperties(TArray<TSharedRef<IPropertyHandle>>& OutAllProperties,
	                                  bool bSimpleProperties = true, bool bAdvancedProperties = true) override;

	FDetailLayoutBuilderImpl& Layout;
	FName Name;
	FText DisplayName;
	ECategoryPriority::Type Priority = ECategoryPriority::Default;
	int32 CreationOrder;
	bool bVisible = true;
	bool bInitiallyCollapsed = false;
	/** The properties of the objects in this category, in class order. */
	TArray<TSharedRef<FPropertyHandleImpl>> DefaultProperties;
	TArray<FDetailEntry> Entries;
};

// Root of the structure: it owns the categories and, through them, their entries, while handles
// are shared. References handed out by EditCategory end with the layout, and the view makes a new
// layout on each rebuild, so customisations must not keep them across a refresh.
class FDetailLayoutBuilderImpl : public IDetailLayoutBuilder
{
public:
	FDetailLayoutBuilderImpl(TSharedRef<FDetailsSelection> InSelection, TWeakPtr<SDetailsView> InView);

	virtual IDetailCategoryBuilder&
	EditCategory(FName CategoryName, const FText& NewLocalizedDisplayName = FText::GetEmpty(),
	             ECategoryPriority::Type CategoryType = ECategoryPriority::Default) override;
	virtual TSharedRef<IPropertyHandle> GetProperty(const FName PropertyPath, const UClass* ClassOutermost = nullptr,
	                                                FName InstanceName = NAME_None) override;
	virtual void HideProperty(const TSharedPtr<IPropertyHandle> PropertyHandle) override;
	virtual void HideProperty(FName PropertyPath, const UClass* ClassOutermost = nullptr,
	                          FName InstanceName = NAME_None) override;
	virtual void HideCategory(FName CategoryName) override;
	virtual void GetObjectsBeingCustomized(TArray<TWeakObjectPtr<UObject>>& OutObjects) const override;
	virtual const TArray<TWeakObjectPtr<UObject>>& GetSelectedObjects() const override { return Selection->Objects; }
	virtual UClass* GetBaseClass() const override { return Selection->BaseClass; }
	virtual void ForceRefreshDetails() override;

	/** The handle this layout made for the property (every caller gets the same one). */
	TSharedRef<FPropertyHandleImpl> GetHandle(FProperty* Property);
	// Accepts only handles of type FPropertyHandleImpl, since the cast is not checked; null gives
	// an invalid handle.
	TSharedRef<FPropertyHandleImpl> AsImpl(const TSharedPtr<IPropertyHandle>& Handle);
	/** The visible categories in the order shown: by priority, then in the order they were made. */
	TArray<FDetailCategoryImpl*> GetSortedCategories() const;

private:
	FDetailCategoryImpl& FindOrAddCategory(FName CategoryName);

	TSharedRef<FDetailsSelection> Selection;
	// Weak because the view owns the layout; a strong pointer would form a cycle that is never
	// freed.
	TWeakPtr<SDetailsView> View;
	TArray<TUniquePtr<FDetailCategoryImpl>> Categories;
	TMap<FProperty*, TSharedPtr<FPropertyHandleImpl>> Handles;
};
