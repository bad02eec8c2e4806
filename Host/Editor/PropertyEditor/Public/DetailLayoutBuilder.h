// Stands in for the property editor's IDetailLayoutBuilder: what a details customisation is given to lay out the
// panel of the selected objects: their categories, their property handles and the objects themselves.
#pragma once

#include "CoreMinimal.h"
#include "DetailCategoryBuilder.h"
#include "EditorStyleSet.h"
#include "PropertyHandle.h"
#include "UObject/WeakObjectPtrTemplates.h"

class PROPERTYEDITOR_API IDetailLayoutBuilder
{
public:
	virtual ~IDetailLayoutBuilder() = default;

	/** The category by name, made if the panel has none yet; a non-empty display name and the priority replace
	 * the category's own. */
	virtual IDetailCategoryBuilder& EditCategory(FName CategoryName,
	                                             const FText& NewLocalizedDisplayName = FText::GetEmpty(),
	                                             ECategoryPriority::Type CategoryType = ECategoryPriority::Default) = 0;
	/** The handle of a property of the objects, by name (and the class that declares it); never null, but not
	 * valid when the objects have no such property. */
	virtual TSharedRef<IPropertyHandle> GetProperty(const FName PropertyPath, const UClass* ClassOutermost = nullptr,
	                                                FName InstanceName = NAME_None) = 0;
	virtual void HideProperty(const TSharedPtr<IPropertyHandle> PropertyHandle) = 0;
	virtual void HideProperty(FName PropertyPath, const UClass* ClassOutermost = nullptr,
	                          FName InstanceName = NAME_None) = 0;
	virtual void HideCategory(FName CategoryName) = 0;
	virtual void GetObjectsBeingCustomized(TArray<TWeakObjectPtr<UObject>>& OutObjects) const = 0;
	virtual const TArray<TWeakObjectPtr<UObject>>& GetSelectedObjects() const = 0;
	virtual UClass* GetBaseClass() const = 0;
	/** Rebuilds the panel once the current callback has returned. */
	virtual void ForceRefreshDetails() = 0;

	static FSlateFontInfo GetDetailFont() { return FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")); }
	static FSlateFontInfo GetDetailFontBold() { return FEditorStyle::GetFontStyle(TEXT("PropertyWindow.BoldFont")); }
	static FSlateFontInfo GetDetailFontItalic()
	{
		return FEditorStyle::GetFontStyle(TEXT("PropertyWindow.ItalicFont"));
	}
};
