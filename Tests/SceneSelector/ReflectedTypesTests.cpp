// The reflected types of the scene settings and the cache asset, as the engine sees them: their
// property names, order, flags and categories are part of the project's saved data and of the
// editor's user interface.

#include "PivoraChannelCacheAsset.h"
#include "PivoraSettings.h"

#include "TestSupport/LogCapture.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

using namespace PivoraTest;

namespace
{
	// Required flags must all be set and Excluded flags must all be clear. Flags named in neither
	// are not checked, and an Excluded of 0 excludes nothing.
	struct FExpectedProperty
	{
		const char* Name;
		uint64 Required;
		uint64 Excluded;
		const char* Category;
	};

	// Walks the struct's own properties in declaration order and compares them with the table by
	// position, so a renamed, moved, added or removed property fails. Inherited properties are
	// left out, which keeps the tables independent of the base classes.
	void ExpectProperties(const UStruct* Struct, const std::vector<FExpectedProperty>& Expected)
	{
		size_t Index = 0;
		for (TFieldIterator<FProperty> It(Struct, EFieldIteratorFlags::ExcludeSuper); It; ++It, ++Index)
		{
			// Stops at a property beyond the end of the table before Expected is indexed with it,
			// and names that property in the failure.
			ASSERT_LT(Index, Expected.size()) << ToUtf8(It->GetName());
			const FExpectedProperty& Want = Expected[Index];
			SCOPED_TRACE(Want.Name);
			EXPECT_EQ(ToUtf8(It->GetName()), Want.Name);
			EXPECT_TRUE(It->HasAllPropertyFlags(Want.Required));
			EXPECT_FALSE(It->HasAnyPropertyFlags(Want.Excluded));
			EXPECT_EQ(ToUtf8(It->GetMetaData(TEXT("Category"))), Want.Category);
			// The editor shows these properties without a tooltip of their own.
			EXPECT_FALSE(It->HasMetaData(TEXT("ToolTip"))) << ToUtf8(It->GetMetaData(TEXT("ToolTip")));
		}
		// The loop alone would not notice missing properties; a struct with fewer than the table
		// ends it early with a smaller Index.
		EXPECT_EQ(Index, Expected.size());
	}
} // namespace

TEST(ReflectedTypes, SceneSelectorEnumHasTheSettingsNamesAndTexts)
{
	const UEnum* Enum = StaticEnum<EPivoraSceneSelector>();
	ASSERT_NE(Enum, nullptr);
	struct FEntry
	{
		int64 Value;
		const char* Name;
		const char* DisplayName;
		const char* ToolTip;
	};
	// The values and names are what a saved configuration refers to, so changing either would
	// alter or lose a project's choice. The texts are what the editor shows for it.
	const FEntry Entries[] = {
	    {0, "None", "None", "Pivora will not manage level loading or visibility."},
	    {1, "StreamingLevels", "Streaming levels",
	     "Pivora will manage streaming level visibility, but not level loading."},
	    {2, "Maps", "Maps", "Pivora will load maps, without changing any sub-level visibility settings."},
	};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_EQ(Enum->GetValueByIndex(Index), Entries[Index].Value);
		EXPECT_EQ(ToUtf8(Enum->GetNameStringByIndex(Index)), Entries[Index].Name);
		EXPECT_EQ(ToUtf8(Enum->GetDisplayNameTextByIndex(Index).ToString()), Entries[Index].DisplayName);
		EXPECT_EQ(ToUtf8(Enum->GetMetaData(TEXT("ToolTip"), Index)), Entries[Index].ToolTip);
	}
	// The engine adds a hidden entry one above the highest value, so three entries ending at 2
	// give 3. A further enumerator with a higher value would raise this, which the loop over three
	// indexes cannot notice.
	EXPECT_EQ(Enum->GetMaxEnumValue(), 3);
}

