// Stands in for the engine's IModuleInterface: the object an engine module's library hands to the module manager.
#pragma once

#include "CoreTypes.h"

class IModuleInterface
{
public:
	virtual ~IModuleInterface() {}
	// Called right after the module's library was loaded and the object made.
	virtual void StartupModule() {}
	virtual void PreUnloadCallback() {}
	virtual void PostLoadCallback() {}
	// Called before the module's object is deleted and its library released.
	virtual void ShutdownModule() {}
	virtual bool SupportsDynamicReloading() { return true; }
	// Whether UnloadModulesAtShutdown shuts the module down.
	virtual bool SupportsAutomaticShutdown() { return true; }
	virtual bool IsGameModule() const { return false; }
};
