// Stands in for the property editor's IDetailsView: the details panel widget of a set of objects.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/SCompoundWidget.h"

/** How a details panel is made. */
struct FDetailsViewArgs
{
	bool bUpdatesFromSelection = false;
	bool bLockable = false;
	bool bAllowSearch = true;
	bool bHideSelectionTip = false;
	bool bShowOptions = true;
	bool bAllowMultipleTopLevelObjects = false;
	FName ViewIdentifier;
};

class PROPERTYEDITOR_API IDetailsView : public SCompoundWidget
{
public:
	virtual void SetObjects(const TArray<UObject*>& InObjects, bool bForceRefresh = false,
	                        bool bOverrideLock = false) = 0;
	virtual void SetObjects(const TArray<TWeakObjectPtr<UObject>>& InObjects, bool bForceRefresh = false,
	                        bool bOverrideLock = false) = 0;
	virtual void SetObject(UObject* InObject, bool bForceRefresh = false) = 0;
	virtual const TArray<TWeakObjectPtr<UObject>>& GetSelectedObjects() const = 0;
	virtual void ForceRefresh() = 0;
	virtual bool HasClassDefaultObject() const = 0;
};
