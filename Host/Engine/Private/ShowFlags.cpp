// The show-flag table: names, groups, display names and the defaults of each initialisation mode.

#include "ShowFlags.h"

namespace
{
	// Turns one list of flags, ShowFlagTable.inl, into a lookup table and two switches by
	// including it under different definitions of SHOWFLAG. A flag's index is both its table row
	// and its SF_ value, which ties the name lookups to the flag members. Defaults, text
	// conversion and comparison walk the indices below SF_FirstCustom and go through GetSingleFlag
	// and SetSingleFlag, the two methods here that touch the members.
	struct FShowFlagInfo
	{
		const TCHAR* Name;
		EShowFlagGroup Group;
		const TCHAR* DisplayName;
		bool bGameDefault;
		bool bEditorDefault;
	};

	const FShowFlagInfo GShowFlagTable[] = {
#define SHOWFLAG(Name, Group, DisplayName, bGame, bEditor)                                                             \
	{TEXT(#Name), Group, TEXT(DisplayName), bGame != 0, bEditor != 0},
#include "ShowFlagTable.inl"
#undef SHOWFLAG
	};

	// Compares counts only; the SF_ values must also follow the order of the list, since a row
	// number is used as the flag index.
	static_assert(UE_ARRAY_COUNT(GShowFlagTable) == FEngineShowFlags::SF_FirstCustom, "one table row per flag");

	int32 FindTableIndex(const FString& Name)
	{
		for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(GShowFlagTable)); ++Index)
		{
			if (Name.Equals(GShowFlagTable[Index].Name, ESearchCase::IgnoreCase))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
} // namespace

void FEngineShowFlags::Init(EShowFlagInitMode InitMode)
{
	for (uint32 Index = 0; Index < uint32(SF_FirstCustom); ++Index)
	{
		const FShowFlagInfo& Info = GShowFlagTable[Index];
		// Modes other than ESFIM_All0 and ESFIM_Editor take the game default.
		const bool bValue = InitMode == ESFIM_All0     ? false
		                    : InitMode == ESFIM_Editor ? Info.bEditorDefault
		                                               : Info.bGameDefault;
		SetSingleFlag(Index, bValue);
	}
}

bool FEngineShowFlags::GetSingleFlag(uint32 Index) const
{
	switch (Index)
	{
// Name is pasted into the constant and also names the member, so a row called Fog would become
// case SF_Fog: return Fog != 0.
#define SHOWFLAG(Name, Group, DisplayName, bGame, bEditor)                                                             \
	case SF_##Name:                                                                                                    \
		return Name != 0;
#include "ShowFlagTable.inl"
#undef SHOWFLAG
	default:
		return false;
	}
}

void FEngineShowFlags::SetSingleFlag(uint32 Index, bool bSet)
{
	switch (Index)
	{
#define SHOWFLAG(Name, Group, DisplayName, bGame, bEditor)                                                             \
	case SF_##Name:                                                                                                    \
		Name = bSet ? 1 : 0;                                                                                           \
		break;
#include "ShowFlagTable.inl"
#undef SHOWFLAG
	default:
		break;
	}
}

// The result is a table row when CommaSeparatedNames is null, otherwise a position in that list.
// Empty entries are dropped before counting, so B in "A,,B" is at 1, not 2.
int32 FEngineShowFlags::FindIndexByName(const TCHAR* Name, const TCHAR* CommaSeparatedNames)
{
	if (!Name)
	{
		return INDEX_NONE;
	}
	if (!CommaSeparatedNames)
	{
		return FindTableIndex(FString(Name));
	}

	TArray<FString> Names;
	FString(CommaSeparatedNames).ParseIntoArray(Names, TEXT(","), true);
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].TrimStartAndEnd().Equals(Name, ESearchCase::IgnoreCase))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

FString FEngineShowFlags::FindNameByIndex(uint32 Index)
{
	// INDEX_NONE converted to uint32 is far above the range, so passing on a failed lookup gives
	// an empty string.
	return Index < uint32(SF_FirstCustom) ? FString(GShowFlagTable[Index].Name) : FString();
}

EShowFlagGroup FEngineShowFlags::FindShowFlagGroup(const TCHAR* Name)
{
	// A null name and an unknown one both end as SFG_Normal, which callers cannot tell from a flag
	// in that group.
	const int32 Index = Name ? FindTableIndex(FString(Name)) : INDEX_NONE;
	return Index == INDEX_NONE ? SFG_Normal : GShowFlagTable[Index].Group;
}

bool FEngineShowFlags::FindShowFlagDisplayName(const FString& Name, FText& OutText)
{
	const int32 Index = FindTableIndex(Name);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	OutText = FText::FromString(FString(GShowFlagTable[Index].DisplayName));
	return true;
}

FString FEngineShowFlags::ToString() const
{
	FString Result;
	for (uint32 Index = 0; Index < uint32(SF_FirstCustom); ++Index)
	{
		if (Index > 0)
		{
			Result += TEXT(",");
		}
		Result += GShowFlagTable[Index].Name;
		Result += GetSingleFlag(Index) ? TEXT("=1") : TEXT("=0");
	}
	return Result;
}

bool FEngineShowFlags::SetFromString(const TCHAR* In)
{
	if (!In)
	{
		return true;
	}
	bool bAllKnown = true;
	TArray<FString> Entries;
	FString(In).ParseIntoArray(Entries, TEXT(","), true);
	// Entries are applied one by one, so known flags are set even when the result is false, flags
	// not mentioned keep their value, and "A=1,A=0" leaves A off.
	for (const FString& Entry : Entries)
	{
		FString Name;
		FString Value;
		if (!Entry.Split(TEXT("="), &Name, &Value))
		{
			bAllKnown = false;
			continue;
		}
		const int32 Index = FindTableIndex(Name.TrimStartAndEnd());
		if (Index == INDEX_NONE)
		{
			bAllKnown = false;
			continue;
		}
		// Only "0" turns a flag off; any other text, even an empty value as in "A=", turns it on.
		SetSingleFlag(uint32(Index), Value.TrimStartAndEnd() != TEXT("0"));
	}
	return bAllKnown;
}

bool FEngineShowFlags::operator==(const FEngineShowFlags& Other) const
{
	for (uint32 Index = 0; Index < uint32(SF_FirstCustom); ++Index)
	{
		if (GetSingleFlag(Index) != Other.GetSingleFlag(Index))
		{
			return false;
		}
	}
	return true;
}
