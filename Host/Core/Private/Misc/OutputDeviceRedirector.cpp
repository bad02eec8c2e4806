#include "Misc/OutputDeviceRedirector.h"

#include "CoreGlobals.h"
#include "HAL/PlatformTLS.h"
#include "HAL/PlatformTime.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
	struct FBufferedLine
	{
		std::u16string Data;
		FName Category;
		ELogVerbosity::Type Verbosity;
		double Time;
	};

	/** A copy of a device list that needs no heap for the usual handful of devices. */
	class FDeviceSnapshot
	{
	public:
		explicit FDeviceSnapshot(const std::vector<FOutputDevice*>& Devices)
		{
			Count = Devices.size();
			if (Count <= InlineCapacity)
			{
				std::copy(Devices.begin(), Devices.end(), Inline);
			}
			else
			{
				Overflow = Devices;
			}
		}

		size_t Num() const { return Count; }
		FOutputDevice* operator[](size_t Index) const
		{
			return Count <= InlineCapacity ? Inline[Index] : Overflow[Index];
		}

	private:
		static constexpr size_t InlineCapacity = 16;
		FOutputDevice* Inline[InlineCapacity];
		std::vector<FOutputDevice*> Overflow;
		size_t Count = 0;
	};
} // namespace

struct FOutputDeviceRedirector::FImpl
{
	/** Guards the device lists and the buffer; never held while a device runs. */
	mutable std::mutex ListMutex;
	/** Held by the master thread while it hands lines to the game-thread devices. */
	std::recursive_mutex BufferedDispatch;
	/** Held while a thread hands a line to the devices usable from any thread. */
	std::recursive_mutex UnbufferedDispatch;

	std::vector<FOutputDevice*> BufferedDevices;
	std::vector<FOutputDevice*> UnbufferedDevices;
	std::vector<FBufferedLine> BufferedLines;
	std::atomic<uint32> MasterThreadID{0};

	bool IsMasterThread() const
	{
		const uint32 Master = MasterThreadID.load();
		return FPlatformTLS::GetCurrentThreadId() == (Master != 0 ? Master : GGameThreadId);
	}

	bool Contains(const std::vector<FOutputDevice*>& Devices, FOutputDevice* Device) const
	{
		std::lock_guard Lock(ListMutex);
		return std::find(Devices.begin(), Devices.end(), Device) != Devices.end();
	}

	/** Hands one line to every device of the list that is still registered when its turn comes. */
	void Dispatch(const std::vector<FOutputDevice*>& Devices, const TCHAR* Data, ELogVerbosity::Type Verbosity,
	              const FName& Category, double Time)
	{
		std::unique_lock Lock(ListMutex);
		const FDeviceSnapshot Snapshot(Devices);
		Lock.unlock();
		for (size_t Index = 0; Index < Snapshot.Num(); ++Index)
		{
			FOutputDevice* Device = Snapshot[Index];
			// Other threads cannot remove a device during a dispatch, but an earlier device of this one may have.
			if (Index > 0 && !Contains(Devices, Device))
			{
				continue;
			}
			Device->Serialize(Data, Verbosity, Category, Time);
		}
	}

	/** Hands the buffered lines to the game-thread devices; BufferedDispatch must be held. */
	void FlushBufferedLocked()
	{
		std::vector<FBufferedLine> Lines;
		{
			std::lock_guard Lock(ListMutex);
			if (BufferedLines.empty())
			{
				return;
			}
			Lines.swap(BufferedLines);
		}
		for (const FBufferedLine& Line : Lines)
		{
			Dispatch(BufferedDevices, Line.Data.c_str(), Line.Verbosity, Line.Category, Line.Time);
		}
	}

	void FlushDevices(const std::vector<FOutputDevice*>& Devices)
	{
		std::unique_lock Lock(ListMutex);
		const std::vector<FOutputDevice*> Snapshot = Devices;
		Lock.unlock();
		for (FOutputDevice* Device : Snapshot)
		{
			if (Contains(Devices, Device))
			{
				Device->Flush();
			}
		}
	}
};

FOutputDeviceRedirector* GLog = FOutputDeviceRedirector::Get();

FOutputDeviceRedirector* FOutputDeviceRedirector::Get()
{
	// Never destroyed, so that devices that outlive static destruction can still remove themselves.
	static FOutputDeviceRedirector* Singleton = new FOutputDeviceRedirector();
	return Singleton;
}

FOutputDeviceRedirector::FOutputDeviceRedirector() : Impl(std::make_unique<FImpl>()) {}

