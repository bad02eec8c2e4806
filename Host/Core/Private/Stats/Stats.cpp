/*
 * Collects cycle timings and publishes them once per frame for the groups switched on by the stat
 * command. Every recording updates a lasting record, and also a per-frame sum when its group is
 * enabled. Advancing the frame turns those sums into the published data and starts an empty frame.
 * The registry's state sits behind one mutex that is not recursive, so code holding it must not
 * call another function that takes it.
 */
#include "Stats/Stats.h"
#include "Stats/StatsData.h"

#include "Containers/Map.h"
#include "CoreGlobals.h"
#include "Misc/AssertionMacros.h"
#include "Misc/Parse.h"

#include <mutex>

namespace
{
	/** A cycle stat of an enabled group, within the frame being recorded. */
	struct FFrameStat
	{
		FName StatName;
		FName GroupName;
		FString Description;
		uint64 Cycles = 0;
	};

	// Mutex guards every other member. Records outlive frames, whereas FrameStats is emptied each
	// time the frame advances.
	struct FRegistryState
	{
		std::mutex Mutex;
		TMap<FName, FCycleStatRecord> Records;
		/** The enabled groups, in the order they were enabled. */
		TArray<FName> EnabledGroups;
		/** The frame being recorded: the enabled groups' stats, in the order they first ran. */
		TArray<FFrameStat> FrameStats;
		/** The last published frame; Latest points at it while a group is enabled. */
		FGameThreadStatsData Published;

		static FRegistryState& Get()
		{
			// Allocated once and never deleted, so that a thread still recording during shutdown
			// finds it alive.
			static FRegistryState* State = new FRegistryState();
			return *State;
		}
	};
} // namespace

FCycleStatDescriptor::FCycleStatDescriptor(const TCHAR* InStatName, const TCHAR* InDescription,
                                           const TCHAR* InGroupName)
    : StatName(InStatName), GroupName(InGroupName), Description(InDescription)
{
}

// The first call for a stat fixes the group and description kept in its lasting record; later
// calls only change the numbers.
void FCycleStatRegistry::Record(const FCycleStatDescriptor& Descriptor, uint64 Cycles)
{
	FRegistryState& State = FRegistryState::Get();
	std::lock_guard Lock(State.Mutex);
	FCycleStatRecord* Record = State.Records.Find(Descriptor.StatName);
	if (!Record)
	{
		FCycleStatRecord NewRecord;
		NewRecord.StatName = Descriptor.StatName;
		NewRecord.GroupName = Descriptor.GroupName;
		NewRecord.Description = Descriptor.Description;
		Record = &State.Records.Add(Descriptor.StatName, MoveTemp(NewRecord));
	}
	Record->LastCycles = Cycles;
	Record->TotalCycles += Cycles;
	++Record->CallCount;

	if (!State.EnabledGroups.Contains(Descriptor.GroupName))
	{
		return;
	}
	FFrameStat* FrameStat =
	    State.FrameStats.FindByPredicate([&](const FFrameStat& Stat) { return Stat.StatName == Descriptor.StatName; });
	if (!FrameStat)
	{
		FrameStat = &State.FrameStats.AddDefaulted_GetRef();
		FrameStat->StatName = Descriptor.StatName;
		FrameStat->GroupName = Descriptor.GroupName;
		FrameStat->Description = Descriptor.Description;
	}
	// Calls within a frame add up: two calls of 300 and 500 cycles give 800 here, while LastCycles
	// ends at 500.
	FrameStat->Cycles += Cycles;
}

bool FCycleStatRegistry::Find(const FName& StatName, FCycleStatRecord& OutRecord)
{
	FRegistryState& State = FRegistryState::Get();
	std::lock_guard Lock(State.Mutex);
	const FCycleStatRecord* Record = State.Records.Find(StatName);
	if (!Record)
	{
		return false;
	}
	OutRecord = *Record;
	return true;
}

// Takes no lock itself, because Find does. An unknown stat gives 0, the same as one that last took
// no cycles.
uint64 FCycleStatRegistry::GetLastCycles(const FName& StatName)
{
	FCycleStatRecord Record;
	return Find(StatName, Record) ? Record.LastCycles : 0;
}

TArray<FCycleStatRecord> FCycleStatRegistry::GetAll()
{
	FRegistryState& State = FRegistryState::Get();
	std::lock_guard Lock(State.Mutex);
	TArray<FCycleStatRecord> Result;
	State.Records.GenerateValueArray(Result);
	return Result;
}

// Clears the lasting records only; the enabled groups and the frame being recorded stay as they
// are.
void FCycleStatRegistry::Reset()
{
	FRegistryState& State = FRegistryState::Get();
	std::lock_guard Lock(State.Mutex);
	State.Records.Empty();
}

