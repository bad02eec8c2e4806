/*
 * Gives this node its role in the cluster and carries the state of its sync objects from the
 * controller to the followers, frame by frame. Configure has to run before StartSession, which
 * hands the node id it stored to the session. In each frame SyncObjects comes first: the
 * controller turns dirty objects into text and sends them, while a follower takes the frame its
 * session already holds. FinishFrame then closes the frame, and EndSession drops the session.
 * Without a session the controller still serialises and returns its objects.
 */
#include "Cluster/DisplayClusterClusterManager.h"

#include "Misc/App.h"

#include "Cluster/DisplayClusterSession.h"
#include "Cluster/IDisplayClusterClusterSyncObject.h"
#include "Config/IDisplayClusterConfigManager.h"
#include "DisplayClusterLog.h"

FDisplayClusterClusterManager::FDisplayClusterClusterManager() = default;
FDisplayClusterClusterManager::~FDisplayClusterClusterManager() = default;

void FDisplayClusterClusterManager::Configure(const IDisplayClusterConfigManager& ConfigMgr)
{
	const FDisplayClusterConfigurationData* Config = ConfigMgr.GetConfig();
	if (!Config)
	{
		Role = EDisplayClusterNodeRole::Master;
		NodeId.Empty();
		NodesAmount = 1;
		UE_LOG(LogDisplayClusterCluster, Log,
		       TEXT("No cluster configuration: this node is the controller of a one-node cluster"));
		return;
	}
	NodeId = ConfigMgr.GetLocalNodeId();
	NodesAmount = uint32(Config->Cluster.Nodes.Num());
	// Ignores case as the session's own controller test does, so that the two agree on which node
	// leads.
	Role = NodeId.Equals(Config->Cluster.MasterNodeId, ESearchCase::IgnoreCase) ? EDisplayClusterNodeRole::Master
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
	// An object registered again changes its group and keeps its place, so the array holds each
	// pointer at most once.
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
	// Only the pointer is compared: an unknown or null one removes nothing, and the object itself
	// is not called.
	RegisteredSyncObjects.RemoveAll(
	    [SyncObj](const TPair<IDisplayClusterClusterSyncObject*, EDisplayClusterSyncGroup>& Entry)
	    { return Entry.Key == SyncObj; });
}

void FDisplayClusterClusterManager::SetClusterRole(EDisplayClusterNodeRole InRole)
{
	// Changes only what this class goes by. The session tests the configured ids instead, so its
	// calls return at once when the two disagree.
	Role = InRole;
}

bool FDisplayClusterClusterManager::StartSession(const IDisplayClusterConfigManager& ConfigMgr)
{
	const FDisplayClusterConfigurationData* Config = ConfigMgr.GetConfig();
	if (!Config || Config->Cluster.Nodes.Num() < 2 || Session)
	{
		return true;
	}
	Session = MakeUnique<FDisplayClusterSession>(Config->Cluster, NodeId);
	return Session->Start();
}

void FDisplayClusterClusterManager::SerializeGroup(EDisplayClusterSyncGroup SyncGroup,
                                                   TArray<TPair<FString, FString>>& OutData)
{
	// A copy, so that objects may register or unregister while others are serialised; an object
	// unregistered meanwhile is skipped.
	const TArray<TPair<IDisplayClusterClusterSyncObject*, EDisplayClusterSyncGroup>> Objects = RegisteredSyncObjects;
	for (const TPair<IDisplayClusterClusterSyncObject*, EDisplayClusterSyncGroup>& Entry : Objects)
	{
		IDisplayClusterClusterSyncObject* SyncObj = Entry.Key;
		// The membership test stands before the calls on SyncObj: an object unregistered during an
		// earlier one's serialisation may be gone, and && stops before touching it.
		if (Entry.Value == SyncGroup &&
		    RegisteredSyncObjects.ContainsByPredicate(
		        [SyncObj](const TPair<IDisplayClusterClusterSyncObject*, EDisplayClusterSyncGroup>& Other)
		        { return Other.Key == SyncObj; }) &&
		    SyncObj->IsActive() && SyncObj->IsDirty())
		{
			OutData.Add(TPair<FString, FString>(SyncObj->GetSyncId(), SyncObj->SerializeToString()));
			// Cleared once the text is taken, so the object is left out of later frames until it
			// is dirty again. An inactive object is not reached here and keeps its dirty state.
			SyncObj->ClearDirty();
		}
	}
}

