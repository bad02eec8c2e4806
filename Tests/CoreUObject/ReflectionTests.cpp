// Reflection of the annotated fixture header: property order, flags, metadata, bit-field bools,
// enums, struct identity and class relations.
#include "ReflectionFixture.h"
#include "TestSupport/EngineText.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	using PivoraTest::ToUtf8;

	// Collects the names in the order the iterator visits them. Comparing the whole vector then
	// catches a missing, extra or moved property, not just an absent one.
	std::vector<std::string> PropertyNames(const UStruct* Struct, EFieldIteratorFlags::SuperClassFlags Super)
	{
		std::vector<std::string> Names;
		for (TFieldIterator<FProperty> It(Struct, Super); It; ++It)
		{
			Names.push_back(ToUtf8(It->GetName()));
		}
		return Names;
	}
} // namespace

TEST(Reflection, OwnPropertiesInDeclarationOrderThenSuper)
{
	const std::vector<std::string> Own = {"Speed", "Mode",      "bFirstFlag", "bSecondFlag", "bNative", "ByteMode",
	                                      "Count", "Offset",    "Tint",       "Entries",     "Names",   "Level",
	                                      "Other", "WeakOther", "SoftOther",  "Tag"};
	EXPECT_EQ(PropertyNames(UFixtureObject::StaticClass(), EFieldIteratorFlags::ExcludeSuper), Own);
	// With the super class included, the 16 own properties still come first and the inherited
	// BaseValue is the 17th.
	std::vector<std::string> All = Own;
	All.push_back("BaseValue");
	EXPECT_EQ(PropertyNames(UFixtureObject::StaticClass(), EFieldIteratorFlags::IncludeSuper), All);
	EXPECT_EQ(PropertyNames(FFixtureEntry::StaticStruct(), EFieldIteratorFlags::ExcludeSuper),
	          (std::vector<std::string>{"Key", "Min", "Options"}));
}

TEST(Reflection, SpecifiersGiveTheEngineFlagValues)
{
	struct FCase
	{
		const TCHAR* Name;
		uint64 Set;
		uint64 Clear;
	};
	// Set lists bits that must all be present and Clear lists bits that must all be absent; bits
	// in neither are not checked. For Speed, 0x1 and 0x4 have to be on while 0x10 and 0x10000 are
	// off. The values are written as numbers, so a changed flag constant can't shift the
	// expectation along with the result.
	const FCase Cases[] = {
	    {TEXT("Speed"), 0x1 | 0x4, 0x10 | 0x10000}, {TEXT("Mode"), 0x1 | 0x4 | 0x10 | 0x10000, 0x800},
	    {TEXT("bFirstFlag"), 0x1 | 0x20000, 0x4},   {TEXT("bSecondFlag"), 0x1 | 0x4 | 0x800 | 0x200000000ull, 0x10000},
	    {TEXT("bNative"), 0x2000, 0x1 | 0x4},
	};
	for (const FCase& Case : Cases)
	{
		const FProperty* Property = FindFProperty<FProperty>(UFixtureObject::StaticClass(), Case.Name);
		ASSERT_NE(Property, nullptr) << ToUtf8(Case.Name);
		// The two calls differ on purpose: HasAll requires each bit of Set, while HasAny returns
		// true as soon as one bit of Clear is found.
		EXPECT_TRUE(Property->HasAllPropertyFlags(Case.Set)) << ToUtf8(Case.Name);
		EXPECT_FALSE(Property->HasAnyPropertyFlags(Case.Clear)) << ToUtf8(Case.Name);
	}
	// Ties the named constants to fixed numbers, three of which the table above uses as literals.
	EXPECT_EQ((uint64)CPF_Edit, 0x1ull);
	EXPECT_EQ((uint64)CPF_BlueprintVisible, 0x4ull);
	EXPECT_EQ((uint64)CPF_DisableEditOnInstance, 0x10000ull);
	EXPECT_EQ((uint64)CPF_Config, 0x4000ull);
	EXPECT_EQ((uint64)CPF_Deprecated, 0x20000000ull);
}

