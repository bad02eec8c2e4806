/*
 * Searches and lists the widgets below RootWidget. All lookups go through ForEachWidget and so
 * share one order: a parent before its children, children by slot index.
 */
#include "Blueprint/WidgetTree.h"

#include "Components/PanelWidget.h"
#include "UObject/GCObject.h"

namespace
{
	void VisitWidget(UWidget* Widget, TFunctionRef<void(UWidget*)> Predicate)
	{
		if (Widget == nullptr)
		{
			return;
		}
		Predicate(Widget);
		// Only panels are descended into; a nested user widget is visited, but the widgets of its
		// own tree are not.
		if (const UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
		{
			for (int32 Index = 0; Index < Panel->GetChildrenCount(); ++Index)
			{
				VisitWidget(Panel->GetChildAt(Index), Predicate);
			}
		}
	}
} // namespace

UWidget* UWidgetTree::FindWidget(const FName& Name) const
{
	UWidget* Found = nullptr;
	ForEachWidget(
	    [&Found, &Name](UWidget* Widget)
	    {
		    // The walk cannot be stopped early, so this test keeps the first match.
		    if (Found == nullptr && Widget->GetFName() == Name)
		    {
			    Found = Widget;
		    }
	    });
	return Found;
}

void UWidgetTree::GetAllWidgets(TArray<UWidget*>& Widgets) const
{
	// Earlier contents of the array are discarded.
	Widgets.Reset();
	ForEachWidget([&Widgets](UWidget* Widget) { Widgets.Add(Widget); });
}

void UWidgetTree::ForEachWidget(TFunctionRef<void(UWidget*)> Predicate) const
{
	VisitWidget(RootWidget, Predicate);
}

void UWidgetTree::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UWidgetTree* This = (UWidgetTree*)InThis;
	Collector.AddReferencedObject(This->RootWidget, This);
	Super::AddReferencedObjects(InThis, Collector);
}
