#include "HAL/PlatformProcess.h"

#include "Containers/StringConv.h"
#include "HAL/Event.h"
#include "Logging/LogMacros.h"

#include <chrono>
#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
	thread_local FString GLastDllError;

	struct FExecutablePaths
	{
		FString BaseDir;
		FString Name;
		FString NameNoExtension;

		static const FExecutablePaths& Get()
		{
			static const FExecutablePaths Paths = Make();
			return Paths;
		}

	private:
		static FExecutablePaths Make()
		{
			FExecutablePaths Paths;
			char Buffer[PATH_MAX + 1];
			const ssize_t Len = ::readlink("/proc/self/exe", Buffer, PATH_MAX);
			FString Exe = Len > 0 ? FString(UTF8_TO_TCHAR(std::string(Buffer, static_cast<size_t>(Len)).c_str()))
			                      : FString(TEXT("./"));
			int32 Slash = INDEX_NONE;
			Exe.FindLastChar(u'/', Slash);
			Paths.BaseDir = Exe.Left(Slash + 1);
			Paths.Name = Exe.Mid(Slash + 1);
			int32 Dot = INDEX_NONE;
			Paths.NameNoExtension = Paths.Name.FindLastChar(u'.', Dot) && Dot > 0 ? Paths.Name.Left(Dot) : Paths.Name;
			return Paths;
		}
	};

	struct FEventPool
	{
		std::mutex Mutex;
		std::vector<FEvent*> AutoReset;
		std::vector<FEvent*> ManualReset;

		static FEventPool& Get()
		{
			static FEventPool* Pool = new FEventPool();
			return *Pool;
		}
	};
} // namespace

void FPlatformProcess::Sleep(float Seconds)
{
	if (Seconds <= 0.f)
	{
		std::this_thread::yield();
		return;
	}
	std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

void FPlatformProcess::SleepInfinite()
{
	for (;;)
	{
		::pause();
	}
}

void FPlatformProcess::YieldThread()
{
	std::this_thread::yield();
}

const TCHAR* FPlatformProcess::BaseDir()
{
	return *FExecutablePaths::Get().BaseDir;
}

const TCHAR* FPlatformProcess::ExecutableName(bool bRemoveExtension)
{
	return bRemoveExtension ? *FExecutablePaths::Get().NameNoExtension : *FExecutablePaths::Get().Name;
}

FString FPlatformProcess::GetCurrentWorkingDirectory()
{
	char Buffer[PATH_MAX + 1];
	if (!::getcwd(Buffer, sizeof(Buffer)))
	{
		return FString();
	}
	return FString(UTF8_TO_TCHAR(Buffer));
}

uint32 FPlatformProcess::GetCurrentProcessId()
{
	return static_cast<uint32>(::getpid());
}

void* FPlatformProcess::GetDllHandle(const TCHAR* Filename)
{
	check(Filename);
	::dlerror();
	void* Handle = ::dlopen(TCHAR_TO_UTF8(Filename), RTLD_NOW | RTLD_LOCAL);
	if (!Handle)
	{
		const char* Error = ::dlerror();
		GLastDllError = Error ? FString(UTF8_TO_TCHAR(Error)) : FString();
		UE_LOG(LogLinux, Warning, TEXT("dlopen failed: %s"), *GLastDllError);
		return nullptr;
	}
	GLastDllError.Empty();
	return Handle;
}

void FPlatformProcess::FreeDllHandle(void* DllHandle)
{
	if (DllHandle)
	{
		::dlclose(DllHandle);
	}
}

void* FPlatformProcess::GetDllExport(void* DllHandle, const TCHAR* ProcName)
{
	check(DllHandle);
	check(ProcName);
	void* Symbol = ::dlsym(DllHandle, TCHAR_TO_UTF8(ProcName));
	if (!Symbol)
	{
		return nullptr;
	}
	// dlsym also finds the symbol in the libraries this one depends on; only the library's own export counts.
	struct link_map* HandleMap = nullptr;
	struct link_map* SymbolMap = nullptr;
	Dl_info Info;
	const bool bOwnSymbol = ::dlinfo(DllHandle, RTLD_DI_LINKMAP, &HandleMap) == 0 &&
	                        ::dladdr1(Symbol, &Info, reinterpret_cast<void**>(&SymbolMap), RTLD_DL_LINKMAP) != 0 &&
	                        HandleMap == SymbolMap;
	return bOwnSymbol ? Symbol : nullptr;
}

FString FPlatformProcess::GetLastDllError()
{
	return GLastDllError;
}

FEvent* FPlatformProcess::GetSynchEventFromPool(bool bIsManualReset)
{
	FEventPool& Pool = FEventPool::Get();
	{
		std::lock_guard Lock(Pool.Mutex);
		std::vector<FEvent*>& Free = bIsManualReset ? Pool.ManualReset : Pool.AutoReset;
		if (!Free.empty())
		{
			FEvent* Event = Free.back();
			Free.pop_back();
			return Event;
		}
	}
	return new FEvent(bIsManualReset);
}

void FPlatformProcess::ReturnSynchEventToPool(FEvent* Event)
{
	if (!Event)
	{
		return;
	}
	Event->Reset();
	FEventPool& Pool = FEventPool::Get();
	std::lock_guard Lock(Pool.Mutex);
	(Event->IsManualReset() ? Pool.ManualReset : Pool.AutoReset).push_back(Event);
}

FEvent* FPlatformProcess::CreateSynchEvent(bool bIsManualReset)
{
	return new FEvent(bIsManualReset);
}