TEST(ReflectedTypes, SettingsAreADefaultConfigClassOfTheEngineConfiguration)
{
	const UClass* Class = UPivoraSettings::StaticClass();
	// The path also names the section in the configuration file, so renaming the class or its
	// module would detach settings that projects have already saved.
	EXPECT_EQ(ToUtf8(Class->GetPathName()), "/Script/Pivora.PivoraSettings");
	EXPECT_EQ(ToUtf8(Class->ClassConfigName.ToString()), "Engine");
	// CLASS_DefaultConfig makes the settings save to the project's default configuration file
	// instead of a user's local one, so they are shared with the project.
	EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Config | CLASS_DefaultConfig));
	EXPECT_EQ(ToUtf8(Class->GetMetaData(TEXT("ToolTip"))), "Implements the settings for the Pivora plugin.");
	ExpectProperties(Class, {{"SceneSelector", CPF_Edit | CPF_Config, 0, "Settings"}});
	// Reads the class default object, which is where the engine loads configured values.
	EXPECT_EQ(GetDefault<UPivoraSettings>()->SceneSelector, EPivoraSceneSelector::None) << "the test project sets none";
}

TEST(ReflectedTypes, CacheAssetAndEntryLayout)
{
	// Blueprints may read such a property but not write it. CPF_BlueprintVisible alone would allow
	// both, so the two blueprint flags are required together.
	const uint64 BlueprintReadOnly = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	// ExposedParams is the exception in this table: it can be seen in the editor, but
	// CPF_BlueprintVisible must be clear, so blueprints cannot reach it.
	ExpectProperties(UPivoraChannelCacheAsset::StaticClass(),
	                 {
	                     {"Level", BlueprintReadOnly, 0, "ChannelCacheAsset"},
	                     {"SubLevels", BlueprintReadOnly, 0, "ChannelCacheAsset"},
	                     {"Channels", BlueprintReadOnly, 0, "ChannelCacheAsset"},
	                     {"ExposedParams", CPF_Edit, CPF_BlueprintVisible, "ChannelCacheAsset"},
	                 });
	EXPECT_EQ(ToUtf8(UPivoraChannelCacheAsset::StaticClass()->GetMetaData(TEXT("ClassGroupNames"))), "Pivora");
	EXPECT_FALSE(UPivoraChannelCacheAsset::StaticClass()->HasMetaData(TEXT("ToolTip")));
	EXPECT_FALSE(FPivoraExposedParameterEntry::StaticStruct()->HasMetaData(TEXT("ToolTip")));

	ExpectProperties(FPivoraExposedParameterEntry::StaticStruct(),
	                 {
	                     {"Group", CPF_Edit, 0, "ExposedParameter"},
	                     {"DisplayName", CPF_Edit, 0, "ExposedParameter"},
	                     {"Key", CPF_Edit, 0, "ExposedParameter"},
	                     {"Min", CPF_Edit, 0, "ExposedParameter"},
	                     {"Max", CPF_Edit, 0, "ExposedParameter"},
	                     {"Step", CPF_Edit, 0, "ExposedParameter"},
	                     {"DefaultValue", CPF_Edit, 0, "ExposedParameter"},
	                     {"Options", CPF_Edit, 0, "ExposedParameter"},
	                     {"DmxOffset", CPF_Edit, 0, "ExposedParameter"},
	                     {"DmxType", CPF_Edit, 0, "ExposedParameter"},
	                 });

	// Created without an initialiser, so the numbers below are zero only if the struct sets them
	// itself; plain numeric members would otherwise hold indeterminate values. The strings and the
	// array start empty through their own constructors.
	const FPivoraExposedParameterEntry Entry;
	EXPECT_TRUE(Entry.Group.IsEmpty() && Entry.DisplayName.IsEmpty() && Entry.Key.IsEmpty());
	EXPECT_EQ(Entry.Min + Entry.Max + Entry.Step + Entry.DefaultValue, 0.0f);
	EXPECT_EQ(Entry.Options.Num(), 0);
	EXPECT_EQ(Entry.DmxOffset, 0);
	EXPECT_EQ(Entry.DmxType, 0u);
}
