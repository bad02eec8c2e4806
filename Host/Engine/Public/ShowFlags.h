// Stands in for the engine's show flags: one bit per kind of thing a view draws, with the engine's flag names, groups
// and display names. Flags are kept as named bit-field members (ShowFlags.Fog) generated from ShowFlagTable.inl; custom
// flags are not supported.
#pragma once

#include "CoreMinimal.h"

/** How a new set of show flags starts. */
enum EShowFlagInitMode
{
	/** The flags a game view starts with. */
	ESFIM_Game,
	/** The flags an editor view starts with. */
	ESFIM_Editor,
	/** Every flag off. */
	ESFIM_All0
};

/** Menu group of a show flag; the numbers are the engine's. */
enum EShowFlagGroup
{
	SFG_Normal,
	SFG_Advanced,
	SFG_PostProcess,
	SFG_CollisionModes,
	SFG_Developer,
	SFG_Visualize,
	SFG_LightTypes,
	SFG_LightingComponents,
	SFG_LightingFeatures,
	SFG_Hidden,
	SFG_Transient,
	SFG_Custom,
	SFG_Max
};

/** The show flags of a view family. Names compare without regard to case. */
struct ENGINE_API FEngineShowFlags
{
	/** Flag indices, in table order. */
	enum EShowFlag
	{
#define SHOWFLAG(Name, Group, DisplayName, bGame, bEditor) SF_##Name,
#include "ShowFlagTable.inl"
#undef SHOWFLAG
		SF_FirstCustom
	};

#define SHOWFLAG(Name, Group, DisplayName, bGame, bEditor) uint32 Name : 1;
#include "ShowFlagTable.inl"
#undef SHOWFLAG

#define SHOWFLAG(Name, Group, DisplayName, bGame, bEditor)                                                             \
	void Set##Name(bool bVisible)                                                                                      \
	{                                                                                                                  \
		Name = bVisible ? 1 : 0;                                                                                       \
	}
#include "ShowFlagTable.inl"
#undef SHOWFLAG

	explicit FEngineShowFlags(EShowFlagInitMode InitMode)
	{
		Init(InitMode);
	}

	/** Resets every flag to the defaults of the given mode. */
	void Init(EShowFlagInitMode InitMode);

	/** The flag at Index; false for an index outside the table. */
	bool GetSingleFlag(uint32 Index) const;

	/** Sets the flag at Index; an index outside the table is ignored. */
	void SetSingleFlag(uint32 Index, bool bSet);

	/** Index of the flag named Name (letter case ignored), or INDEX_NONE. With CommaSeparatedNames, the position of
	 * Name in that list instead. */
	static int32 FindIndexByName(const TCHAR* Name, const TCHAR* CommaSeparatedNames = nullptr);

	/** Engine name of the flag at Index, empty outside the table. */
	static FString FindNameByIndex(uint32 Index);

	/** Menu group of the flag named Name; SFG_Normal for an unknown name. */
	static EShowFlagGroup FindShowFlagGroup(const TCHAR* Name);

	/** Display name of the flag named Name; false when the name is unknown. */
	static bool FindShowFlagDisplayName(const FString& Name, FText& OutText);

	/** Number of flags in the table. */
	static uint32 GetNumFlags()
	{
		return SF_FirstCustom;
	}

	/** Calls Functor(Index, Name) for every flag in index order until it returns false. */
	template <class TFunctor> static void IterateAllFlags(TFunctor Functor)
	{
		for (uint32 Index = 0; Index < uint32(SF_FirstCustom); ++Index)
		{
			if (!Functor(Index, FindNameByIndex(Index)))
			{
				return;
			}
		}
	}

	/** "Name=0/1" for every flag, comma separated, in index order. */
	FString ToString() const;

	/** Applies "Name=0/1,Name=0/1"; returns false when a name is unknown (the known ones are still applied). */
	bool SetFromString(const TCHAR* In);

	bool operator==(const FEngineShowFlags& Other) const;
	bool operator!=(const FEngineShowFlags& Other) const
	{
		return !(*this == Other);
	}
};
