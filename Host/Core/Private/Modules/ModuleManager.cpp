/*
 * Loads modules by name, keeps one record for each loaded module, and starts and shuts them down.
 * A load tries a registered static initializer first and then a shared library whose
 * InitializeModule function makes the module object. The records and initializers live in one
 * state object behind a recursive mutex, while StartupModule, ShutdownModule and the change event
 * are called after the method has given up its own lock. Static initializers must be registered
 * before the first load that depends on them.
 */
#include "Modules/ModuleManager.h"

#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"

#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <vector>

DEFINE_LOG_CATEGORY(LogModuleManager);

namespace
{
	// The exported symbol is cast to this type unchecked, so a library's InitializeModule has to
	// take no arguments and return a module pointer, which the manager then owns.
	typedef IModuleInterface* (*FInitializeModuleFunction)();
} // namespace

struct FModuleManager::FState
{
	struct FModule
	{
		// Unique among the records, since a load returns the existing record's module before it
		// would add another.
		FName Name;
		std::unique_ptr<IModuleInterface> Module;
		// Stays null for a module made by a static initializer, which leaves nothing to close on
		// unload.
		void* Library = nullptr;
		int32 LoadOrder = 0;
	};

	struct FStaticModule
	{
		FName Name;
		FInitializeStaticallyLinkedModule Initializer;
	};

	// Callers hold Mutex. The result points at the heap record, not into the vector, so it
	// survives growth of the list but not removal of that record.
	FModule* Find(const FName InName)
	{
		for (const std::unique_ptr<FModule>& Module : Modules)
		{
			if (Module->Name == InName)
			{
				return Module.get();
			}
		}
		return nullptr;
	}

	// Recursive because initializers run while a load holds it, and they may call back into the
	// manager on the same thread.
	mutable std::recursive_mutex Mutex;
	// New records are appended, so the vector's order is the order of loading, and shutdown walks
	// it backwards.
	std::vector<std::unique_ptr<FModule>> Modules;
	std::vector<FStaticModule> StaticModules;
	int32 NextLoadOrder = 1;
};

FModuleManager& FModuleManager::Get()
{
	static FModuleManager Instance;
	return Instance;
}

FModuleManager::FModuleManager() : State(new FState()) {}

FModuleManager::~FModuleManager()
{
	// Modules still loaded at process exit are left as they are (not deleted): the process is ending and
	// their libraries' destructors may already have run.
}

// A module named Foo maps to modules/libFoo.so under the base directory.
FString FModuleManager::GetModuleFilename(const FName InModuleName)
{
	return FString(FPlatformProcess::BaseDir()) / TEXT("modules") /
	       FString::Printf(TEXT("lib%s.so"), *InModuleName.ToString());
}

// The lock covers only the lookup. The returned pointer is not owned by the caller and dangles
// once the module is unloaded.
IModuleInterface* FModuleManager::GetModule(const FName InModuleName)
{
	std::lock_guard<std::recursive_mutex> Lock(State->Mutex);
	FState::FModule* Module = State->Find(InModuleName);
	return Module ? Module->Module.get() : nullptr;
}

bool FModuleManager::IsModuleLoaded(const FName InModuleName) const
{
	std::lock_guard<std::recursive_mutex> Lock(State->Mutex);
	const FState::FModule* Module = State->Find(InModuleName);
	return Module && Module->Module;
}

IModuleInterface* FModuleManager::LoadModule(const FName InModuleName)
{
	EModuleLoadResult FailureReason;
	return LoadModuleWithFailureReason(InModuleName, FailureReason);
}

