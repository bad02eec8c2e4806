// Stands in for nDisplay's module interface "DisplayCluster": the entry point to its render, cluster and configuration
// managers. A node whose cluster configuration (-dc_cfg=FILE) cannot be read does not load the module: the module
// manager reports it as failed, and the engine loop ends start-up with exit code 1.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"

class IDisplayClusterRenderManager;
class IDisplayClusterClusterManager;
class IDisplayClusterConfigManager;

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
	virtual IDisplayClusterConfigManager* GetConfigMgr() const = 0;
};