TEST(Reflection, MetadataAndToolTipsFromComments)
{
	const FProperty* Speed = FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("Speed"));
	EXPECT_EQ(ToUtf8(Speed->GetMetaData(TEXT("Category"))), "Params");
	EXPECT_EQ(ToUtf8(Speed->GetMetaData(TEXT("ClampMin"))), "0");
	EXPECT_EQ(ToUtf8(Speed->GetMetaData(TEXT("ClampMax"))), "10");
	EXPECT_EQ(ToUtf8(Speed->GetMetaData(TEXT("ToolTip"))), "How fast it goes.");
	// A missing key reads as an empty string, so only HasMetaData can tell it apart from a key
	// with an empty value.
	EXPECT_FALSE(Speed->HasMetaData(TEXT("DisplayName")));
	EXPECT_EQ(ToUtf8(Speed->GetMetaData(TEXT("DisplayName"))), "");
	// The text shown for a bool drops the leading b and splits the rest at the capitals, so
	// bFirstFlag gives "First Flag".
	EXPECT_EQ(ToUtf8(FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("bFirstFlag"))
	                     ->GetDisplayNameText()
	                     .ToString()),
	          "First Flag");

	EXPECT_EQ(ToUtf8(UFixtureBase::StaticClass()->GetMetaData(TEXT("ToolTip"))), "The base of the fixture classes.");
	EXPECT_EQ(ToUtf8(UFixtureObject::StaticClass()->GetMetaData(TEXT("ClassGroupNames"))), "Pivora");
	// Only the presence of this key is checked, not its value.
	EXPECT_TRUE(UFixtureObject::StaticClass()->HasMetaData(TEXT("BlueprintSpawnableComponent")));
	EXPECT_EQ(ToUtf8(UFixtureObject::StaticClass()->GetMetaData(TEXT("IsBlueprintBase"))), "true");
}

TEST(Reflection, BitFieldBoolsReadAndWriteTheirOwnBit)
{
	UFixtureObject* Object = NewObject<UFixtureObject>();
	// The two flags start with opposite values, so a property that reads its neighbour's bit gives
	// the wrong answer.
	Object->bFirstFlag = 0;
	Object->bSecondFlag = 1;
	const FBoolProperty* First =
	    CastField<FBoolProperty>(FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("bFirstFlag")));
	const FBoolProperty* Second =
	    CastField<FBoolProperty>(FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("bSecondFlag")));
	const FBoolProperty* Native =
	    CastField<FBoolProperty>(FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("bNative")));
	ASSERT_TRUE(First && Second && Native);
	EXPECT_FALSE(First->IsNativeBool());
	EXPECT_TRUE(Native->IsNativeBool());
	// Different masks are what keep the two bit-fields apart.
	EXPECT_NE(First->GetFieldMask(), Second->GetFieldMask());

	EXPECT_FALSE(First->GetPropertyValue_InContainer(Object));
	EXPECT_TRUE(Second->GetPropertyValue_InContainer(Object));
	// Both flags are flipped through their properties, first one on and then the other off. If the
	// second write replaced more than its own bit, bFirstFlag would fall back to 0 and the next
	// check would fail.
	First->SetPropertyValue_InContainer(Object, true);
	Second->SetPropertyValue_InContainer(Object, false);
	EXPECT_EQ(Object->bFirstFlag, 1);
	EXPECT_EQ(Object->bSecondFlag, 0);
	Native->SetPropertyValue_InContainer(Object, true);
	EXPECT_TRUE(Object->bNative);
	// Checked once more after the write to bNative, which must not touch the bit-fields either.
	EXPECT_EQ(Object->bFirstFlag, 1);
}

