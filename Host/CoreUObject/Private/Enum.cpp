/*
 * Keeps an enum as an ordered table of names and values and answers lookups by scanning it from
 * the front. Entries of a non-regular enum are expected to carry the enum's name and "::", which
 * the string functions strip off again. Metadata and display text are found through that short
 * name, so they depend on the table being set first.
 */
#include "UObject/Class.h"

#include "DisplayNames.h"

bool UEnum::SetEnums(TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, EEnumFlags InFlags,
                     bool bAddMaxKeyIfMissing)
{
	// The table and CppForm are stored first because the _MAX check below derives its name from
	// both.
	Names = InNames;
	CppForm = InCppForm;
	EnumFlags = InFlags;
	if (bAddMaxKeyIfMissing && !ContainsExistingMax())
	{
		const FName MaxEnumItem(*GenerateFullEnumName(*(GenerateEnumPrefix() + TEXT("_MAX"))));
		// One above the largest value: EColor_Red = 0 and EColor_Blue = 1 gain EColor_MAX = 2.
		const int64 MaxEnumItemValue = GetMaxEnumValue() + 1;
		Names.Emplace(MaxEnumItem, MaxEnumItemValue);
	}
	return true;
}

FString UEnum::GenerateFullEnumName(const TCHAR* InEnumName) const
{
	if (CppForm == ECppForm::Regular)
	{
		return FString(InEnumName);
	}
	return GetName() + TEXT("::") + InEnumName;
}

// Shortens the first name to what it shares with every other name, then cuts at the last
// underscore. MODE_Walk and MODE_Water share MODE_Wa, which gives MODE. Scoped names such as
// EMode::A and EMode::B share no underscore, so the enum's own name is returned.
FString UEnum::GenerateEnumPrefix() const
{
	FString Prefix;
	if (Names.Num() > 0)
	{
		Prefix = Names[0].Key.ToString();
		for (int32 NameIdx = 1; NameIdx < Names.Num(); ++NameIdx)
		{
			const FString EnumName = Names[NameIdx].Key.ToString();
			int32 PrefixIdx = 0;
			while (PrefixIdx < Prefix.Len() && PrefixIdx < EnumName.Len() && Prefix[PrefixIdx] == EnumName[PrefixIdx])
			{
				++PrefixIdx;
			}
			Prefix.LeftInline(PrefixIdx);
		}
		int32 UnderscoreIdx = INDEX_NONE;
		if (Prefix.FindLastChar(TEXT('_'), UnderscoreIdx) && UnderscoreIdx > 0)
		{
			Prefix.LeftInline(UnderscoreIdx);
		}
		else
		{
			// The names do not share a prefix ending in '_': the enum's own name is used.
			Prefix.Empty();
		}
	}
	if (Prefix.Len() == 0)
	{
		Prefix = GetName();
	}
	return Prefix;
}

bool UEnum::ContainsExistingMax() const
{
	// FNAME_Find looks the name up without creating it. If it does not exist yet, no entry can
	// bear it and the scan is skipped.
	const FName MaxName(*GenerateFullEnumName(*(GenerateEnumPrefix() + TEXT("_MAX"))), FNAME_Find);
	if (MaxName.IsNone())
	{
		return false;
	}
	for (const TPair<FName, int64>& Pair : Names)
	{
		if (Pair.Key == MaxName)
		{
			return true;
		}
	}
	return false;
}

FName UEnum::GetNameByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Key : NAME_None;
}

// When several enumerators share a value, the first in the table wins.
FName UEnum::GetNameByValue(int64 InValue) const
{
	for (const TPair<FName, int64>& Pair : Names)
	{
		if (Pair.Value == InValue)
		{
			return Pair.Key;
		}
	}
	return NAME_None;
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Value : INDEX_NONE;
}

int32 UEnum::GetIndexByValue(int64 InValue) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Value == InValue)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int32 UEnum::GetIndexByName(const FName InName) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Key == InName)
		{
			return Index;
		}
	}
	// A short name of a scoped enum, or a full name of a plain one.
	const FString Text = InName.ToString();
	return Text.IsEmpty() ? INDEX_NONE : GetIndexByNameString(Text);
}

