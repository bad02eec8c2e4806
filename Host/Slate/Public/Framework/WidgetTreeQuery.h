// Stands in for a person at the screen: reads and operates a widget tree as they would: finds widgets by text, by type
// or by their position (child indices from the root), prints the tree as indented text, clicks check boxes and picks
// combo box options through their menus. The null widget of empty slots is not part of the tree here: positions count
// only the children that are real widgets.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/SWidget.h"
#include "Widgets/Text/STextBlock.h"

#include <initializer_list>

class SLATE_API FWidgetTreeQuery
{
public:
	/** The children of Widget that are not the null widget, in order. */
	static TArray<TSharedRef<SWidget>> GetChildren(const TSharedRef<SWidget>& Widget);
	/** Every widget of the tree, root first, depth first. */
	static TArray<TSharedRef<SWidget>> GetAll(const TSharedRef<SWidget>& Root);
	/** The widget reached from Root by child indices ({} is Root itself); null when there is no such child. */
	static TSharedPtr<SWidget> FindByPath(const TSharedRef<SWidget>& Root, std::initializer_list<int32> Path);
	static TSharedPtr<SWidget> FindByPath(const TSharedRef<SWidget>& Root, const TArray<int32>& Path);
	/** The widgets made as Type ("STextBlock"); a template type also matches by its name without arguments. */
	static TArray<TSharedRef<SWidget>> FindAllOfType(const TSharedRef<SWidget>& Root, FName Type);
	/** The first text block showing exactly Text. */
	static TSharedPtr<STextBlock> FindTextBlock(const TSharedRef<SWidget>& Root, const FString& Text);
	/** The widget whose child Widget is; null for Root or a widget outside the tree. */
	static TSharedPtr<SWidget> FindParent(const TSharedRef<SWidget>& Root, const TSharedRef<SWidget>& Widget);
	/** The texts of every text block in the tree, in tree order. */
	static TArray<FString> GetTexts(const TSharedRef<SWidget>& Root);

	template <class WidgetType> static TArray<TSharedRef<WidgetType>> FindAll(const TSharedRef<SWidget>& Root)
	{
		TArray<TSharedRef<WidgetType>> Found;
		for (const TSharedRef<SWidget>& Widget : GetAll(Root))
		{
			if (dynamic_cast<WidgetType*>(&Widget.Get()) != nullptr)
			{
				Found.Add(StaticCastSharedRef<WidgetType>(Widget));
			}
		}
		return Found;
	}

	template <class WidgetType> static TSharedPtr<WidgetType> FindFirst(const TSharedRef<SWidget>& Root)
	{
		TArray<TSharedRef<WidgetType>> Found = FindAll<WidgetType>(Root);
		return Found.Num() > 0 ? TSharedPtr<WidgetType>(Found[0]) : TSharedPtr<WidgetType>();
	}

	/** One line per widget, two spaces of indent per level: "Type State [Visibility]". */
	static FString Print(const TSharedRef<SWidget>& Root, int32 Indent = 0);

	/** Clicks a check box as a user would; false when the box is disabled or hidden. */
	static bool Click(SCheckBox& CheckBox);
	/** Opens the combo's menu and clicks row RowIndex; false when there is no such row. */
	static bool PickOption(SComboButton& Combo, int32 RowIndex);
	/** Opens the combo's menu and clicks the first row showing Text; false when no row shows it. */
	static bool PickOption(SComboButton& Combo, const FString& Text);
};
