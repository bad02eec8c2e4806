/*
 * Keeps up to eight callbacks for each kind of log line and hands lines to them. The lock guards
 * only the slot table, while callbacks run on a copy with the lock released.
 */
#include "ServerLog.h"

#include <mutex>
#include <type_traits>

namespace VantrixServer
{
	namespace
	{
		constexpr int MaxCallbacks = 8;

		struct FCallbackSlots
		{
			PvLogCallback Slots[MaxCallbacks];
		};

		// Plain static storage: nothing here runs at unload.
		std::mutex GCallbackLock;
		// Indexed by the value of ELogKind, so a new kind needs a larger array.
		FCallbackSlots GCallbacks[3];
		static_assert(std::is_trivially_destructible_v<std::mutex>);
		static_assert(std::is_trivially_destructible_v<FCallbackSlots>);

		FCallbackSlots& SlotsOf(ELogKind Kind)
		{
			return GCallbacks[static_cast<int>(Kind)];
		}
	} // namespace

	void LogCallbacks::Register(ELogKind Kind, PvLogCallback Callback)
	{
		if (!Callback)
		{
			return;
		}
		std::lock_guard<std::mutex> Lock(GCallbackLock);
		FCallbackSlots& Slots = SlotsOf(Kind);
		// Searches all slots before taking a free one, because Unregister leaves gaps: a callback
		// in slot 2 must be found even when slot 1 is empty.
		for (PvLogCallback Existing : Slots.Slots)
		{
			if (Existing == Callback)
			{
				return;
			}
		}
		for (PvLogCallback& Slot : Slots.Slots)
		{
			if (!Slot)
			{
				Slot = Callback;
				return;
			}
		}
	}

	void LogCallbacks::Unregister(ELogKind Kind, PvLogCallback Callback)
	{
		std::lock_guard<std::mutex> Lock(GCallbackLock);
		for (PvLogCallback& Slot : SlotsOf(Kind).Slots)
		{
			if (Slot == Callback)
			{
				Slot = nullptr;
			}
		}
	}

	void LogCallbacks::Deliver(ELogKind Kind, const std::string& Line)
	{
		FCallbackSlots Copy;
		{
			std::lock_guard<std::mutex> Lock(GCallbackLock);
			// Calling from a copy lets a callback register or unregister without deadlocking on
			// this non-recursive mutex.
			Copy = SlotsOf(Kind);
		}
		for (PvLogCallback Callback : Copy.Slots)
		{
			if (Callback)
			{
				Callback(Line.c_str());
			}
		}
	}

	void FLogBatch::Flush()
	{
		std::vector<std::pair<ELogKind, std::string>> Pending;
		// Lines added to this batch by a callback land in the emptied vector and wait for the next
		// Flush.
		Pending.swap(Lines);
		for (const auto& Entry : Pending)
		{
			LogCallbacks::Deliver(Entry.first, Entry.second);
		}
	}
} // namespace VantrixServer
