// Stands in for nDisplay's module interface "DisplayCluster": the entry point to its render and cluster managers.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"

class IDisplayClusterRenderManager;
class IDisplayClusterClusterManager;

/** The nDisplay module. Its managers exist from module startup until module shutdown. */
class IDisplayCluster : public IModuleInterface
{
public:
	static constexpr const TCHAR* ModuleName = TEXT("DisplayCluster");

	virtual ~IDisplayCluster() = default;

	/** The module, loading it when needed. */
	static inline IDisplayCluster& Get()
	{
		return FModuleManager::LoadModuleChecked<IDisplayCluster>(IDisplayCluster::ModuleName);
	}

	/** True while the module is loaded. */
	static inline bool IsAvailable() { return FModuleManager::Get().IsModuleLoaded(IDisplayCluster::ModuleName); }

	/** True between module startup and module shutdown. */
	virtual bool IsModuleInitialized() const = 0;
	virtual IDisplayClusterRenderManager* GetRenderMgr() const = 0;
	virtual IDisplayClusterClusterManager* GetClusterMgr() const = 0;
};
