/*
 * Builds classes and enums at run time instead of from compiled C++ declarations. The constructor
 * makes the UClass and copies from the super class what instances need; the typed Add functions
 * then each make a property owned by that class and pass it to AddProperty. Finish must come last
 * and only once: it links the final layout and makes the default object. CreateRuntimeEnum stands
 * apart and does its work in a single call.
 */
#include "UObject/RuntimeClassBuilder.h"

#include "ObjectRegistry.h"

FRuntimeClassBuilder::FRuntimeClassBuilder(UObject* Outer, FName ClassName, UClass* SuperClass, UClass* ClassOfClass,
                                           EClassFlags ExtraFlags)
{
	checkf(SuperClass, TEXT("A class built at run time needs a super class"));
	// Without a ClassOfClass the new class is a plain UClass; a custom one must derive from
	// UClass, because the object made below is used as one.
	UClass* Meta = ClassOfClass ? ClassOfClass : UClass::StaticClass();
	checkf(Meta->IsChildOf(UClass::StaticClass()), TEXT("%s is not a class type"), *Meta->GetName());
	Class = NewObject<UClass>(Outer, Meta, ClassName, EObjectFlags(RF_Public | RF_Standalone));
	Class->SetSuperStruct(SuperClass);
	// Only the CLASS_ScriptInherit part of the super's flags passes down. Native and intrinsic are
	// masked out of ExtraFlags, as this class has no compiled C++ type behind it.
	Class->ClassFlags =
	    EClassFlags((SuperClass->ClassFlags & CLASS_ScriptInherit) | (ExtraFlags & ~(CLASS_Native | CLASS_Intrinsic)));
	Class->ClassCastFlags = SuperClass->ClassCastFlags;
	Class->ClassConfigName = SuperClass->ClassConfigName;
	Class->ClassWithin = SuperClass->ClassWithin;
	// There is no C++ constructor for the new class, so its instances are built by the super's.
	Class->ClassConstructor = SuperClass->ClassConstructor;
	Class->ClassAddReferencedObjects = SuperClass->ClassAddReferencedObjects;
	// Size and alignment start from the super's, since an instance begins with the super's part.
	Class->PropertiesSize = SuperClass->GetPropertiesSize();
	Class->MinAlignment = SuperClass->GetMinAlignment();
	// Links the class while it has no properties of its own; Finish links it again once they are
	// there.
	HostLinkStruct(Class);
}

FProperty* FRuntimeClassBuilder::AddProperty(FProperty* Property, EPropertyFlags Flags)
{
	checkf(!bFinished, TEXT("Properties cannot be added to %s after Finish"), *Class->GetName());
	checkf(Property && Property->GetOwnerClass() == Class,
	       TEXT("The property must be made with the class as its owner"));
	// The super class is asked, not Class, where the new property may already be listed and would
	// find itself.
	checkf(!Class->GetSuperClass()->FindPropertyByName(Property->GetFName()),
	       TEXT("%s already has a property named %s"), *Class->GetSuperClass()->GetName(), *Property->GetName());
	// The property's constructor put it first; it goes last, after those added before it.
	if (Class->ChildProperties == Property)
	{
		// Taken off the head before it is appended: with A and B present and C new, the list goes
		// from C, A, B to A, B and then A, B, C.
		Class->ChildProperties = Property->Next;
	}
	Class->AppendProperty(Property);
	Property->SetPropertyFlags(Flags);
	return Property;
}

FBoolProperty* FRuntimeClassBuilder::AddBoolProperty(FName Name, EPropertyFlags Flags)
{
	// AddProperty returns the pointer it was given, so the cast only restores the type just made.
	// The other typed functions rely on this too.
	return (FBoolProperty*)AddProperty(new FBoolProperty(Class, Name, RF_Public), Flags);
}

FByteProperty* FRuntimeClassBuilder::AddByteProperty(FName Name, EPropertyFlags Flags, UEnum* Enum)
{
	FByteProperty* Property = new FByteProperty(Class, Name, RF_Public);
	Property->Enum = Enum;
	return (FByteProperty*)AddProperty(Property, Flags);
}

