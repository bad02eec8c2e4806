// Stands in for the engine's blueprint compiler output: classes and enums built at run time (level blueprints, their
// variables and the enums they use).
//
// A class built here derives from a native class or from another class built here. Its instances are
// the native part (built by the nearest native class's constructor) followed by the class's own
// variables, each at an offset after its super class's storage. Example:
//
//     FRuntimeClassBuilder Builder(Package, TEXT("Arena_C"), ALevelScriptActor::StaticClass());
//     FFloatProperty* Speed = Builder.AddFloatProperty(TEXT("Speed"), CPF_Edit | CPF_BlueprintVisible);
//     Speed->SetMetaData(TEXT("Category"), TEXT("Scene"));
//     Speed->SetMetaData(TEXT("ClampMin"), TEXT("0"));
//     Builder.AddStructProperty(TEXT("Offset"), CPF_Edit | CPF_BlueprintVisible, TBaseStructure<FVector>::Get());
//     Builder.AddByteProperty(TEXT("Mode"), CPF_Edit | CPF_BlueprintVisible, ModeEnum);
//     UClass* Class = Builder.Finish();
//     Speed->SetPropertyValue_InContainer(Class->GetDefaultObject(), 2.5f);   // the class's default value
//     AActor* Script = NewObject<AActor>(Level, Class, TEXT("Arena_C_0"));    // Speed == 2.5f
//
// Rules:
// - Properties are visited (TFieldIterator, ExcludeSuper) in the order they were added.
// - A property's value in a new instance comes from the class default object; the class default object
//   takes its values from the super class's default object (inherited variables and native members
//   alike), so defaults are set on the class default object after Finish (super classes first).
// - Variable names must be unique within the class and its super classes.
// - The class's name is its object name in Outer (usually the level's package); finding it by path works
//   like any other object. Destroying the class while instances exist is not allowed.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

class COREUOBJECT_API FRuntimeClassBuilder
{
public:
	// ClassOfClass: the class of the new class object (UClass, or a subclass of it such as a blueprint
	// class type); ExtraFlags are added to the flags inherited from the super class.
	FRuntimeClassBuilder(UObject* Outer, FName ClassName, UClass* SuperClass, UClass* ClassOfClass = nullptr,
	                     EClassFlags ExtraFlags = CLASS_CompiledFromBlueprint);

	UClass* GetClass() const { return Class; }

	FBoolProperty* AddBoolProperty(FName Name, EPropertyFlags Flags);
	FByteProperty* AddByteProperty(FName Name, EPropertyFlags Flags, UEnum* Enum = nullptr);
	FIntProperty* AddIntProperty(FName Name, EPropertyFlags Flags);
	FFloatProperty* AddFloatProperty(FName Name, EPropertyFlags Flags);
	FStrProperty* AddStrProperty(FName Name, EPropertyFlags Flags);
	FNameProperty* AddNameProperty(FName Name, EPropertyFlags Flags);
	// FVector, FColor, FLinearColor, FRotator (TBaseStructure<T>::Get()) or any reflected struct.
	FStructProperty* AddStructProperty(FName Name, EPropertyFlags Flags, UScriptStruct* Struct);
	FObjectProperty* AddObjectProperty(FName Name, EPropertyFlags Flags, UClass* PropertyClass);
	// Any property made with the run-time constructor (Owner = GetClass()), appended after the others.
	FProperty* AddProperty(FProperty* Property, EPropertyFlags Flags);

	// Lays out the class and makes its class default object. The builder must not be used afterwards.
	UClass* Finish();

private:
	UClass* Class = nullptr;
	bool bFinished = false;
};

// One enumerator of an enum built at run time.
struct FRuntimeEnumEntry
{
	// Short name ("Forest"); the enum stores "<EnumName>::Forest".
	FString Name;
	int64 Value = 0;
	// Optional DisplayName and ToolTip metadata; bHidden sets the Hidden metadata.
	FString DisplayName;
	FString ToolTip;
	bool bHidden = false;
};

// Builds an enum in Outer with the entries in the given order, plus the "<EnumName>_MAX" entry (value
// highest + 1) unless one is given.
COREUOBJECT_API UEnum* CreateRuntimeEnum(UObject* Outer, FName EnumName, const TArray<FRuntimeEnumEntry>& Entries);
