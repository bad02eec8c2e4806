// Types of a library loaded at run time register when it is loaded; loading it again after an unload
// replaces them, and the earlier ones are retired instead of being used with code that is gone.
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{
	const TCHAR* const ProbeClassPath = TEXT("/Script/CoreUObjectReloadProbe.ReloadProbe");

	// Reads the value by reflection, since the probe's types are known here only by path. Class
	// must have an int property named Value, because the lookup result is used without a check.
	int32 DefaultValue(UClass* Class)
	{
		return FindFProperty<FIntProperty>(Class, TEXT("Value"))
		    ->GetPropertyValue_InContainer(Class->GetDefaultObject());
	}
} // namespace

TEST(ModuleRegistration, LoadedLibrariesRegisterAndReloadsReplaceTheirTypes)
{
	EXPECT_EQ(FindObject<UClass>(nullptr, ProbeClassPath), nullptr);
	void* Library = dlopen(UOBJECT_RELOAD_PROBE, RTLD_NOW | RTLD_LOCAL);
	ASSERT_NE(Library, nullptr) << dlerror();
	UClass* First = FindObject<UClass>(nullptr, ProbeClassPath);
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(DefaultValue(First), 5);
	UEnum* FirstEnum = FindObject<UEnum>(nullptr, TEXT("/Script/CoreUObjectReloadProbe.EReloadProbeKind"));
	ASSERT_NE(FirstEnum, nullptr);
	UObject* Instance = NewObject<UObject>(GetTransientPackage(), First);
	// The instance has to go before the unload, because its virtual functions live in the library.
	DestroyObjectImmediately(Instance);
	ASSERT_EQ(dlclose(Library), 0);
	// RTLD_NOLOAD returns a handle only if the library is still resident, so null proves the
	// unload. Otherwise the next dlopen would return the resident copy and register nothing new.
	ASSERT_EQ(dlopen(UOBJECT_RELOAD_PROBE, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the probe library stayed loaded";

	Library = dlopen(UOBJECT_RELOAD_PROBE, RTLD_NOW | RTLD_LOCAL);
	ASSERT_NE(Library, nullptr) << dlerror();
	UClass* Second = FindObject<UClass>(nullptr, ProbeClassPath);
	ASSERT_NE(Second, nullptr);
	// First can still be read after the reload: it is retired with a flag, not freed, and the path
	// now finds Second.
	EXPECT_NE(Second, First);
	EXPECT_TRUE(First->HasAnyClassFlags(CLASS_NewerVersionExists));
	EXPECT_FALSE(Second->HasAnyClassFlags(CLASS_NewerVersionExists));
	EXPECT_EQ(DefaultValue(Second), 5);
	UObject* Again = NewObject<UObject>(GetTransientPackage(), Second);
	EXPECT_EQ(Again->GetClass(), Second);
	const FStructProperty* Entry = CastField<FStructProperty>(FindFProperty<FProperty>(Second, TEXT("Entry")));
	ASSERT_NE(Entry, nullptr);
	// Reads the start of the struct as an FString, so the string must stay the struct's first
	// member.
	EXPECT_EQ(*Entry->ContainerPtrToValuePtr<FString>(Again), FString(TEXT("entry")));
	EXPECT_NE(FindObject<UEnum>(nullptr, TEXT("/Script/CoreUObjectReloadProbe.EReloadProbeKind")), FirstEnum);
	DestroyObjectImmediately(Again);
	dlclose(Library);
}
