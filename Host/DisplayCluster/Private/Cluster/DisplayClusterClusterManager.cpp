#include "Cluster/DisplayClusterClusterManager.h"

#include "Cluster/IDisplayClusterClusterSyncObject.h"
#include "DisplayClusterLog.h"
#include "Dom/JsonObject.h"
#include "Misc/FileHelper.h"
#include "Misc/Parse.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

namespace
{
	/** Finds nDisplay.cluster in a cluster configuration; null when the text is not one. */
	TSharedPtr<FJsonObject> ReadClusterObject(const FString& ConfigPath)
	{
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *ConfigPath))
		{
			UE_LOG(LogDisplayClusterCluster, Error, TEXT("Couldn't read cluster configuration file %s"), *ConfigPath);
			return nullptr;
		}
		TSharedPtr<FJsonObject> Root;
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Root) || !Root.IsValid())
		{
			UE_LOG(LogDisplayClusterCluster, Error, TEXT("Cluster configuration file %s is not valid JSON"),
			       *ConfigPath);
			return nullptr;
		}
		const TSharedPtr<FJsonObject>* NDisplay = nullptr;
		const TSharedPtr<FJsonObject>* Cluster = nullptr;
		if (!Root->TryGetObjectField(TEXT("nDisplay"), NDisplay) ||
		    !(*NDisplay)->TryGetObjectField(TEXT("cluster"), Cluster))
		{
			UE_LOG(LogDisplayClusterCluster, Error,
			       TEXT("Cluster configuration file %s has no nDisplay.cluster object"), *ConfigPath);
			return nullptr;
		}
		return *Cluster;
	}
} // namespace

void FDisplayClusterClusterManager::ConfigureFromCommandLine(const TCHAR* CmdLine)
{
	Role = EDisplayClusterNodeRole::Master;
	NodeId.Empty();
	NodesAmount = 1;

	FString ConfigPath;
	if (!FParse::Value(CmdLine, TEXT("dc_cfg="), ConfigPath))
	{
		UE_LOG(LogDisplayClusterCluster, Log,
		       TEXT("No cluster configuration: this node is the controller of a one-node cluster"));
		return;
	}
	const TSharedPtr<FJsonObject> Cluster = ReadClusterObject(ConfigPath);
	if (!Cluster.IsValid())
	{
		return;
	}

	FString ControllerId;
	const TSharedPtr<FJsonObject>* MasterNode = nullptr;
	if (Cluster->TryGetObjectField(TEXT("masterNode"), MasterNode))
	{
		(*MasterNode)->TryGetStringField(TEXT("id"), ControllerId);
	}
	const TSharedPtr<FJsonObject>* Nodes = nullptr;
	if (Cluster->TryGetObjectField(TEXT("nodes"), Nodes))
	{
		NodesAmount = FMath::Max(1, (*Nodes)->Values.Num());
	}
	if (!FParse::Value(CmdLine, TEXT("dc_node="), NodeId))
	{
		NodeId = ControllerId;
	}
	if (Nodes && !(*Nodes)->HasField(NodeId))
	{
		UE_LOG(LogDisplayClusterCluster, Error, TEXT("Node '%s' is not in cluster configuration %s"), *NodeId,
		       *ConfigPath);
	}
	Role = NodeId.Equals(ControllerId, ESearchCase::IgnoreCase) ? EDisplayClusterNodeRole::Master
	                                                            : EDisplayClusterNodeRole::Slave;
	UE_LOG(LogDisplayClusterCluster, Log, TEXT("Node '%s' of %u is the cluster %s"), *NodeId, NodesAmount,
	       Role == EDisplayClusterNodeRole::Master ? TEXT("controller") : TEXT("follower"));
}

bool FDisplayClusterClusterManager::IsMaster() const
{
	return Role == EDisplayClusterNodeRole::Master;
}

bool FDisplayClusterClusterManager::IsSlave() const
{
	return Role == EDisplayClusterNodeRole::Slave;
}

EDisplayClusterNodeRole FDisplayClusterClusterManager::GetClusterRole() const
{
	return Role;
}

FString FDisplayClusterClusterManager::GetNodeId() const
{
	return NodeId;
}

uint32 FDisplayClusterClusterManager::GetNodesAmount() const
{
	return NodesAmount;
}

void FDisplayClusterClusterManager::RegisterSyncObject(IDisplayClusterClusterSyncObject* SyncObj,
                                                       EDisplayClusterSyncGroup SyncGroup)
{
	if (!SyncObj)
	{
		return;
	}
	for (TPair<IDisplayClusterClusterSyncObject*, EDisplayClusterSyncGroup>& Entry : RegisteredSyncObjects)
	{
		if (Entry.Key == SyncObj)
		{
			Entry.Value = SyncGroup;
			return;
		}
	}
	RegisteredSyncObjects.Add(TPair<IDisplayClusterClusterSyncObject*, EDisplayClusterSyncGroup>(SyncObj, SyncGroup));
	UE_LOG(LogDisplayClusterCluster, Verbose, TEXT("Registered sync object %s"), *SyncObj->GetSyncId());
}

void FDisplayClusterClusterManager::UnregisterSyncObject(IDisplayClusterClusterSyncObject* SyncObj)
{
	RegisteredSyncObjects.RemoveAll(
	    [SyncObj](const TPair<IDisplayClusterClusterSyncObject*, EDisplayClusterSyncGroup>& Entry)
	    { return Entry.Key == SyncObj; });
}

void FDisplayClusterClusterManager::SetClusterRole(EDisplayClusterNodeRole InRole)
{
	Role = InRole;
}

void FDisplayClusterClusterManager::SerializeGroup(EDisplayClusterSyncGroup SyncGroup, TMap<FString, FString>& OutData)
{
	// A copy, so that objects may register or unregister while others are serialised; an object
	// unregistered meanwhile is skipped.
	const TArray<TPair<IDisplayClusterClusterSyncObject*, EDisplayClusterSyncGroup>> Objects = RegisteredSyncObjects;
	for (const TPair<IDisplayClusterClusterSyncObject*, EDisplayClusterSyncGroup>& Entry : Objects)
	{
		IDisplayClusterClusterSyncObject* SyncObj = Entry.Key;
		if (Entry.Value == SyncGroup &&
		    RegisteredSyncObjects.ContainsByPredicate(
		        [SyncObj](const TPair<IDisplayClusterClusterSyncObject*, EDisplayClusterSyncGroup>& Other)
		        { return Other.Key == SyncObj; }) &&
		    SyncObj->IsActive() && SyncObj->IsDirty())
		{
			OutData.Add(SyncObj->GetSyncId(), SyncObj->SerializeToString());
			SyncObj->ClearDirty();
		}
	}
}

TMap<FString, FString> FDisplayClusterClusterManager::SyncObjects()
{
	TMap<FString, FString> Payload;
	if (!IsMaster())
	{
		// A follower applies what its controller sends; without a controller connection nothing arrives.
		return Payload;
	}
	for (EDisplayClusterSyncGroup SyncGroup :
	     {EDisplayClusterSyncGroup::PreTick, EDisplayClusterSyncGroup::Tick, EDisplayClusterSyncGroup::PostTick})
	{
		SerializeGroup(SyncGroup, Payload);
	}
	return Payload;
}
