// Stands in for the property editor's details panel (SDetailsView, what CreateDetailView makes). The host draws
// nothing, so besides being a widget tree the panel can be read as a person would read it: its categories in order,
// each with its rows (default property rows, the customisation's custom rows, property rows and groups, advanced rows
// last), the widgets of every row, and the whole panel printed as indented text. A refresh asked for during a widget
// callback (ForceRefreshDetails) happens before the panel is next read.
#pragma once

#include "CoreMinimal.h"
#include "IDetailCustomization.h"
#include "IDetailsView.h"
#include "PropertyHandle.h"

class FDetailLayoutBuilderImpl;
class FPropertyEditorModule;

/** One row of a details panel as a reader sees it. */
struct PROPERTYEDITOR_API FDetailsPanelRow
{
	enum class EKind
	{
		/** A property shown with its name and value widgets (its own or the customisation's). */
		Property,
		/** A row the customisation filled with widgets (AddCustomRow, AddWidgetRow). */
		Custom,
		/** A titled group of rows. */
		Group
	};

	EKind Kind = EKind::Property;
	/** The property's display name, the custom row's filter text or the group's title. */
	FString Label;
	bool bAdvanced = false;
	/** Groups: whether the group is shown expanded. */
	bool bExpanded = true;
	EVisibility Visibility = EVisibility::Visible;
	TSharedPtr<IPropertyHandle> Property;
	TSharedPtr<SWidget> NameWidget;
	TSharedPtr<SWidget> ValueWidget;
	TSharedPtr<SWidget> WholeRowWidget;
	/** Groups: their rows. */
	TArray<FDetailsPanelRow> Children;
};

/** One category of a details panel, with its rows in the order shown. */
struct PROPERTYEDITOR_API FDetailsPanelCategory
{
	FName Name;
	FString DisplayName;
	TArray<FDetailsPanelRow> Rows;
};

class PROPERTYEDITOR_API SDetailsView : public IDetailsView
{
public:
	SLATE_BEGIN_ARGS(SDetailsView) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const FDetailsViewArgs& InDetailsViewArgs);
	virtual ~SDetailsView() override;

	virtual void SetObjects(const TArray<UObject*>& InObjects, bool bForceRefresh = false,
	                        bool bOverrideLock = false) override;
	virtual void SetObjects(const TArray<TWeakObjectPtr<UObject>>& InObjects, bool bForceRefresh = false,
	                        bool bOverrideLock = false) override;
	virtual void SetObject(UObject* InObject, bool bForceRefresh = false) override;
	virtual const TArray<TWeakObjectPtr<UObject>>& GetSelectedObjects() const override { return SelectedObjects; }
	virtual void ForceRefresh() override;
	virtual bool HasClassDefaultObject() const override;

	/** The categories shown, in order. */
	const TArray<FDetailsPanelCategory>& GetCategories();
	const FDetailsPanelCategory* FindCategory(FName CategoryName);
	/** The first row, in any category or group, whose label is Label or whose name column shows the text Label. */
	const FDetailsPanelRow* FindRow(const FString& Label);
	/** Categories, rows and the state of their widgets, as indented text. */
	FString Print();

	/** Used by the layout: a refresh once the current callback has returned. */
	void RequestRefresh() { bRefreshPending = true; }

private:
	void Rebuild();
	void RefreshIfPending();
	void BuildWidgets();

	FDetailsViewArgs DetailsViewArgs;
	TArray<TWeakObjectPtr<UObject>> SelectedObjects;
	TSharedPtr<FDetailLayoutBuilderImpl> Layout;
	TArray<TSharedRef<IDetailCustomization>> Customizations;
	TArray<FDetailsPanelCategory> Categories;
	bool bRefreshPending = false;
};
