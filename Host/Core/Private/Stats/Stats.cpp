#include "Stats/Stats.h"

#include "Containers/Map.h"

#include <mutex>

namespace
{
	struct FRegistryState
	{
		std::mutex Mutex;
		TMap<FName, FCycleStatRecord> Records;

		static FRegistryState& Get()
		{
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

void FCycleStatRegistry::Reset()
{
	FRegistryState& State = FRegistryState::Get();
	std::lock_guard Lock(State.Mutex);
	State.Records.Empty();
}