FIntProperty* FRuntimeClassBuilder::AddIntProperty(FName Name, EPropertyFlags Flags)
{
	return (FIntProperty*)AddProperty(new FIntProperty(Class, Name, RF_Public), Flags);
}

FFloatProperty* FRuntimeClassBuilder::AddFloatProperty(FName Name, EPropertyFlags Flags)
{
	return (FFloatProperty*)AddProperty(new FFloatProperty(Class, Name, RF_Public), Flags);
}

FStrProperty* FRuntimeClassBuilder::AddStrProperty(FName Name, EPropertyFlags Flags)
{
	return (FStrProperty*)AddProperty(new FStrProperty(Class, Name, RF_Public), Flags);
}

FNameProperty* FRuntimeClassBuilder::AddNameProperty(FName Name, EPropertyFlags Flags)
{
	return (FNameProperty*)AddProperty(new FNameProperty(Class, Name, RF_Public), Flags);
}

FStructProperty* FRuntimeClassBuilder::AddStructProperty(FName Name, EPropertyFlags Flags, UScriptStruct* Struct)
{
	checkf(Struct, TEXT("Struct property %s needs a struct"), *Name.ToString());
	return (FStructProperty*)AddProperty(new FStructProperty(Class, Name, RF_Public, Struct), Flags);
}

// A null PropertyClass means UObject, so the property accepts an object of any class.
FObjectProperty* FRuntimeClassBuilder::AddObjectProperty(FName Name, EPropertyFlags Flags, UClass* PropertyClass)
{
	return (FObjectProperty*)AddProperty(
	    new FObjectProperty(Class, Name, RF_Public, PropertyClass ? PropertyClass : UObject::StaticClass()), Flags);
}

UClass* FRuntimeClassBuilder::Finish()
{
	checkf(!bFinished, TEXT("%s is already finished"), *Class->GetName());
	bFinished = true;
	// The order matters: the default object is an instance of the class, so the layout must be
	// final before it is made. For the same reason AddProperty refuses to run once bFinished is
	// set.
	HostLinkStruct(Class);
	Class->GetDefaultObject();
	return Class;
}

UEnum* CreateRuntimeEnum(UObject* Outer, FName EnumName, const TArray<FRuntimeEnumEntry>& Entries)
{
	UEnum* Enum = NewObject<UEnum>(Outer, EnumName, EObjectFlags(RF_Public | RF_Standalone));
	TArray<TPair<FName, int64>> Names;
	const FString Prefix = EnumName.ToString() + TEXT("::");
	for (const FRuntimeEnumEntry& Entry : Entries)
	{
		// Names are stored in full: for an enum EColor, "Red" becomes "EColor::Red", and
		// "EColor::Red" stays as it is. The prefix test minds case, so "ecolor::Red" would get a
		// second prefix.
		Names.Emplace(
		    FName(*(Entry.Name.StartsWith(Prefix, ESearchCase::CaseSensitive) ? Entry.Name : Prefix + Entry.Name)),
		    Entry.Value);
	}
	Enum->SetCppType(EnumName.ToString());
	Enum->SetEnums(Names, UEnum::ECppForm::Namespaced);
	// Names was filled in the order of Entries, so one Index serves both. The entries must be set
	// before metadata can be attached to them by index.
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		if (!Entries[Index].DisplayName.IsEmpty())
		{
			Enum->SetMetaData(TEXT("DisplayName"), *Entries[Index].DisplayName, Index);
		}
		if (!Entries[Index].ToolTip.IsEmpty())
		{
			Enum->SetMetaData(TEXT("ToolTip"), *Entries[Index].ToolTip, Index);
		}
		if (Entries[Index].bHidden)
		{
			Enum->SetMetaData(TEXT("Hidden"), TEXT(""), Index);
		}
	}
	return Enum;
}
