/*
 * Keeps the detail customisations registered by class name and weak pointers to the details panels
 * created here. Registration only stores a delegate and a running number; a panel looks them up
 * through FindCustomClassLayout when it rebuilds. NotifyCustomizationModuleChanged makes panels
 * that already exist pick up a change.
 */
#include "PropertyEditorModule.h"

#include "Modules/ModuleManager.h"
#include "SDetailsView.h"

static FStaticallyLinkedModuleRegistrant<FPropertyEditorModule> PropertyEditorModuleRegistrant(TEXT("PropertyEditor"));

void FPropertyEditorModule::StartupModule() {}

void FPropertyEditorModule::ShutdownModule()
{
	ClassNameToDetailLayoutNameMap.Empty();
	AllDetailViews.Empty();
}

// Registering a name again replaces its delegate and gives it a new, later place in the order.
void FPropertyEditorModule::RegisterCustomClassLayout(FName ClassName,
                                                      FOnGetDetailCustomizationInstance DetailLayoutDelegate)
{
	if (ClassName == NAME_None)
	{
		return;
	}
	FDetailLayoutCallback Callback;
	Callback.DetailLayoutDelegate = DetailLayoutDelegate;
	Callback.Order = NextOrder++;
	ClassNameToDetailLayoutNameMap.Add(ClassName, Callback);
}

void FPropertyEditorModule::UnregisterCustomClassLayout(FName ClassName)
{
	ClassNameToDetailLayoutNameMap.Remove(ClassName);
}

void FPropertyEditorModule::NotifyCustomizationModuleChanged()
{
	TArray<TWeakPtr<SDetailsView>> Views = AllDetailViews;
	// Working on a copy lets the list be refilled with live panels only, and a panel created
	// during a refresh is not lost.
	AllDetailViews.Empty();
	for (const TWeakPtr<SDetailsView>& View : Views)
	{
		if (TSharedPtr<SDetailsView> Pinned = View.Pin())
		{
			AllDetailViews.Add(View);
			Pinned->ForceRefresh();
		}
	}
}

TSharedRef<IDetailsView> FPropertyEditorModule::CreateDetailView(const FDetailsViewArgs& DetailsViewArgs)
{
	TSharedRef<SDetailsView> View = SNew(SDetailsView, DetailsViewArgs);
	AllDetailViews.Add(View);
	return View;
}

const FOnGetDetailCustomizationInstance* FPropertyEditorModule::FindCustomClassLayout(FName ClassName,
                                                                                      int32* OutOrder) const
{
	const FDetailLayoutCallback* Found = ClassNameToDetailLayoutNameMap.Find(ClassName);
	if (!Found)
	{
		return nullptr;
	}
	if (OutOrder)
	{
		*OutOrder = Found->Order;
	}
	return &Found->DetailLayoutDelegate;
}