FThreadIdleStats& FThreadIdleStats::Get()
{
	// Each thread has its own instance, so no lock is needed to reach it.
	thread_local FThreadIdleStats Stats;
	return Stats;
}

FStatNameAndInfo::FStatNameAndInfo(FName InShortName, FName InGroupName, const FString& InDescription,
                                   EStatDataType::Type InType, uint32 InFlags)
    : ShortName(InShortName), GroupName(InGroupName), Description(InDescription), DataType(InType), Flags(InFlags)
{
}

void FComplexStatMessage::SetDuration(uint32 Cycles)
{
	for (int64& Value : Int64Values)
	{
		Value = Cycles;
	}
}

FLatestGameThreadStatsData& FLatestGameThreadStatsData::Get()
{
	static FLatestGameThreadStatsData Instance;
	return Instance;
}

// Builds the new frame aside, then moves it over the published one. Readers following Latest must
// not keep pointers into the data across this call, as its contents are replaced in place.
void FStats::AdvanceFrame(bool bDiscardCallstack)
{
	check(IsInGameThread());
	FRegistryState& State = FRegistryState::Get();
	std::lock_guard Lock(State.Mutex);
	FGameThreadStatsData Frame;
	for (const FName& Group : State.EnabledGroups)
	{
		// A group gets an entry even if none of its stats ran, so ActiveStatGroups, GroupNames and
		// GroupDescriptions match index by index.
		FActiveStatGroupInfo& Info = Frame.ActiveStatGroups.AddDefaulted_GetRef();
		for (const FFrameStat& Stat : State.FrameStats)
		{
			if (Stat.GroupName != Group)
			{
				continue;
			}
			// The registry counts in Cycles64 units; the frame's data is in Cycles units, as the engine's.
			FComplexStatMessage Message(
			    FStatNameAndInfo(Stat.StatName, Stat.GroupName, Stat.Description, EStatDataType::ST_int64,
			                     EStatMetaFlags::IsCycle | EStatMetaFlags::IsPackedCCAndDuration |
			                         EStatMetaFlags::ShouldClearEveryFrame));
			// Converts through seconds: if a Cycles64 unit were 1 ns and a Cycles unit 1 us,
			// 5,000,000 would become 5,000.
			Message.SetDuration(static_cast<uint32>(Stat.Cycles * FPlatformTime::GetSecondsPerCycle64() /
			                                        FPlatformTime::GetSecondsPerCycle()));
			Info.HierAggregate.Add(Message);
			Info.FlatAggregate.Add(Message);
		}
		Frame.GroupNames.Add(Group);
		Frame.GroupDescriptions.Add(Group.ToString());
	}
	State.FrameStats.Empty();
	State.Published = MoveTemp(Frame);
	FLatestGameThreadStatsData::Get().Latest = State.EnabledGroups.Num() > 0 ? &State.Published : nullptr;
}

bool FStats::IsGroupEnabled(FName GroupName)
{
	FRegistryState& State = FRegistryState::Get();
	std::lock_guard Lock(State.Mutex);
	return State.EnabledGroups.Contains(GroupName);
}

// Handles "stat none", which disables every group, and "stat X", which toggles group STATGROUP_X.
// The name is not checked against known groups. Latest changes only at the next AdvanceFrame.
bool DirectStatsCommand(const TCHAR* Cmd, bool bBlockForCompletion)
{
	const TCHAR* Stream = Cmd;
	const FString Command = FParse::Token(Stream, false);
	const FString Group = FParse::Token(Stream, false);
	if (!Command.Equals(TEXT("stat"), ESearchCase::IgnoreCase) || Group.IsEmpty())
	{
		return false;
	}
	FRegistryState& State = FRegistryState::Get();
	std::lock_guard Lock(State.Mutex);
	if (Group.Equals(TEXT("none"), ESearchCase::IgnoreCase))
	{
		State.EnabledGroups.Empty();
		State.FrameStats.Empty();
		return true;
	}
	const FName GroupName(*(FString(TEXT("STATGROUP_")) + Group));
	// Remove doubles as the test: a count of 0 means that the group was off, so it is switched on.
	if (State.EnabledGroups.Remove(GroupName) == 0)
	{
		State.EnabledGroups.Add(GroupName);
	}
	else
	{
		// Drops what the group recorded so far, so that enabling it again within the same frame
		// starts from zero.
		State.FrameStats.RemoveAll([&](const FFrameStat& Stat) { return Stat.GroupName == GroupName; });
	}
	return true;
}