IModuleInterface* FModuleManager::LoadModuleWithFailureReason(const FName InModuleName,
                                                              EModuleLoadResult& OutFailureReason)
{
	// A unique_lock, unlike a lock_guard, can be released early, which is needed before
	// StartupModule.
	std::unique_lock<std::recursive_mutex> Lock(State->Mutex);
	OutFailureReason = EModuleLoadResult::Success;
	if (FState::FModule* Existing = State->Find(InModuleName))
	{
		// A second load returns the same object with Success and does not start it or broadcast
		// again.
		return Existing->Module.get();
	}

	IModuleInterface* NewModule = nullptr;
	void* Library = nullptr;
	for (const FState::FStaticModule& Static : State->StaticModules)
	{
		// An entry whose initializer is unbound is passed over, and the load goes on to the
		// library file.
		if (Static.Name == InModuleName && Static.Initializer.IsBound())
		{
			NewModule = Static.Initializer.Execute();
			if (!NewModule)
			{
				UE_LOG(LogModuleManager, Error, TEXT("Module '%s' could not be made by its initializer."),
				       *InModuleName.ToString());
				// A bound initializer that returns null ends the load; the library file is not
				// tried as a fallback.
				OutFailureReason = EModuleLoadResult::FailedToInitialize;
				return nullptr;
			}
			break;
		}
	}

	if (!NewModule)
	{
		const FString Filename = GetModuleFilename(InModuleName);
		if (!FPaths::FileExists(Filename))
		{
			UE_LOG(LogModuleManager, Error, TEXT("Unable to load module '%s' because the file '%s' was not found."),
			       *InModuleName.ToString(), *Filename);
			OutFailureReason = EModuleLoadResult::FileNotFound;
			return nullptr;
		}
		// Clears any earlier error text, so that the message read after dlopen belongs to dlopen.
		dlerror();
		// RTLD_NOW makes unresolved functions fail here rather than at their first call, and
		// RTLD_LOCAL keeps this library's symbols out of the lookup of libraries loaded later.
		Library = dlopen(TCHAR_TO_UTF8(*Filename), RTLD_NOW | RTLD_LOCAL);
		if (!Library)
		{
			const char* Reason = dlerror();
			UE_LOG(LogModuleManager, Error,
			       TEXT("Unable to load module '%s' because the file '%s' could not be loaded by the OS: %s"),
			       *InModuleName.ToString(), *Filename, UTF8_TO_TCHAR(Reason ? Reason : ""));
			OutFailureReason = EModuleLoadResult::CouldNotBeLoadedByOS;
			return nullptr;
		}
		void* Symbol = FPlatformProcess::GetDllExport(Library, TEXT("InitializeModule"));
		if (!Symbol)
		{
			UE_LOG(LogModuleManager, Error,
			       TEXT("Unable to load module '%s' because the file '%s' has no InitializeModule function."),
			       *InModuleName.ToString(), *Filename);
			dlclose(Library);
			OutFailureReason = EModuleLoadResult::FailedToInitialize;
			return nullptr;
		}
		NewModule = reinterpret_cast<FInitializeModuleFunction>(Symbol)();
		if (!NewModule)
		{
			UE_LOG(LogModuleManager, Error,
			       TEXT("Unable to load module '%s' because its InitializeModule function returned no module."),
			       *InModuleName.ToString());
			dlclose(Library);
			OutFailureReason = EModuleLoadResult::FailedToInitialize;
			return nullptr;
		}
	}

	auto Record = std::make_unique<FState::FModule>();
	Record->Name = InModuleName;
	Record->Module.reset(NewModule);
	Record->Library = Library;
	Record->LoadOrder = State->NextLoadOrder++;
	// The record is listed before StartupModule runs, so modules that load each other while
	// starting find the existing record instead of recursing without end.
	State->Modules.push_back(std::move(Record));
	Lock.unlock();

	UE_LOG(LogModuleManager, Verbose, TEXT("Starting module '%s'"), *InModuleName.ToString());
	NewModule->StartupModule();
	ModulesChangedEvent.Broadcast(InModuleName, EModuleChangeReason::ModuleLoaded);
	return NewModule;
}

IModuleInterface& FModuleManager::LoadModuleChecked(const FName InModuleName)
{
	IModuleInterface* Module = LoadModule(InModuleName);
	// For callers that cannot go on without the module: a null result stops at this check, with
	// the cause already logged by the load.
	checkf(Module, TEXT("Module '%s' could not be loaded."), *InModuleName.ToString());
	return *Module;
}

