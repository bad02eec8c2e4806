/*
 * Loads a project description by passing it through three stages: file to text, text to JSON
 * object, object to fields. Each stage runs only if the one before succeeded, and a failure leaves
 * its reason in OutFailReason. The project's full directory travels along because relative plugin
 * directories are resolved against it.
 */
#include "Projects/ProjectDescriptor.h"

#include "Misc/Paths.h"
#include "Projects/DescriptorJson.h"

bool FProjectDescriptor::Load(const FString& FileName, FText& OutFailReason)
{
	FString Text;
	return DescriptorJson::LoadText(FileName, Text, OutFailReason) &&
	       Read(Text, FPaths::GetPath(FPaths::ConvertRelativePathToFull(FileName)), OutFailReason);
}

bool FProjectDescriptor::Read(const FString& Text, const FString& PathToProject, FText& OutFailReason)
{
	const TSharedPtr<FJsonObject> Object = DescriptorJson::Parse(Text, OutFailReason);
	return Object.IsValid() && Read(*Object, PathToProject, OutFailReason);
}

bool FProjectDescriptor::Read(const FJsonObject& Object, const FString& PathToProject, FText& OutFailReason)
{
	if (!DescriptorJson::ReadFileVersion(Object, FileVersion, OutFailReason))
	{
		return false;
	}
	Object.TryGetStringField(TEXT("EngineAssociation"), EngineAssociation);
	Object.TryGetStringField(TEXT("Category"), Category);
	Object.TryGetStringField(TEXT("Description"), Description);
	if (!FModuleDescriptor::ReadArray(Object, TEXT("Modules"), Modules, OutFailReason) ||
	    !FPluginReferenceDescriptor::ReadArray(Object, TEXT("Plugins"), Plugins, OutFailReason))
	{
		return false;
	}
	AdditionalPluginDirectories.Reset();
	// Fetched first without a type, so that an absent field is accepted while a present one of the
	// wrong type is an error.
	const TSharedPtr<FJsonValue> Directories = Object.TryGetField(TEXT("AdditionalPluginDirectories"));
	if (Directories.IsValid())
	{
		TArray<FString> Entries;
		if (!Object.TryGetStringArrayField(TEXT("AdditionalPluginDirectories"), Entries))
		{
			OutFailReason =
			    FText::FromString(TEXT("The 'AdditionalPluginDirectories' field is not an array of strings"));
			return false;
		}
		for (FString Entry : Entries)
		{
			FPaths::NormalizeDirectoryName(Entry);
			// With the project in /Work/Game, the entry "../Shared" becomes /Work/Shared. Entries
			// that resolve to the same directory are kept once.
			const FString Directory = FPaths::IsRelative(Entry)
			                              ? FPaths::ConvertRelativePathToFull(PathToProject, Entry)
			                              : FPaths::ConvertRelativePathToFull(Entry);
			AdditionalPluginDirectories.AddUnique(Directory);
		}
	}
	return true;
}
