// Stands in for the engine's FModuleManager: loads <executable folder>/modules/lib<Name>.so modules and starts them.
// In-process registrations come before library files; at shutdown modules stop in reverse order, libraries stay.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogModuleManager, Log, All);

enum class EModuleLoadResult
{
	Success,
	FileNotFound,
	FileIncompatible,
	CouldNotBeLoadedByOS,
	FailedToInitialize
};

enum class EModuleChangeReason
{
	ModuleLoaded,
	ModuleUnloaded,
	PluginDirectoryChanged
};

DECLARE_DELEGATE_RetVal(IModuleInterface*, FInitializeStaticallyLinkedModule);

class CORE_API FModuleManager
{
public:
	static FModuleManager& Get();

	// The started module, or null when it is not loaded.
	IModuleInterface* GetModule(const FName InModuleName);
	bool IsModuleLoaded(const FName InModuleName) const;

	// Loads and starts the module unless it is loaded already; null (with an Error line) when its
	// library is missing, cannot be loaded or has no InitializeModule.
	IModuleInterface* LoadModule(const FName InModuleName);
	IModuleInterface* LoadModuleWithFailureReason(const FName InModuleName, EModuleLoadResult& OutFailureReason);
	// As LoadModule; a module that cannot be loaded is a fatal error.
	IModuleInterface& LoadModuleChecked(const FName InModuleName);

	// Shuts the module down, deletes its object and releases its library (kept at shutdown).
	bool UnloadModule(const FName InModuleName, bool bIsShutdown = false);
	// Calls PreUnloadCallback on every module, then shuts them down in reverse load order.
	void UnloadModulesAtShutdown();

	// Lets LoadModule make the module from the initializer instead of a library file.
	void RegisterStaticallyLinkedModule(const FName InModuleName,
	                                    const FInitializeStaticallyLinkedModule& InInitializerDelegate);

	// The names of the loaded modules in load order.
	void FindModules(TArray<FName>& OutModules) const;
	int32 GetModuleCount() const;

	// The library file a module is loaded from.
	static FString GetModuleFilename(const FName InModuleName);

	template <typename TModuleInterface> static TModuleInterface& GetModuleChecked(const FName ModuleName)
	{
		IModuleInterface* Module = Get().GetModule(ModuleName);
		checkf(Module, TEXT("Tried to get module interface for unloaded module: '%s'"), *ModuleName.ToString());
		return static_cast<TModuleInterface&>(*Module);
	}

	template <typename TModuleInterface> static TModuleInterface* GetModulePtr(const FName ModuleName)
	{
		return static_cast<TModuleInterface*>(Get().GetModule(ModuleName));
	}

	template <typename TModuleInterface> static TModuleInterface& LoadModuleChecked(const FName ModuleName)
	{
		IModuleInterface& Module = Get().LoadModuleChecked(ModuleName);
		return static_cast<TModuleInterface&>(Module);
	}

	template <typename TModuleInterface> static TModuleInterface* LoadModulePtr(const FName ModuleName)
	{
		return static_cast<TModuleInterface*>(Get().LoadModule(ModuleName));
	}

	DECLARE_EVENT_TwoParams(FModuleManager, FModulesChangedEvent, FName, EModuleChangeReason);
	// Raised after a module started (ModuleLoaded) and after one was unloaded (ModuleUnloaded).
	FModulesChangedEvent& OnModulesChanged() { return ModulesChangedEvent; }

	FModuleManager(const FModuleManager&) = delete;
	FModuleManager& operator=(const FModuleManager&) = delete;

private:
	FModuleManager();
	~FModuleManager();

	FModulesChangedEvent ModulesChangedEvent;
	struct FState;
	FState* State;
};

// Registers a module class with the module manager from a static object, for modules built into the program.
template <class ModuleClass> class FStaticallyLinkedModuleRegistrant
{
public:
	explicit FStaticallyLinkedModuleRegistrant(const TCHAR* InModuleName)
	{
		FModuleManager::Get().RegisterStaticallyLinkedModule(
		    FName(InModuleName), FInitializeStaticallyLinkedModule::CreateStatic(&Initialize));
	}

private:
	static IModuleInterface* Initialize() { return new ModuleClass(); }
};

// A module with nothing to start or stop.
class FDefaultModuleImpl : public IModuleInterface
{
};

// The same for a game's primary module.
class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	virtual bool IsGameModule() const override { return true; }
};

// Defines the factory the module manager calls to make a module's object from its library.
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName)                                                                  \
	extern "C" DLLEXPORT IModuleInterface* InitializeModule()                                                          \
	{                                                                                                                  \
		return new ModuleImplClass();                                                                                  \
	}                                                                                                                  \
	extern "C" DLLEXPORT void IMPLEMENT_MODULE_##ModuleName() {}

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName)                                           \
	IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