FOutputDeviceRedirector::~FOutputDeviceRedirector() = default;

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* OutputDevice)
{
	if (!OutputDevice)
	{
		return;
	}
	std::lock_guard Lock(Impl->ListMutex);
	std::vector<FOutputDevice*>& Devices =
	    OutputDevice->CanBeUsedOnAnyThread() ? Impl->UnbufferedDevices : Impl->BufferedDevices;
	if (std::find(Devices.begin(), Devices.end(), OutputDevice) == Devices.end())
	{
		Devices.push_back(OutputDevice);
	}
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* OutputDevice)
{
	// Wait until no other thread is handing a line to a device, so that the caller may destroy the device once this
	// returns.
	std::lock_guard BufferedLock(Impl->BufferedDispatch);
	std::lock_guard UnbufferedLock(Impl->UnbufferedDispatch);
	std::lock_guard Lock(Impl->ListMutex);
	std::erase(Impl->BufferedDevices, OutputDevice);
	std::erase(Impl->UnbufferedDevices, OutputDevice);
}

bool FOutputDeviceRedirector::IsRedirectingTo(FOutputDevice* OutputDevice)
{
	std::lock_guard Lock(Impl->ListMutex);
	return std::find(Impl->BufferedDevices.begin(), Impl->BufferedDevices.end(), OutputDevice) !=
	           Impl->BufferedDevices.end() ||
	       std::find(Impl->UnbufferedDevices.begin(), Impl->UnbufferedDevices.end(), OutputDevice) !=
	           Impl->UnbufferedDevices.end();
}

void FOutputDeviceRedirector::FlushThreadedLogs()
{
	if (!Impl->IsMasterThread())
	{
		return;
	}
	std::lock_guard BufferedLock(Impl->BufferedDispatch);
	Impl->FlushBufferedLocked();
}

void FOutputDeviceRedirector::PanicFlushThreadedLogs()
{
	// Another thread may be stuck inside a device; do not wait for it for ever.
	for (int32 Attempt = 0; Attempt < 100; ++Attempt)
	{
		if (Impl->BufferedDispatch.try_lock())
		{
			Impl->FlushBufferedLocked();
			Impl->FlushDevices(Impl->BufferedDevices);
			Impl->BufferedDispatch.unlock();
			break;
		}
		std::this_thread::yield();
	}
	if (Impl->UnbufferedDispatch.try_lock())
	{
		Impl->FlushDevices(Impl->UnbufferedDevices);
		Impl->UnbufferedDispatch.unlock();
	}
}

void FOutputDeviceRedirector::SetCurrentThreadAsMasterThread()
{
	Impl->MasterThreadID.store(FPlatformTLS::GetCurrentThreadId());
}

void FOutputDeviceRedirector::Serialize(const TCHAR* Data, ELogVerbosity::Type Verbosity, const FName& Category,
                                        const double Time)
{
	const double RealTime = Time == -1.0 ? FPlatformTime::Seconds() - GStartTime : Time;
	if (Impl->IsMasterThread())
	{
		std::lock_guard BufferedLock(Impl->BufferedDispatch);
		// Lines from other threads came first.
		Impl->FlushBufferedLocked();
		Impl->Dispatch(Impl->BufferedDevices, Data, Verbosity, Category, RealTime);
	}
	else
	{
		std::lock_guard Lock(Impl->ListMutex);
		if (!Impl->BufferedDevices.empty())
		{
			Impl->BufferedLines.push_back(
			    FBufferedLine{std::u16string(Data ? Data : u""), Category, Verbosity, RealTime});
		}
	}
	std::lock_guard UnbufferedLock(Impl->UnbufferedDispatch);
	Impl->Dispatch(Impl->UnbufferedDevices, Data, Verbosity, Category, RealTime);
}

void FOutputDeviceRedirector::Serialize(const TCHAR* Data, ELogVerbosity::Type Verbosity, const FName& Category)
{
	Serialize(Data, Verbosity, Category, -1.0);
}

void FOutputDeviceRedirector::Flush()
{
	if (Impl->IsMasterThread())
	{
		std::lock_guard BufferedLock(Impl->BufferedDispatch);
		Impl->FlushBufferedLocked();
		Impl->FlushDevices(Impl->BufferedDevices);
	}
	std::lock_guard UnbufferedLock(Impl->UnbufferedDispatch);
	Impl->FlushDevices(Impl->UnbufferedDevices);
}

void FOutputDeviceRedirector::TearDown()
{
	Flush();
	std::vector<FOutputDevice*> Devices;
	{
		std::lock_guard BufferedLock(Impl->BufferedDispatch);
		std::lock_guard UnbufferedLock(Impl->UnbufferedDispatch);
		std::lock_guard Lock(Impl->ListMutex);
		Devices = Impl->BufferedDevices;
		Devices.insert(Devices.end(), Impl->UnbufferedDevices.begin(), Impl->UnbufferedDevices.end());
		Impl->BufferedDevices.clear();
		Impl->UnbufferedDevices.clear();
		Impl->BufferedLines.clear();
	}
	for (FOutputDevice* Device : Devices)
	{
		Device->TearDown();
	}
}

int32 FOutputDeviceRedirector::GetNumBufferedLines() const
{
	std::lock_guard Lock(Impl->ListMutex);
	return static_cast<int32>(Impl->BufferedLines.size());
}
