// Stands in for the engine's cycle statistics: DECLARE_STATS_GROUP, DECLARE_CYCLE_STAT(_EXTERN), DEFINE_STAT,
// SCOPE_CYCLE_COUNTER and QUICK_SCOPE_CYCLE_COUNTER time their scope with FPlatformTime::Cycles64; FCycleStatRegistry
// keeps, per stat name, the last scope's cycles, the total and the call count, so that a test or a profiler can read
// them. A scope of a stat whose group is enabled ("stat Group", Stats/StatsData.h) also counts into that frame's
// statistics data, in FPlatformTime::Cycles units. FThreadIdleStats counts each thread's idle waits of the frame.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "HAL/PlatformTime.h"
#include "UObject/NameTypes.h"

/** What the registry knows of one cycle stat. */
struct FCycleStatRecord
{
	FName StatName;
	FName GroupName;
	FString Description;
	uint64 LastCycles = 0;
	uint64 TotalCycles = 0;
	uint64 CallCount = 0;
};

/** The descriptor behind a stat id. */
struct CORE_API FCycleStatDescriptor
{
	FCycleStatDescriptor(const TCHAR* InStatName, const TCHAR* InDescription, const TCHAR* InGroupName);

	FName StatName;
	FName GroupName;
	FString Description;
};

class CORE_API FCycleStatRegistry
{
public:
	/** Records one timed scope of a stat. */
	static void Record(const FCycleStatDescriptor& Descriptor, uint64 Cycles);
	/** A copy of the stat's record; false if the stat never ran. */
	static bool Find(const FName& StatName, FCycleStatRecord& OutRecord);
	static uint64 GetLastCycles(const FName& StatName);
	static TArray<FCycleStatRecord> GetAll();
	static void Reset();
};

/** A thread's idle waits (sleeping for the frame rate, waiting for another thread) in FPlatformTime::Cycles units,
 * since the thread last reset them; the engine loop resets the game thread's at the start of every frame. */
struct CORE_API FThreadIdleStats
{
	uint32 Waits = 0;

	/** The calling thread's. */
	static FThreadIdleStats& Get();
	void Reset() { Waits = 0; }

	/** Counts its scope into the calling thread's waits. */
	struct FScopeIdle
	{
		FScopeIdle() : Start(FPlatformTime::Cycles()) {}
		~FScopeIdle() { FThreadIdleStats::Get().Waits += FPlatformTime::Cycles() - Start; }
		FScopeIdle(const FScopeIdle&) = delete;
		FScopeIdle& operator=(const FScopeIdle&) = delete;

	private:
		uint32 Start;
	};
};

/** Identifies a stat; null for no stat. */
struct TStatId
{
	TStatId() = default;
	explicit TStatId(const FCycleStatDescriptor* InDescriptor) : Descriptor(InDescriptor) {}
	bool IsValidStat() const { return Descriptor != nullptr; }
	const FCycleStatDescriptor* GetDescriptor() const { return Descriptor; }
	bool operator==(const TStatId& Other) const { return Descriptor == Other.Descriptor; }

private:
	const FCycleStatDescriptor* Descriptor = nullptr;
};

/** Times the scope it lives in and records it under its stat. */
class FScopeCycleCounter
{
public:
	explicit FScopeCycleCounter(TStatId InStatId, bool bAlways = false)
	    : StatId(InStatId), StartCycles(InStatId.IsValidStat() ? FPlatformTime::Cycles64() : 0)
	{
	}
	~FScopeCycleCounter()
	{
		if (StatId.IsValidStat())
		{
			FCycleStatRegistry::Record(*StatId.GetDescriptor(), FPlatformTime::Cycles64() - StartCycles);
		}
	}
	FScopeCycleCounter(const FScopeCycleCounter&) = delete;
	FScopeCycleCounter& operator=(const FScopeCycleCounter&) = delete;

private:
	TStatId StatId;
	uint64 StartCycles;
};