// Works in three steps: find under the lock, shut down outside it, then lock again to take the
// record out. Returns false when the module is not loaded or another call removed it in between.
bool FModuleManager::UnloadModule(const FName InModuleName, bool bIsShutdown)
{
	IModuleInterface* Module = nullptr;
	{
		std::lock_guard<std::recursive_mutex> Lock(State->Mutex);
		FState::FModule* Record = State->Find(InModuleName);
		Module = Record ? Record->Module.get() : nullptr;
	}
	if (!Module)
	{
		return false;
	}
	// The module still counts as loaded while it shuts down, as in the engine.
	Module->ShutdownModule();
	std::unique_ptr<FState::FModule> Removed;
	{
		std::lock_guard<std::recursive_mutex> Lock(State->Mutex);
		for (auto It = State->Modules.begin(); It != State->Modules.end(); ++It)
		{
			// Compares the object, not the name, because the list may have changed while
			// ShutdownModule ran without the lock.
			if ((*It)->Module.get() == Module)
			{
				Removed = std::move(*It);
				State->Modules.erase(It);
				break;
			}
		}
	}
	if (!Removed)
	{
		return false;
	}
	// The module must be destroyed before dlclose, since its destructor's code lies in that
	// library. At process shutdown the library stays mapped, so code pointers still held elsewhere
	// remain valid.
	Removed->Module.reset();
	if (Removed->Library && !bIsShutdown)
	{
		dlclose(Removed->Library);
	}
	ModulesChangedEvent.Broadcast(InModuleName, EModuleChangeReason::ModuleUnloaded);
	return true;
}

// Notifies every collected module before the first one is shut down, so a PreUnloadCallback can
// still reach the others. Both passes run newest first, which lets a module shut down before those
// loaded ahead of it.
void FModuleManager::UnloadModulesAtShutdown()
{
	std::vector<std::pair<FName, IModuleInterface*>> ToShutDown;
	{
		std::lock_guard<std::recursive_mutex> Lock(State->Mutex);
		for (auto It = State->Modules.rbegin(); It != State->Modules.rend(); ++It)
		{
			// A module that declines automatic shutdown gets neither call and stays loaded.
			if ((*It)->Module->SupportsAutomaticShutdown())
			{
				ToShutDown.emplace_back((*It)->Name, (*It)->Module.get());
			}
		}
	}
	for (const std::pair<FName, IModuleInterface*>& Entry : ToShutDown)
	{
		Entry.second->PreUnloadCallback();
	}
	for (const std::pair<FName, IModuleInterface*>& Entry : ToShutDown)
	{
		// Looks the module up again by name, so one already unloaded by another's shutdown just
		// yields false.
		UnloadModule(Entry.first, true);
	}
}

void FModuleManager::RegisterStaticallyLinkedModule(const FName InModuleName,
                                                    const FInitializeStaticallyLinkedModule& InInitializerDelegate)
{
	std::lock_guard<std::recursive_mutex> Lock(State->Mutex);
	for (FState::FStaticModule& Static : State->StaticModules)
	{
		if (Static.Name == InModuleName)
		{
			// Registering a name again replaces its initializer for later loads; a module already
			// loaded is untouched.
			Static.Initializer = InInitializerDelegate;
			return;
		}
	}
	State->StaticModules.push_back(FState::FStaticModule{InModuleName, InInitializerDelegate});
}

void FModuleManager::FindModules(TArray<FName>& OutModules) const
{
	std::lock_guard<std::recursive_mutex> Lock(State->Mutex);
	// Earlier contents of the array are discarded, and names come out in load order.
	OutModules.Reset();
	for (const std::unique_ptr<FState::FModule>& Module : State->Modules)
	{
		OutModules.Add(Module->Name);
	}
}

int32 FModuleManager::GetModuleCount() const
{
	std::lock_guard<std::recursive_mutex> Lock(State->Mutex);
	return static_cast<int32>(State->Modules.size());
}
