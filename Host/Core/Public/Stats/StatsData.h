// Stands in for the engine's statistics data on the game thread: the groups enabled with "stat Group"
// (DirectStatsCommand, or the -stat=Group,Group switch of the engine loop), and FLatestGameThreadStatsData, which
// holds, once per frame, one FActiveStatGroupInfo per enabled group with the group's cycle stats that ran in that frame
// (their cycles added up, inclusive). The engine loop publishes a frame's data with FStats::AdvanceFrame just before
// the frame's end-frame event; with no group enabled there is no data (Latest is null). Only cycle stats are recorded,
// so every message is of type ST_int64 with the IsCycle flag.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

struct EStatDataType
{
	enum Type
	{
		Invalid,
		ST_None,
		ST_int64,
		ST_double,
		ST_FName,
		ST_Ptr,
	};
};

struct EStatMetaFlags
{
	enum Type
	{
		Invalid = 0x00,
		DummyAlwaysOne = 0x01,
		IsCycle = 0x04,
		IsMemory = 0x08,
		IsPackedCCAndDuration = 0x10,
		ShouldClearEveryFrame = 0x20,
	};
};

struct EComplexStatField
{
	enum Type
	{
		IncSum,
		ExcSum,
		IncAve,
		ExcAve,
		IncMax,
		ExcMax,
		IncMin,
		ExcMin,
		Numfields,
	};
};

/** A stat's name, value type and flags. */
class CORE_API FStatNameAndInfo
{
public:
	FStatNameAndInfo() = default;
	FStatNameAndInfo(FName InShortName, FName InGroupName, const FString& InDescription, EStatDataType::Type InType,
	                 uint32 InFlags);

	FName GetShortName() const { return ShortName; }
	FName GetGroupName() const { return GroupName; }
	const FString& GetDescription() const { return Description; }
	template <typename TField> typename TField::Type GetField() const;
	bool GetFlag(EStatMetaFlags::Type Flag) const { return (Flags & Flag) != 0; }

private:
	FName ShortName;
	FName GroupName;
	FString Description;
	EStatDataType::Type DataType = EStatDataType::ST_None;
	uint32 Flags = 0;
};

template <> inline EStatDataType::Type FStatNameAndInfo::GetField<EStatDataType>() const
{
	return DataType;
}

/** One stat of a frame, aggregated: for a cycle stat its cycles in FPlatformTime::Cycles units. */
class CORE_API FComplexStatMessage
{
public:
	FStatNameAndInfo NameAndInfo;

	FComplexStatMessage() = default;
	explicit FComplexStatMessage(const FStatNameAndInfo& InNameAndInfo) : NameAndInfo(InNameAndInfo) {}

	FName GetShortName() const { return NameAndInfo.GetShortName(); }
	FString GetDescription() const { return NameAndInfo.GetDescription(); }

	/** The cycles of a cycle stat. */
	uint32 GetValue_Duration(EComplexStatField::Type Index) const { return static_cast<uint32>(Int64Values[Index]); }
	int64 GetValue_int64(EComplexStatField::Type Index) const { return Int64Values[Index]; }
	double GetValue_double(EComplexStatField::Type Index) const { return DoubleValues[Index]; }

	/** Sets every field of a cycle stat of one frame to its cycles. */
	void SetDuration(uint32 Cycles);
	void SetValue_double(EComplexStatField::Type Index, double Value) { DoubleValues[Index] = Value; }
	void SetValue_int64(EComplexStatField::Type Index, int64 Value) { Int64Values[Index] = Value; }

private:
	int64 Int64Values[EComplexStatField::Numfields] = {};
	double DoubleValues[EComplexStatField::Numfields] = {};
};

/** One enabled group's stats of a frame. */
struct FActiveStatGroupInfo
{
	/** The group's stats, in the order they first ran in the frame. */
	TArray<FComplexStatMessage> HierAggregate;
	/** The same stats, flat. */
	TArray<FComplexStatMessage> FlatAggregate;
};

/** The statistics of one frame. */
struct FGameThreadStatsData
{
	TArray<FActiveStatGroupInfo> ActiveStatGroups;
	TArray<FName> GroupNames;
	TArray<FString> GroupDescriptions;
};

/** The latest frame's statistics data, read on the game thread. */
class CORE_API FLatestGameThreadStatsData
{
public:
	static FLatestGameThreadStatsData& Get();

	/** Null while no group is enabled. */
	FGameThreadStatsData* Latest = nullptr;
};

struct CORE_API FStats
{
	/** Game thread: publishes the frame's data of the enabled groups as the latest and starts the next frame. */
	static void AdvanceFrame(bool bDiscardCallstack);
	/** Whether the group (such as STATGROUP_Pivora) is enabled. */
	static bool IsGroupEnabled(FName GroupName);
};

/** Runs a stat console command: "stat Group" toggles the group STATGROUP_Group (names without regard to case), "stat
 * none" disables every group. False for anything else. Game thread. */
CORE_API bool DirectStatsCommand(const TCHAR* Cmd, bool bBlockForCompletion = false);
