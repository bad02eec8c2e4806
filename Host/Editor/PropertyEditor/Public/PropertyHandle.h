// Stands in for the property editor's IPropertyHandle: one property of the objects a details panel shows, with
// access to its value in every one of them. A handle for a property the objects do not have is not valid; its
// operations do nothing and answer failure.
#pragma once

#include "CoreMinimal.h"
#include "UObject/UnrealType.h"

namespace FPropertyAccess
{
	enum Result
	{
		/** The objects disagree about the value. */
		MultipleValues,
		Fail,
		Success
	};
}

class PROPERTYEDITOR_API IPropertyHandle : public TSharedFromThis<IPropertyHandle>
{
public:
	virtual ~IPropertyHandle() = default;

	virtual bool IsValidHandle() const = 0;
	virtual FProperty* GetProperty() const = 0;
	virtual FName GetPropertyName() const = 0;
	virtual FText GetPropertyDisplayName() const = 0;

	/** The address of the property's value in each object, in the panel's order (null for an object gone since). */
	virtual FPropertyAccess::Result AccessRawData(TArray<void*>& RawData) = 0;
	virtual FPropertyAccess::Result AccessRawData(TArray<const void*>& RawData) const = 0;
	virtual int32 GetNumPerObjectValues() const = 0;
	virtual int32 GetNumOuterObjects() const = 0;
	virtual void GetOuterObjects(TArray<UObject*>& OuterObjects) const = 0;

	/** The value as text (the engine's text form); MultipleValues when the objects disagree. */
	virtual FPropertyAccess::Result GetValueAsFormattedString(FString& OutValue) const = 0;
	/** Sets the value in every object from its text form, with the pre- and post-change notifications. */
	virtual FPropertyAccess::Result SetValueFromFormattedString(const FString& InValue) = 0;

	/** Tells every object that the property is about to change (PreEditChange). */
	virtual void NotifyPreChange() = 0;
	/** Tells every object that the property changed (PostEditChangeChainProperty and PostEditChangeProperty). */
	virtual void NotifyPostChange(EPropertyChangeType::Type ChangeType = EPropertyChangeType::Unspecified) = 0;
	virtual void NotifyFinishedChangingProperties() = 0;

	/** Keeps the property out of the panel's default rows; a customisation shows it its own way, or not at all. */
	virtual void MarkHiddenByCustomization() = 0;
	virtual bool IsCustomized() const = 0;
};