TEST(Reflection, EnumNamesDisplayNamesAndMaximum)
{
	UEnum* Enum = StaticEnum<EFixtureMode>();
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(ToUtf8(Enum->GetPathName()), "/Script/CoreUObjectTests.EFixtureMode");
	// Three modes are declared with the values 0 to 2, and the fourth entry is the added
	// EFixtureMode_MAX with the value 3. Code that walks the entries by index therefore has to
	// expect this extra one at the end.
	ASSERT_EQ(Enum->NumEnums(), 4);
	EXPECT_EQ(ToUtf8(Enum->GetNameByIndex(1).ToString()), "EFixtureMode::StreamingLevels");
	EXPECT_EQ(ToUtf8(Enum->GetNameByIndex(3).ToString()), "EFixtureMode::EFixtureMode_MAX");
	// GetNameStringByIndex gives the short name, while GetNameByIndex above includes the enum name
	// and the colons.
	EXPECT_EQ(ToUtf8(Enum->GetNameStringByIndex(2)), "Maps");
	EXPECT_EQ(Enum->GetMaxEnumValue(), 3);
	EXPECT_EQ(ToUtf8(Enum->GetDisplayNameTextByIndex(0).ToString()), "None");
	EXPECT_EQ(ToUtf8(Enum->GetDisplayNameTextByIndex(1).ToString()), "Streaming levels");
	EXPECT_EQ(ToUtf8(Enum->GetDisplayNameTextByIndex(2).ToString()), "Maps");
	EXPECT_EQ(ToUtf8(Enum->GetToolTipTextByIndex(0).ToString()), "Nothing is managed.");
	EXPECT_EQ(ToUtf8(Enum->GetToolTipTextByIndex(1).ToString()), "Levels are shown and hidden.");
	// Both the short and the qualified spelling are accepted. An unknown name gives INDEX_NONE,
	// which is -1, so for an enum with negative values the result alone would not be clear.
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("Maps")), 2);
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("EFixtureMode::Maps")), 2);
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("Forest")), INDEX_NONE);
	EXPECT_EQ(Enum->GetIndexByValue(2), 2);
	EXPECT_EQ(ToUtf8(Enum->GetNameByValue(1).ToString()), "EFixtureMode::StreamingLevels");
	EXPECT_EQ(ToUtf8(Enum->GetMetaData(TEXT("ToolTip"))), "How the fixture picks scenes.");

	UEnum* Wide = StaticEnum<EFixtureWide>();
	EXPECT_EQ(Wide->GetMaxEnumValue(), 41);
	// Index and value are separate things: the entry at index 0 has the value -5, so negative
	// values have to survive being stored.
	EXPECT_EQ(Wide->GetValueByIndex(0), -5);
	// Metadata can belong to a single entry, chosen by the index; entry 1 is hidden and entry 0 is
	// not.
	EXPECT_TRUE(Wide->HasMetaData(TEXT("Hidden"), 1));
	EXPECT_FALSE(Wide->HasMetaData(TEXT("Hidden"), 0));

	// Mode and ByteMode use the same enum but are reflected differently. Mode is an enum property
	// that wraps a numeric byte property, while ByteMode is itself a byte property that refers to
	// the enum. Code that handles enum values has to check for both.
	const FEnumProperty* Mode =
	    CastField<FEnumProperty>(FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("Mode")));
	ASSERT_NE(Mode, nullptr);
	EXPECT_EQ(Mode->GetEnum(), Enum);
	EXPECT_NE(CastField<FByteProperty>(Mode->GetUnderlyingProperty()), nullptr);
	EXPECT_EQ(Mode->ElementSize, (int32)sizeof(EFixtureMode));
	// The expected offset is measured on the real default object, as the distance in bytes from
	// its start to the member, so it follows any change of layout.
	EXPECT_EQ(Mode->GetOffset_ForInternal(),
	          (int32)((const uint8*)&GetDefault<UFixtureObject>()->Mode - (const uint8*)GetDefault<UFixtureObject>()));
	const FByteProperty* ByteMode =
	    CastField<FByteProperty>(FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("ByteMode")));
	ASSERT_NE(ByteMode, nullptr);
	EXPECT_EQ(ByteMode->GetIntPropertyEnum(), Enum);
	// A plain number property has no enum and returns null here, so callers have to test for that.
	EXPECT_EQ(CastField<FNumericProperty>(FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("Count")))
	              ->GetIntPropertyEnum(),
	          nullptr);
}

TEST(Reflection, StructPropertiesKnowTheCoreStructs)
{
	const FStructProperty* Offset =
	    CastField<FStructProperty>(FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("Offset")));
	const FStructProperty* Tint =
	    CastField<FStructProperty>(FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("Tint")));
	ASSERT_TRUE(Offset && Tint);
	// These compare pointers: the property has to refer to the one shared description of the
	// struct, not to an equal copy.
	EXPECT_EQ(Offset->Struct, TBaseStructure<FVector>::Get());
	EXPECT_EQ(Tint->Struct, TBaseStructure<FColor>::Get());
	EXPECT_NE(Tint->Struct, TBaseStructure<FLinearColor>::Get());
	EXPECT_EQ(ToUtf8(TBaseStructure<FRotator>::Get()->GetPathName()), "/Script/CoreUObject.Rotator");
	EXPECT_EQ(Offset->ElementSize, (int32)sizeof(FVector));

	UFixtureObject* Object = NewObject<UFixtureObject>();
	// Getting the address of the actual member shows that the stored offset is right without
	// depending on the value.
	const FVector* Value = Offset->ContainerPtrToValuePtr<FVector>(Object);
	EXPECT_EQ(Value, &Object->Offset);
	const FColor* Color = Tint->ContainerPtrToValuePtr<FColor>(Object);
	// 20 is the default that a new object gets, the same value the package test expects when a
	// file leaves G out.
	EXPECT_EQ(Color->G, 20);

	const FArrayProperty* Entries =
	    CastField<FArrayProperty>(FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("Entries")));
	ASSERT_NE(Entries, nullptr);
	// The array property describes its elements through Inner, so the element struct is reached in
	// two steps.
	const FStructProperty* Inner = CastField<FStructProperty>(Entries->Inner);
	ASSERT_NE(Inner, nullptr);
	EXPECT_EQ(Inner->Struct, FFixtureEntry::StaticStruct());
	EXPECT_NE(CastField<FSetProperty>(FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("Names"))), nullptr);
	// A soft path and a soft pointer are different kinds of property: Level is a struct property
	// holding FSoftObjectPath, while SoftOther is a soft object property that also records the
	// class it may point to.
	EXPECT_EQ(
	    CastField<FStructProperty>(FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("Level")))->Struct,
	    TBaseStructure<FSoftObjectPath>::Get());
	EXPECT_EQ(CastField<FSoftObjectProperty>(FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("SoftOther")))
	              ->PropertyClass,
	          UFixtureBase::StaticClass());
	EXPECT_NE(
	    CastField<FWeakObjectProperty>(FindFProperty<FProperty>(UFixtureObject::StaticClass(), TEXT("WeakOther"))),
	    nullptr);
}

