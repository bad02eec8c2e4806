// Classes and enums built at run time: layout after the native part, inherited variables, defaults from
// the class default objects, destruction, and reflection like native classes.
#include "ReflectionFixture.h"
#include "TestSupport/EngineText.h"

#include "UObject/Package.h"
#include "UObject/RuntimeClassBuilder.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

namespace
{
	using PivoraTest::ToUtf8;

	// Edit and blueprint-visible flags alone, for variables that may be changed on the class
	// defaults and on placed instances alike.
	constexpr EPropertyFlags Exposed = EPropertyFlags(CPF_Edit | CPF_BlueprintVisible);
	// The added flag closes a variable to editing on placed instances; only Title gets it. It does
	// not block writes through the property object, which is how the test changes Title on an
	// instance further down.
	constexpr EPropertyFlags DefaultsOnly = EPropertyFlags(CPF_Edit | CPF_BlueprintVisible | CPF_DisableEditOnInstance);
} // namespace

// One package holds an enum, a parent class on top of a native one, and a child class on top of
// that. Defaults are written into the class default objects, and the instance made later must show
// them. The parent's defaults are written before the child's default object is asked for, because
// the 3 in Lives reaches the instance through that object.
TEST(RuntimeClasses, VariablesFollowTheNativePartAndInheritDefaults)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Runtime/Arena"));
	TArray<FRuntimeEnumEntry> Entries;
	// The two entries complement each other: this one has a display name and no tooltip, the next
	// a tooltip and no display name, so the fallback to the entry's own name can be checked as
	// well.
	Entries.Add(FRuntimeEnumEntry{TEXT("Forest"), 0, TEXT("Deep forest"), FString(), false});
	Entries.Add(FRuntimeEnumEntry{TEXT("Beach"), 1, FString(), TEXT("Sand"), false});
	UEnum* Places = CreateRuntimeEnum(Package, TEXT("EPlaces"), Entries);

	FRuntimeClassBuilder ParentBuilder(Package, TEXT("Parent_C"), UFixtureObject::StaticClass());
	FIntProperty* Lives = ParentBuilder.AddIntProperty(TEXT("Lives"), Exposed);
	FStrProperty* Title = ParentBuilder.AddStrProperty(TEXT("Title"), DefaultsOnly);
	UClass* Parent = ParentBuilder.Finish();
	Lives->SetPropertyValue_InContainer(Parent->GetDefaultObject(), 3);
	Title->SetPropertyValue_InContainer(Parent->GetDefaultObject(), TEXT("Parent title"));

	FRuntimeClassBuilder ChildBuilder(Package, TEXT("Child_C"), Parent);
	FFloatProperty* Speed2 = ChildBuilder.AddFloatProperty(TEXT("Speed2"), Exposed);
	Speed2->SetMetaData(TEXT("ClampMin"), TEXT("0"));
	FStructProperty* Offset2 = ChildBuilder.AddStructProperty(TEXT("Offset2"), Exposed, TBaseStructure<FVector>::Get());
	FBoolProperty* Show = ChildBuilder.AddBoolProperty(TEXT("Show"), Exposed);
	// The byte property carries the enum, so its stored 1 stands for Beach.
	FByteProperty* Place = ChildBuilder.AddByteProperty(TEXT("Place"), Exposed, Places);
	ChildBuilder.AddStructProperty(TEXT("Turn"), Exposed, TBaseStructure<FRotator>::Get());
	ChildBuilder.AddStructProperty(TEXT("Colour"), Exposed, TBaseStructure<FColor>::Get());
	ChildBuilder.AddStrProperty(TEXT("Label"), Exposed);
	UClass* Child = ChildBuilder.Finish();
	Speed2->SetPropertyValue_InContainer(Child->GetDefaultObject(), 2.5f);
	Place->SetPropertyValue_InContainer(Child->GetDefaultObject(), 1);
	*Offset2->ContainerPtrToValuePtr<FVector>(Child->GetDefaultObject()) = FVector(4.0f, 5.0f, 6.0f);

	// Reflection as for native classes.
	std::vector<std::string> Own;
	// ExcludeSuper leaves out Lives, Title and the native properties. The comparison below also
	// fixes the order, which has to be the order of the Add calls.
	for (TFieldIterator<FProperty> It(Child, EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		Own.push_back(ToUtf8(It->GetName()));
	}
	EXPECT_EQ(Own, (std::vector<std::string>{"Speed2", "Offset2", "Show", "Place", "Turn", "Colour", "Label"}));
	EXPECT_EQ(Child->GetSuperClass(), Parent);
	EXPECT_TRUE(Child->IsChildOf(UFixtureObject::StaticClass()));
	EXPECT_FALSE(Child->HasAnyClassFlags(CLASS_Native));
	// The search for the native class has to pass over both runtime classes, Child_C and Parent_C.
	EXPECT_EQ(Child->GetNativeClass(), UFixtureObject::StaticClass());
	// An inherited variable is found as the very property object the parent's builder returned,
	// not as a copy, so one pointer serves instances of both classes.
	EXPECT_EQ(FindFProperty<FIntProperty>(Child, TEXT("Lives")), Lives);
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Game/Runtime/Arena.Child_C")), Child);
	EXPECT_EQ(ToUtf8(Speed2->GetMetaData(TEXT("ClampMin"))), "0");
	EXPECT_EQ(Place->GetIntPropertyEnum(), Places);

	// Layout: each variable after its super class's storage, aligned, inside the instance size.
	EXPECT_GE(Lives->GetOffset_ForInternal(), (int32)sizeof(UFixtureObject));
	// At least, not exactly, the parent's size: alignment may put padding in front of the child's
	// first variable.
	EXPECT_GE(Speed2->GetOffset_ForInternal(), Parent->GetPropertiesSize());
	// Without ExcludeSuper the walk covers the inherited properties too. A property with alignment
	// 4 at offset 42 would fail the first check, as 42 % 4 is 2.
	for (TFieldIterator<FProperty> It(Child); It; ++It)
	{
		EXPECT_EQ(It->GetOffset_ForInternal() % It->GetMinAlignment(), 0) << ToUtf8(It->GetName());
		EXPECT_LE(It->GetOffset_ForInternal() + It->GetSize(), Child->GetPropertiesSize()) << ToUtf8(It->GetName());
	}

	// The C++ type knows only the native members; variables added at run time can be reached only
	// through their property objects.
	UFixtureObject* Instance = NewObject<UFixtureObject>(Package, Child, TEXT("Arena_C_0"));
	EXPECT_EQ(Instance->GetClass(), Child);
	EXPECT_EQ(Instance->Speed, 1.5f);
	EXPECT_EQ(Lives->GetPropertyValue_InContainer(Instance), 3);
	EXPECT_EQ(ToUtf8(Title->GetPropertyValue_InContainer(Instance)), "Parent title");
	EXPECT_EQ(Speed2->GetPropertyValue_InContainer(Instance), 2.5f);
	EXPECT_EQ(Place->GetPropertyValue_InContainer(Instance), 1);
	EXPECT_EQ(Offset2->ContainerPtrToValuePtr<FVector>(Instance)->Y, 5.0f);
	// Show was never given a default, so it must start out false rather than hold leftover memory.
	EXPECT_FALSE(Show->GetPropertyValue_InContainer(Instance));

	// Writing the instance does not touch the defaults or the native members.
	Show->SetPropertyValue_InContainer(Instance, true);
	// The string has to be the instance's own: if it shared storage with the parent's default
	// object, the check on that object below would read "Changed".
	Title->SetPropertyValue_InContainer(Instance, TEXT("Changed"));
	EXPECT_TRUE(Show->GetPropertyValue_InContainer(Instance));
	EXPECT_FALSE(Show->GetPropertyValue_InContainer(Child->GetDefaultObject()));
	EXPECT_EQ(ToUtf8(Title->GetPropertyValue_InContainer(Parent->GetDefaultObject())), "Parent title");
	EXPECT_EQ(Instance->BaseValue, 7);

	// Two entries went in; the third is the maximum that the builder appends, with the highest
	// value plus one: 1 + 1 = 2.
	EXPECT_EQ(Places->NumEnums(), 3);
	EXPECT_EQ(ToUtf8(Places->GetNameByIndex(0).ToString()), "EPlaces::Forest");
	EXPECT_EQ(ToUtf8(Places->GetNameStringByIndex(2)), "EPlaces_MAX");
	EXPECT_EQ(Places->GetMaxEnumValue(), 2);
	EXPECT_EQ(ToUtf8(Places->GetDisplayNameTextByIndex(0).ToString()), "Deep forest");
	EXPECT_EQ(ToUtf8(Places->GetDisplayNameTextByIndex(1).ToString()), "Beach");
	EXPECT_EQ(ToUtf8(Places->GetToolTipTextByIndex(1).ToString()), "Sand");

	// The package goes with its classes, defaults and instances.
	TWeakObjectPtr<UFixtureObject> WeakInstance(Instance);
	Package->MarkPendingKill();
	// After this collection the raw pointers to the classes, properties and instance must not be
	// used. The checks that follow go through a weak pointer and a lookup by path.
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(WeakInstance.IsValid());
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Game/Runtime/Arena.Child_C")), nullptr);
}
