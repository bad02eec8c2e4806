// Stands in for nDisplay's configuration manager: the cluster configuration this node was started with (-dc_cfg=FILE)
// and this node's id in it (-dc_node=ID; the controller node without one). Without -dc_cfg there is no configuration.
#pragma once

#include "CoreMinimal.h"
#include "DisplayClusterConfigurationTypes.h"

/** The configuration side of nDisplay on this node (any thread once the module has started). */
class IDisplayClusterConfigManager
{
public:
	virtual ~IDisplayClusterConfigManager() = default;

	/** The configuration; null when the node was started without one. */
	virtual const FDisplayClusterConfigurationData* GetConfig() const = 0;
	/** The configuration file; empty without one. */
	virtual FString GetConfigPath() const = 0;
	/** This node's id; empty without a configuration. */
	virtual FString GetLocalNodeId() const = 0;
	/** This node's entry of the configuration; null without one. */
	virtual const FDisplayClusterConfigurationClusterNode* GetLocalNode() const = 0;
	/** The viewport of this node with that id (letter case ignored); null when this node has none. */
	virtual const FDisplayClusterConfigurationViewport* GetLocalViewport(const FString& ViewportId) const = 0;
};
