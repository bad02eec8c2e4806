// The configuration manager of the nDisplay stand-in: reads the cluster configuration named on the command line once,
// before the module starts.
#pragma once

#include "CoreMinimal.h"
#include "Config/IDisplayClusterConfigManager.h"
#include "Misc/Optional.h"

/** The cluster configuration of this node. */
class FDisplayClusterConfigManager final : public IDisplayClusterConfigManager
{
public:
	/** Reads the configuration named by -dc_cfg=FILE for the node -dc_node=ID (the controller node without it). No
	 * -dc_cfg: no configuration, and true. False, with the mistake logged as "<file>: <field>: <reason>", when the
	 * file is not a valid configuration or does not have the node. */
	bool ReadFromCommandLine(const TCHAR* CmdLine);

	virtual const FDisplayClusterConfigurationData* GetConfig() const override;
	virtual FString GetConfigPath() const override;
	virtual FString GetLocalNodeId() const override;
	virtual const FDisplayClusterConfigurationClusterNode* GetLocalNode() const override;
	virtual const FDisplayClusterConfigurationViewport* GetLocalViewport(const FString& ViewportId) const override;

private:
	TOptional<FDisplayClusterConfigurationData> Config;
	FString LocalNodeId;
};
