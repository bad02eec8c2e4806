/*
 * Reads plugin references from JSON, requiring a non-empty name and a boolean enabled state, and
 * stops at the first one missing with a reason for the caller.
 */
#include "Projects/PluginReferenceDescriptor.h"

#include "Dom/JsonObject.h"
#include "Projects/DescriptorJson.h"

FPluginReferenceDescriptor::FPluginReferenceDescriptor(const FString& InName, bool bInEnabled)
    : Name(InName), bEnabled(bInEnabled)
{
}

bool FPluginReferenceDescriptor::Read(const FJsonObject& Object, FText& OutFailReason)
{
	if (!Object.TryGetStringField(TEXT("Name"), Name) || Name.IsEmpty())
	{
		OutFailReason = FText::FromString(TEXT("Plugin references must have a 'Name' field"));
		return false;
	}
	// The raw value is fetched so that its type can be tested: an absent field and a non-boolean
	// one, such as the string "true", both fail.
	const TSharedPtr<FJsonValue> EnabledValue = Object.TryGetField(TEXT("Enabled"));
	if (!EnabledValue.IsValid() || EnabledValue->Type != EJson::Boolean)
	{
		OutFailReason = FText::FromString(
		    FString::Printf(TEXT("Plugin reference '%s' must have a boolean 'Enabled' field"), *Name));
		return false;
	}
	bEnabled = EnabledValue->AsBool();
	// The result is ignored because this field may be absent.
	Object.TryGetBoolField(TEXT("Optional"), bOptional);
	return true;
}

bool FPluginReferenceDescriptor::ReadArray(const FJsonObject& Object, const TCHAR* Name,
                                           TArray<FPluginReferenceDescriptor>& OutPlugins, FText& OutFailReason)
{
	return DescriptorJson::ReadObjectArray(Object, Name, OutPlugins, OutFailReason);
}