#define DECLARE_STATS_GROUP(GroupDesc, GroupId, GroupCat)                                                              \
	struct FStatGroup_##GroupId                                                                                        \
	{                                                                                                                  \
		static const TCHAR* GetGroupName() { return TEXT(#GroupId); }                                                  \
		static const TCHAR* GetDescription() { return GroupDesc; }                                                     \
	};
#define DECLARE_STATS_GROUP_VERBOSE(GroupDesc, GroupId, GroupCat) DECLARE_STATS_GROUP(GroupDesc, GroupId, GroupCat)

#define DECLARE_CYCLE_STAT(CounterName, StatId, GroupId)                                                               \
	struct FStat_##StatId                                                                                              \
	{                                                                                                                  \
		static TStatId GetStatId()                                                                                     \
		{                                                                                                              \
			static const FCycleStatDescriptor Descriptor(TEXT(#StatId), CounterName,                                   \
			                                             FStatGroup_##GroupId::GetGroupName());                        \
			return TStatId(&Descriptor);                                                                               \
		}                                                                                                              \
	};

#define DECLARE_CYCLE_STAT_EXTERN(CounterName, StatId, GroupId, APIX)                                                  \
	struct FStat_##StatId                                                                                              \
	{                                                                                                                  \
		static const TCHAR* GetDescription() { return CounterName; }                                                   \
		static const TCHAR* GetGroupName() { return FStatGroup_##GroupId::GetGroupName(); }                            \
		static TStatId GetStatId();                                                                                    \
	};

#define DEFINE_STAT(StatId)                                                                                            \
	TStatId FStat_##StatId::GetStatId()                                                                                \
	{                                                                                                                  \
		static const FCycleStatDescriptor Descriptor(TEXT(#StatId), GetDescription(), GetGroupName());                 \
		return TStatId(&Descriptor);                                                                                   \
	}

#define DECLARE_DWORD_COUNTER_STAT(CounterName, StatId, GroupId) DECLARE_CYCLE_STAT(CounterName, StatId, GroupId)
#define DECLARE_FLOAT_COUNTER_STAT(CounterName, StatId, GroupId) DECLARE_CYCLE_STAT(CounterName, StatId, GroupId)

#define GET_STATID(StatId) (FStat_##StatId::GetStatId())
#define SCOPE_CYCLE_COUNTER(StatId)                                                                                    \
	FScopeCycleCounter PREPROCESSOR_JOIN(CycleCount_##StatId, __LINE__)(GET_STATID(StatId))
#define CONDITIONAL_SCOPE_CYCLE_COUNTER(StatId, bCondition)                                                            \
	FScopeCycleCounter PREPROCESSOR_JOIN(CycleCount_##StatId, __LINE__)((bCondition) ? GET_STATID(StatId) : TStatId())
#define DECLARE_SCOPE_CYCLE_COUNTER(CounterName, StatId, GroupId)                                                      \
	DECLARE_CYCLE_STAT(CounterName, StatId, GroupId)                                                                   \
	SCOPE_CYCLE_COUNTER(StatId)
#define QUICK_SCOPE_CYCLE_COUNTER(StatId) DECLARE_SCOPE_CYCLE_COUNTER(TEXT(#StatId), StatId, STATGROUP_Quick)
#define RETURN_QUICK_DECLARE_CYCLE_STAT(StatId, GroupId)                                                               \
	DECLARE_CYCLE_STAT(TEXT(#StatId), StatId, GroupId)                                                                 \
	return GET_STATID(StatId);
#define SCOPED_NAMED_EVENT(Name, Color)
#define SCOPED_NAMED_EVENT_TEXT(Text, Color)
#define TRACE_CPUPROFILER_EVENT_SCOPE(Name)

DECLARE_STATS_GROUP(TEXT("Quick"), STATGROUP_Quick, STATCAT_Advanced)
DECLARE_STATS_GROUP(TEXT("Tickables"), STATGROUP_Tickables, STATCAT_Advanced)
DECLARE_STATS_GROUP(TEXT("Game"), STATGROUP_Game, STATCAT_Advanced)
DECLARE_STATS_GROUP(TEXT("Engine"), STATGROUP_Engine, STATCAT_Advanced)
DECLARE_STATS_GROUP(TEXT("Threading"), STATGROUP_Threading, STATCAT_Advanced)
