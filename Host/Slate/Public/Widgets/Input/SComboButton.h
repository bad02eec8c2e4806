// Stands in for Slate's SComboButton: a button showing its content that opens a menu of rows below it. While the menu
// is open its rows are children of the button (after the content), so a tree search finds them; clicking a row closes
// the menu. SComboBox fills the rows with its options.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWidget.h"

class SLATE_API SComboButton : public SWidget
{
public:
	SComboButton();

	virtual FChildren* GetChildren() override { return &Children; }
	virtual FString DescribeState() const override;

	bool IsOpen() const { return bIsOpen; }
	/** Opens (building the menu rows) or closes the menu. */
	void SetIsOpen(bool bInIsOpen);
	int32 GetNumMenuRows() const { return MenuRows.Num(); }
	/** A click on a row of the open menu; nothing when the menu is closed or has no such row. */
	void ClickMenuRow(int32 RowIndex);

	void SetButtonContent(const TSharedRef<SWidget>& InContent) { ButtonContent = InContent; }
	const TSharedRef<SWidget>& GetButtonContent() const { return ButtonContent; }

protected:
	/** The rows of the menu, made each time it opens. */
	virtual TArray<TSharedRef<SWidget>> MakeMenuRows() = 0;
	virtual void OnMenuRowClicked(int32 RowIndex) = 0;

private:
	class FComboChildren : public FChildren
	{
	public:
		explicit FComboChildren(SComboButton& InOwner) : Owner(InOwner) {}
		virtual int32 Num() const override;
		virtual TSharedRef<SWidget> GetChildAt(int32 Index) override;
		virtual TSharedRef<const SWidget> GetChildAt(int32 Index) const override;

	private:
		SComboButton& Owner;
	};

	TSharedRef<SWidget> ButtonContent;
	TArray<TSharedRef<SWidget>> MenuRows;
	bool bIsOpen = false;
	FComboChildren Children;
};
