// Stands in for the engine's property editor module ("PropertyEditor"): the registry of details customisations by
// class name, and the details panels that run them. A panel runs the customisation registered for the class of its
// objects and for each of that class's super classes, in the order they were registered.
#pragma once

#include "CoreMinimal.h"
#include "IDetailCustomization.h"
#include "IDetailsView.h"
#include "Modules/ModuleInterface.h"

DECLARE_DELEGATE_RetVal(TSharedRef<IDetailCustomization>, FOnGetDetailCustomizationInstance);

class SDetailsView;

class PROPERTYEDITOR_API FPropertyEditorModule : public IModuleInterface
{
public:
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	/** Registers (or replaces) the customisation made for the class of that name (without its prefix). */
	void RegisterCustomClassLayout(FName ClassName, FOnGetDetailCustomizationInstance DetailLayoutDelegate);
	void UnregisterCustomClassLayout(FName ClassName);
	/** Rebuilds every open details panel with the customisations registered now. */
	void NotifyCustomizationModuleChanged();

	TSharedRef<IDetailsView> CreateDetailView(const FDetailsViewArgs& DetailsViewArgs);

	/** The factory registered for the class name and its registration order; null when there is none. */
	const FOnGetDetailCustomizationInstance* FindCustomClassLayout(FName ClassName, int32* OutOrder = nullptr) const;
	bool HasCustomClassLayout(FName ClassName) const { return FindCustomClassLayout(ClassName) != nullptr; }

private:
	struct FDetailLayoutCallback
	{
		FOnGetDetailCustomizationInstance DetailLayoutDelegate;
		int32 Order = 0;
	};

	TMap<FName, FDetailLayoutCallback> ClassNameToDetailLayoutNameMap;
	int32 NextOrder = 0;
	TArray<TWeakPtr<SDetailsView>> AllDetailViews;
};