TEST(Reflection, ClassesFunctionsAndPackages)
{
	UClass* Class = UFixtureObject::StaticClass();
	// The reflected name leaves out the U prefix of the C++ class, and paths and lookups use this
	// shorter form.
	EXPECT_EQ(ToUtf8(Class->GetName()), "FixtureObject");
	EXPECT_EQ(ToUtf8(Class->GetPathName()), "/Script/CoreUObjectTests.FixtureObject");
	EXPECT_EQ(Class->GetSuperClass(), UFixtureBase::StaticClass());
	// The relation covers indirect parents but runs one way only: the derived class is a child of
	// its base, not the reverse.
	EXPECT_TRUE(Class->IsChildOf(UObject::StaticClass()));
	EXPECT_FALSE(UFixtureBase::StaticClass()->IsChildOf(Class));
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Native));
	EXPECT_EQ(Class->GetClass(), UClass::StaticClass());
	// The chain of classes ends here, since UClass is its own class; a loop that follows GetClass
	// has to stop at this point.
	EXPECT_EQ(UClass::StaticClass()->GetClass(), UClass::StaticClass());
	// With no outer the full path is needed, while ANY_PACKAGE finds the class by its short name.
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/CoreUObjectTests.FixtureObject")), Class);
	EXPECT_EQ(FindObject<UClass>(ANY_PACKAGE, TEXT("FixtureObject")), Class);
	EXPECT_NE(FindPackage(nullptr, TEXT("/Script/CoreUObjectTests")), nullptr);

	UFunction* Refresh = Class->FindFunctionByName(TEXT("Refresh"));
	ASSERT_NE(Refresh, nullptr);
	// Refresh is callable but must not be marked pure, whereas GetBase has to carry both the pure
	// and the const flag.
	EXPECT_TRUE(Refresh->HasAllFunctionFlags(EFunctionFlags(FUNC_BlueprintCallable | FUNC_Native | FUNC_Public)));
	EXPECT_FALSE(Refresh->HasAnyFunctionFlags(FUNC_BlueprintPure));
	EXPECT_TRUE(Class->FindFunctionByName(TEXT("GetBase"))
	                ->HasAllFunctionFlags(EFunctionFlags(FUNC_BlueprintPure | FUNC_Const)));
	EXPECT_EQ(ToUtf8(Refresh->GetMetaData(TEXT("Category"))), "Fixture");

	UFixtureSettings* Settings = GetMutableDefault<UFixtureSettings>();
	// GetMutableDefault returns the class default object itself and not a new instance, as the
	// flag and the "Default__" prefix show. A change made through this pointer would be seen by
	// whatever reads the defaults later.
	EXPECT_TRUE(Settings->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_EQ(ToUtf8(Settings->GetName()), "Default__FixtureSettings");
	EXPECT_TRUE(UFixtureSettings::StaticClass()->HasAllClassFlags(EClassFlags(CLASS_Config | CLASS_DefaultConfig)));
	EXPECT_EQ(ToUtf8(UFixtureSettings::StaticClass()->ClassConfigName.ToString()), "Engine");
	// The default can be read without creating an object of the class.
	EXPECT_EQ(GetDefault<UFixtureObject>()->Speed, 1.5f);
}
