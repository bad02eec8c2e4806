/*
 * Gives reflected fields their runtime class test, their place in the ownership chain and their
 * metadata. An owner is either an object or another field, so paths and owner lookups climb
 * through nested fields until they meet an object. The metadata map is created by the first write,
 * and reads treat a missing map like a missing key.
 */
#include "UObject/Field.h"

#include "DisplayNames.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

// A leading F is dropped, so "FField" is named "Field". The first character is read
// unconditionally, so the name must not be null.
FFieldClass::FFieldClass(const TCHAR* InCPPName, FFieldClass* InSuperClass)
    : Name(InCPPName[0] == TEXT('F') ? InCPPName + 1 : InCPPName), SuperClass(InSuperClass)
{
}

bool FFieldClass::IsChildOf(const FFieldClass* InClass) const
{
	for (const FFieldClass* Class = this; Class; Class = Class->SuperClass)
	{
		if (Class == InClass)
		{
			return true;
		}
	}
	return false;
}

FName FFieldVariant::GetFName() const
{
	if (Object)
	{
		return Object->GetFName();
	}
	return Field ? Field->GetFName() : NAME_None;
}

FString FFieldVariant::GetName() const
{
	return GetFName().ToString();
}

FFieldClass* FField::StaticClass()
{
	static FFieldClass Class(TEXT("FField"), nullptr);
	return &Class;
}

FField::FField(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
    : ClassPrivate(InClass), Owner(InOwner), NamePrivate(InName), FlagsPrivate(InObjectFlags)
{
}

FField::~FField()
{
	delete MetaDataMap;
}

// The separator shows the kind of owner: a field Inner owned by a field List of the object
// /Script/Game.Thing has the path /Script/Game.Thing:List.Inner.
FString FField::GetPathName(const UObject* StopOuter) const
{
	FString Result;
	if (Owner.IsUObject())
	{
		Result = Owner.ToUObject()->GetPathName(StopOuter) + TEXT(":");
	}
	else if (Owner.ToField())
	{
		Result = Owner.ToField()->GetPathName(StopOuter) + TEXT(".");
	}
	return Result + GetName();
}

FString FField::GetFullName() const
{
	return GetClass()->GetName() + TEXT(" ") + GetPathName();
}

UObject* FField::GetOwnerUObject() const
{
	FFieldVariant Current = Owner;
	while (Current.IsValid() && !Current.IsUObject())
	{
		Current = Current.ToField()->GetOwnerVariant();
	}
	return Current.ToUObject();
}

UStruct* FField::GetOwnerStruct() const
{
	UObject* Object = GetOwnerUObject();
	return (Object && Object->IsA(UStruct::StaticClass())) ? (UStruct*)Object : nullptr;
}

UClass* FField::GetOwnerClass() const
{
	UObject* Object = GetOwnerUObject();
	return (Object && Object->IsA(UClass::StaticClass())) ? (UClass*)Object : nullptr;
}

const FString* FField::FindMetaData(const FName& Key) const
{
	return (MetaDataMap && !Key.IsNone()) ? MetaDataMap->Find(Key) : nullptr;
}

const FString& FField::GetMetaData(const TCHAR* Key) const
{
	// FNAME_Find keeps a query from adding names; an unknown key becomes None, which FindMetaData
	// treats as absent.
	return GetMetaData(FName(Key, FNAME_Find));
}

const FString& FField::GetMetaData(const FName& Key) const
{
	// The result is a reference, so the empty fallback has to outlive the call.
	static const FString Empty;
	const FString* Value = FindMetaData(Key);
	return Value ? *Value : Empty;
}

void FField::SetMetaData(const FName& Key, FString&& InValue)
{
	if (!MetaDataMap)
	{
		MetaDataMap = new TMap<FName, FString>();
	}
	MetaDataMap->Add(Key, MoveTemp(InValue));
}

void FField::RemoveMetaData(const TCHAR* Key)
{
	if (MetaDataMap)
	{
		MetaDataMap->Remove(FName(Key));
	}
}

bool FField::GetBoolMetaData(const TCHAR* Key) const
{
	return GetMetaData(Key).Equals(TEXT("true"), ESearchCase::IgnoreCase);
}

int32 FField::GetIntMetaData(const TCHAR* Key) const
{
	int32 Value = 0;
	HostReflection::ImportNumber(*GetMetaData(Key), Value);
	return Value;
}

float FField::GetFloatMetaData(const TCHAR* Key) const
{
	float Value = 0.0f;
	HostReflection::ImportNumber(*GetMetaData(Key), Value);
	return Value;
}

void FField::AppendMetaData(const TMap<FName, FString>& MetaDataMapToAppend)
{
	for (const auto& Pair : MetaDataMapToAppend)
	{
		// A key that is already present gets the new value.
		SetMetaData(Pair.Key, Pair.Value);
	}
}

FText FField::GetDisplayNameText() const
{
	if (const FString* DisplayName = FindMetaData(TEXT("DisplayName")))
	{
		return FText::FromString(*DisplayName);
	}
	// Only a bool property loses the b in front of a capital, so bHidden is shown as "Hidden" for
	// a bool and keeps the letter for other types.
	return FText::FromString(HostNameToDisplayString(GetName(), IsA(FBoolProperty::StaticClass())));
}

FText FField::GetToolTipText(bool bShortTooltip) const
{
	// Without a ShortTooltip entry the full ToolTip is used.
	if (bShortTooltip)
	{
		if (const FString* Short = FindMetaData(TEXT("ShortTooltip")))
		{
			return FText::FromString(*Short);
		}
	}
	const FString* ToolTip = FindMetaData(TEXT("ToolTip"));
	return ToolTip ? FText::FromString(*ToolTip) : FText::GetEmpty();
}

void FField::AddCppProperty(FProperty* Property)
{
	checkf(false, TEXT("%s cannot hold inner properties"), *GetFullName());
}