void FDisplayClusterClusterManager::ApplyObjects(const TArray<TPair<FString, FString>>& Objects)
{
	for (const TPair<FString, FString>& Object : Objects)
	{
		// Looked up for each object, as one object's deserialisation may register or unregister others.
		const TPair<IDisplayClusterClusterSyncObject*, EDisplayClusterSyncGroup>* Entry =
		    RegisteredSyncObjects.FindByPredicate(
		        [&Object](const TPair<IDisplayClusterClusterSyncObject*, EDisplayClusterSyncGroup>& Candidate)
		        { return Candidate.Key->GetSyncId() == Object.Key; });
		if (!Entry)
		{
			if (!UnknownSyncIds.Contains(Object.Key))
			{
				UnknownSyncIds.Add(Object.Key);
				UE_LOG(LogDisplayClusterCluster, Warning,
				       TEXT("No sync object '%s' on this node: what the controller sends for it is skipped"),
				       *Object.Key);
			}
			continue;
		}
		// Entry points into the array, so it must not be used after DeserializeFromString, which
		// may register an object and move the elements. Text for an inactive object is dropped.
		if (Entry->Key->IsActive())
		{
			Entry->Key->DeserializeFromString(Object.Value);
		}
	}
}

TArray<TPair<FString, FString>> FDisplayClusterClusterManager::SyncObjects()
{
	DisplayClusterMessage::FFrame Frame;
	if (!IsMaster())
	{
		// A follower takes its controller's timecode, as every node shows the controller's time, then applies what
		// the controller sent for this frame; without a controller connection nothing arrives.
		if (Session && Session->TakeFrame(Frame))
		{
			FApp::SetTimecodeAndFrameRate(Frame.Timecode, Frame.TimecodeRate);
			ApplyObjects(Frame.Objects);
		}
		return {};
	}
	// One message carries all groups, in this order and by registration within a group: A in Tick,
	// B in PreTick and C in Tick give B, A, C.
	for (EDisplayClusterSyncGroup SyncGroup :
	     {EDisplayClusterSyncGroup::PreTick, EDisplayClusterSyncGroup::Tick, EDisplayClusterSyncGroup::PostTick})
	{
		SerializeGroup(SyncGroup, Frame.Objects);
	}
	if (Session)
	{
		// Followers check this number against the one they expect, which starts at 0 and rises by
		// one, so GFrameCounter must run in step with the numbers given to FinishFrame.
		Frame.FrameNumber = GFrameCounter;
		Frame.Timecode = FApp::GetTimecode();
		Frame.TimecodeRate = FApp::GetTimecodeFrameRate();
		Session->SendFrame(Frame);
	}
	return Frame.Objects;
}

void FDisplayClusterClusterManager::FinishFrame(uint64 FrameNumber)
{
	if (!Session)
	{
		return;
	}
	// Two halves of one barrier: the controller waits for its followers' reports, a follower
	// reports and then blocks until the next frame's data is in.
	if (IsMaster())
	{
		Session->AwaitFollowers(FrameNumber);
	}
	else
	{
		Session->FinishFrame(FrameNumber);
	}
}

void FDisplayClusterClusterManager::EndSession(uint64 FramesRun)
{
	// Quit has to go out before Reset closes the connections; otherwise the followers would take
	// the closed sockets for a lost controller and fail.
	if (Session && IsMaster())
	{
		Session->Quit(FramesRun);
	}
	Session.Reset();
}