int32 UEnum::GetIndexByNameString(const FString& SearchString) const
{
	FString ShortSearch = SearchString;
	int32 Colon = SearchString.Find(TEXT("::"), ESearchCase::CaseSensitive);
	if (Colon != INDEX_NONE)
	{
		// A qualifier must name this enum, so "EMode::Walk" is searched as "Walk" in EMode and
		// refused by an enum of another name.
		if (!SearchString.Left(Colon).Equals(GetName(), ESearchCase::IgnoreCase))
		{
			return INDEX_NONE;
		}
		ShortSearch = SearchString.Mid(Colon + 2);
	}
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (GetNameStringByIndex(Index).Equals(ShortSearch, ESearchCase::IgnoreCase))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

// A miss returns INDEX_NONE, which is -1 and so looks the same as an enumerator whose value is -1;
// IsValidEnumName tells the two apart.
int64 UEnum::GetValueByName(FName InName) const
{
	const int32 Index = GetIndexByName(InName);
	return Index == INDEX_NONE ? INDEX_NONE : Names[Index].Value;
}

int64 UEnum::GetValueByNameString(const FString& SearchString) const
{
	const int32 Index = GetIndexByNameString(SearchString);
	return Index == INDEX_NONE ? INDEX_NONE : Names[Index].Value;
}

FString UEnum::GetNameStringByIndex(int32 InIndex) const
{
	if (!Names.IsValidIndex(InIndex))
	{
		return FString();
	}
	FString Name = Names[InIndex].Key.ToString();
	if (CppForm != ECppForm::Regular)
	{
		const int32 Colon = Name.Find(TEXT("::"), ESearchCase::CaseSensitive);
		if (Colon != INDEX_NONE)
		{
			Name = Name.Mid(Colon + 2);
		}
	}
	return Name;
}

FString UEnum::GetNameStringByValue(int64 InValue) const
{
	return GetNameStringByIndex(GetIndexByValue(InValue));
}

bool UEnum::IsValidEnumValue(int64 InValue) const
{
	return GetIndexByValue(InValue) != INDEX_NONE;
}

bool UEnum::IsValidEnumName(FName InName) const
{
	return GetIndexByName(InName) != INDEX_NONE;
}

int64 UEnum::GetMaxEnumValue() const
{
	if (Names.Num() == 0)
	{
		return 0;
	}
	// Starting from a real value rather than 0 keeps the result right for all-negative enums: -5
	// and -2 give -2.
	int64 MaxValue = Names[0].Value;
	for (const TPair<FName, int64>& Pair : Names)
	{
		MaxValue = Pair.Value > MaxValue ? Pair.Value : MaxValue;
	}
	return MaxValue;
}

// One map holds the metadata of the enum and of its entries. The key ToolTip is stored as it is
// for the enum, and as Walk.ToolTip for the entry Walk.
FString UEnum::MetaDataKey(const TCHAR* Key, int32 NameIndex) const
{
	if (NameIndex == INDEX_NONE)
	{
		return FString(Key);
	}
	return GetNameStringByIndex(NameIndex) + TEXT(".") + Key;
}

bool UEnum::HasMetaData(const TCHAR* Key, int32 NameIndex) const
{
	return MetaDataMap.Find(FName(*MetaDataKey(Key, NameIndex))) != nullptr;
}

FString UEnum::GetMetaData(const TCHAR* Key, int32 NameIndex, bool bAllowRemap) const
{
	const FString* Value = MetaDataMap.Find(FName(*MetaDataKey(Key, NameIndex)));
	return Value ? *Value : FString();
}

void UEnum::SetMetaData(const TCHAR* Key, const TCHAR* InValue, int32 NameIndex)
{
	MetaDataMap.Add(FName(*MetaDataKey(Key, NameIndex)), FString(InValue));
}

void UEnum::RemoveMetaData(const TCHAR* Key, int32 NameIndex)
{
	MetaDataMap.Remove(FName(*MetaDataKey(Key, NameIndex)));
}

FText UEnum::GetDisplayNameTextByIndex(int32 InIndex) const
{
	const FString RawName = GetNameStringByIndex(InIndex);
	if (RawName.IsEmpty())
	{
		return FText::GetEmpty();
	}
	if (HasMetaData(TEXT("DisplayName"), InIndex))
	{
		return FText::FromString(GetMetaData(TEXT("DisplayName"), InIndex));
	}
	return FText::FromString(HostNameToDisplayString(RawName, false));
}

FText UEnum::GetDisplayNameTextByValue(int64 InValue) const
{
	return GetDisplayNameTextByIndex(GetIndexByValue(InValue));
}

FText UEnum::GetToolTipTextByIndex(int32 InIndex) const
{
	return FText::FromString(GetMetaData(TEXT("ToolTip"), InIndex));
}

FString UEnum::GetValueAsString(const TCHAR* EnumPath, int64 EnumValue)
{
	UEnum* Enum = FindObject<UEnum>(nullptr, EnumPath);
	// The stored name is returned with its scope, as in EMode::Walk. An enum that is not found
	// gives an empty string, but an unknown value gives the text of NAME_None, "None".
	return Enum ? Enum->GetNameByValue(EnumValue).ToString() : FString();
}
