// Stands in for UMG's UWidgetTree: the widgets of a user widget, reached from its root widget.
#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Widget.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/Object.h"

#include "WidgetTree.generated.h"

/** Owns and constructs the widgets of a user widget. */
UCLASS()
class UMG_API UWidgetTree : public UObject
{
	GENERATED_BODY()

public:
	/** The top widget; null for an empty tree. */
	UWidget* RootWidget = nullptr;

	/** Keeps the root widget alive. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	/** A new widget owned by the tree; a user widget class is created and initialised as CreateWidget does. */
	template <typename WidgetT>
	WidgetT* ConstructWidget(TSubclassOf<UWidget> WidgetClass = WidgetT::StaticClass(), FName WidgetName = NAME_None)
	{
		UClass* Class = WidgetClass.Get();
		if (Class == nullptr)
		{
			return nullptr;
		}
		if (Class->IsChildOf(UUserWidget::StaticClass()))
		{
			return Cast<WidgetT>(UUserWidget::CreateWidgetInstance(this, Class, WidgetName));
		}
		return NewObject<WidgetT>(this, Class, WidgetName, RF_Transactional);
	}

	/** The widget of that object name in the tree (from the root down), or null. */
	UWidget* FindWidget(const FName& Name) const;
	/** Every widget of the tree from the root down, parents before their children. */
	void GetAllWidgets(TArray<UWidget*>& Widgets) const;
	/** Calls Predicate for every widget of the tree, parents before their children. */
	void ForEachWidget(TFunctionRef<void(UWidget*)> Predicate) const;
};
