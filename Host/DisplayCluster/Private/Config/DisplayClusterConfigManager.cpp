/*
 * Turns the command line into this node's configuration and answers queries about it.
 * ReadFromCommandLine has to run first: it has the file parsed, picks the local node and stores
 * both results, and the getters derive their answers from those two members. Without a
 * configuration the pointer getters return null and the string getters return empty strings.
 */
#include "Config/DisplayClusterConfigManager.h"

#include "Config/DisplayClusterConfigReader.h"
#include "DisplayClusterLog.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"

bool FDisplayClusterConfigManager::ReadFromCommandLine(const TCHAR* CmdLine)
{
	// Cleared before anything can fail, so a failed or repeated read never leaves an earlier
	// configuration visible.
	Config.Reset();
	LocalNodeId.Empty();
	FString ConfigPath;
	if (!CmdLine || !FParse::Value(CmdLine, TEXT("dc_cfg="), ConfigPath))
	{
		UE_LOG(LogDisplayClusterConfig, Log, TEXT("No cluster configuration"));
		return true;
	}
	ConfigPath = FPaths::ConvertRelativePathToFull(ConfigPath);
	// Parsed into a local that reaches Config only once the node is found, so an unknown -dc_node
	// leaves GetConfig null.
	FDisplayClusterConfigurationData Data;
	FString Error;
	if (!DisplayClusterConfigReader::Read(ConfigPath, Data, Error))
	{
		UE_LOG(LogDisplayClusterConfig, Error, TEXT("Invalid cluster configuration %s"), *Error);
		return false;
	}
	FString NodeId;
	if (!FParse::Value(CmdLine, TEXT("dc_node="), NodeId))
	{
		NodeId = Data.Cluster.MasterNodeId;
	}
	const FDisplayClusterConfigurationClusterNode* Node = Data.Cluster.FindNode(NodeId);
	if (!Node)
	{
		UE_LOG(LogDisplayClusterConfig, Error,
		       TEXT("Invalid cluster configuration %s: nDisplay.cluster.nodes: no node '%s' (from -dc_node)"),
		       *ConfigPath, *NodeId);
		return false;
	}
	// Node points into Data, so it must be used before Data is moved away below. Taking Node->Id
	// keeps the file's spelling even when -dc_node differs in case.
	LocalNodeId = Node->Id;
	UE_LOG(LogDisplayClusterConfig, Log, TEXT("Cluster configuration %s: node '%s' of %d, %d viewports"), *ConfigPath,
	       *LocalNodeId, Data.Cluster.Nodes.Num(), Node->Viewports.Num());
	Config = MoveTemp(Data);
	return true;
}

const FDisplayClusterConfigurationData* FDisplayClusterConfigManager::GetConfig() const
{
	return Config.IsSet() ? &Config.GetValue() : nullptr;
}

FString FDisplayClusterConfigManager::GetConfigPath() const
{
	return Config.IsSet() ? Config.GetValue().Path : FString();
}

FString FDisplayClusterConfigManager::GetLocalNodeId() const
{
	return LocalNodeId;
}

const FDisplayClusterConfigurationClusterNode* FDisplayClusterConfigManager::GetLocalNode() const
{
	return Config.IsSet() ? Config.GetValue().Cluster.FindNode(LocalNodeId) : nullptr;
}

const FDisplayClusterConfigurationViewport*
FDisplayClusterConfigManager::GetLocalViewport(const FString& ViewportId) const
{
	const FDisplayClusterConfigurationClusterNode* Node = GetLocalNode();
	return Node ? Node->FindViewport(ViewportId) : nullptr;
}
