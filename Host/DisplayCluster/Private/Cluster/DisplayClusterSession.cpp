/*
 * Keeps the nodes of a cluster in lockstep over one connection between the controller and each
 * follower. Start performs the handshake: the controller listens until every other configured node
 * is admitted, while a follower says Hello, waits for Welcome and then for frame 0. In each frame
 * the controller calls SendFrame and AwaitFollowers; a follower calls TakeFrame and then
 * FinishFrame, which reports the frame done and blocks for the next one. Once admitted, a peer
 * that is lost or sends a broken message leads to Fail, which drops the connections and asks the
 * process to exit.
 */
#include "Cluster/DisplayClusterSession.h"

#include "Cluster/DisplayClusterConnection.h"
#include "DisplayClusterLog.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"

using namespace DisplayClusterMessage;

namespace
{
	/** How often a follower tries to reach a controller that is not listening yet. */
	constexpr float ConnectRetrySeconds = 0.1f;

	// The ids a and b give 'a', 'b', and an empty array gives an empty text.
	FString NodeList(const TArray<FString>& Ids)
	{
		FString List;
		for (const FString& Id : Ids)
		{
			List += (List.IsEmpty() ? TEXT("'") : TEXT(", '")) + Id + TEXT("'");
		}
		return List;
	}
} // namespace

FDisplayClusterSession::FDisplayClusterSession(const FDisplayClusterConfigurationCluster& InCluster,
                                               const FString& InLocalNodeId)
    : Cluster(InCluster), LocalNodeId(InLocalNodeId)
{
}

FDisplayClusterSession::~FDisplayClusterSession() = default;

bool FDisplayClusterSession::IsController() const
{
	return LocalNodeId.Equals(Cluster.MasterNodeId, ESearchCase::IgnoreCase);
}

double FDisplayClusterSession::DeadlineIn(int32 Milliseconds, bool bZeroIsNone)
{
	// Receive takes -1 as no limit. 500 ms from second 10.0 gives 10.5, and 0 ms gives -1 with
	// bZeroIsNone but the present moment without it.
	return bZeroIsNone && Milliseconds == 0 ? -1.0 : FPlatformTime::Seconds() + Milliseconds / 1000.0;
}

bool FDisplayClusterSession::Start()
{
	check(State == EState::Idle);
	// Set before connecting, as Fail and ReceiveFromController replace it with the outcome, which
	// StartFollower reads at its end.
	State = EState::Running;
	return IsController() ? StartController() : StartFollower();
}

bool FDisplayClusterSession::StartController()
{
	TArray<FString> Missing;
	for (const FDisplayClusterConfigurationClusterNode& Node : Cluster.Nodes)
	{
		if (!Node.Id.Equals(LocalNodeId, ESearchCase::IgnoreCase))
		{
			Missing.Add(Node.Id);
		}
	}
	const FDisplayClusterConfigurationClusterNode* Local = Cluster.FindNode(LocalNodeId);
	const uint16 Port = Cluster.MasterNodePorts.ClusterSync;
	// Lives only in this method, so listening stops once all followers are in.
	FDisplayClusterListener Listener;
	FString Error;
	if (!Listener.Listen(Local->Host, Port, Error))
	{
		Fail(FString::Printf(TEXT("The cluster controller '%s' cannot listen on %s:%u: %s"), *LocalNodeId, *Local->Host,
		                     uint32(Port), *Error));
		return false;
	}
	const int32 WaitMs = Cluster.Timeouts.ConnectMs;
	UE_LOG(LogDisplayClusterCluster, Log, TEXT("Controller '%s' waits up to %d ms on %s:%u for %d followers: %s"),
	       *LocalNodeId, WaitMs, *Local->Host, uint32(Port), Missing.Num(), *NodeList(Missing));
	// One deadline for all followers together, handshakes included.
	const double Deadline = DeadlineIn(WaitMs);
	while (Missing.Num() > 0)
	{
		TUniquePtr<FDisplayClusterConnection> Connection = Listener.Accept(Deadline);
		if (!Connection)
		{
			Fail(FString::Printf(TEXT("Cluster node %s did not connect to the controller '%s' within %d ms"),
			                     *NodeList(Missing), *LocalNodeId, WaitMs));
			return false;
		}
		FString NodeId;
		// A connection turned away is closed as this round ends and does not stop the wait for the
		// nodes still missing.
		if (!Admit(*Connection, Deadline, NodeId))
		{
			continue;
		}
		// NodeId now has the configuration's spelling, as Admit has replaced the one received.
		Missing.RemoveAll([&NodeId](const FString& Id) { return Id.Equals(NodeId, ESearchCase::IgnoreCase); });
		UE_LOG(LogDisplayClusterCluster, Log, TEXT("Follower '%s' connected from %s"), *NodeId, *Connection->GetPeer());
		Peers.Add(FPeer{NodeId, MoveTemp(Connection)});
	}
	UE_LOG(LogDisplayClusterCluster, Log, TEXT("All %d followers connected"), Peers.Num());
	return true;
}

bool FDisplayClusterSession::Admit(FDisplayClusterConnection& Connection, double Deadline, FString& OutNodeId)
{
	TArray<uint8> Body;
	// The reader keeps a reference to Body, so it can be created before Receive fills the array
	// but must not outlive it.
	FReader Reader(Body);
	EKind Kind = EKind::Hello;
	uint32 Version = 0;
	// Short-circuiting keeps the order: each field is read only when those before it were good.
	if (Connection.Receive(Deadline, Body) != FDisplayClusterConnection::EReceive::Message || !Reader.Kind(Kind) ||
	    Kind != EKind::Hello || !Reader.U32(Version) || !Reader.Text(OutNodeId) || !Reader.IsAtEnd())
	{
		UE_LOG(LogDisplayClusterCluster, Warning, TEXT("Ignored a connection from %s that is not a cluster node"),
		       *Connection.GetPeer());
		return false;
	}
	FString Refusal;
	const FDisplayClusterConfigurationClusterNode* Node = Cluster.FindNode(OutNodeId);
	// The first reason that applies is the one sent. The null test on Node has to stand before the
	// two tests that use it.
	if (Version != ProtocolVersion)
	{
		Refusal = FString::Printf(TEXT("it speaks cluster protocol %u, the controller %u"), Version, ProtocolVersion);
	}
	else if (!Node)
	{
		Refusal = TEXT("the cluster configuration has no such node");
	}
	else if (Node->Id.Equals(LocalNodeId, ESearchCase::IgnoreCase))
	{
		Refusal = TEXT("that is the controller's own id");
	}
	else if (Peers.ContainsByPredicate([Node](const FPeer& Peer) { return Peer.NodeId == Node->Id; }))
	{
		Refusal = TEXT("a node of that id is already connected");
	}
	if (!Refusal.IsEmpty())
	{
		UE_LOG(LogDisplayClusterCluster, Warning, TEXT("Refused cluster node '%s' connecting from %s: %s"), *OutNodeId,
		       *Connection.GetPeer(), *Refusal);
		// The result is ignored, as the caller drops the connection whether or not the reason
		// arrives.
		Connection.Send(FWriter(EKind::Refuse).Text(Refusal).Finish());
		return false;
	}
	OutNodeId = Node->Id;
	// A Welcome that cannot be sent leaves the node missing, so it can connect again before the
	// deadline.
	return Connection.Send(FWriter(EKind::Welcome).Finish());
}

bool FDisplayClusterSession::StartFollower()
{
	const FDisplayClusterConfigurationClusterNode* Controller = Cluster.FindNode(Cluster.MasterNodeId);
	const uint16 Port = Cluster.MasterNodePorts.ClusterSync;
	const int32 WaitMs = Cluster.Timeouts.ConnectMs;
	UE_LOG(LogDisplayClusterCluster, Log, TEXT("Follower '%s' waits up to %d ms for the controller '%s' at %s:%u"),
	       *LocalNodeId, WaitMs, *Controller->Id, *Controller->Host, uint32(Port));
	const double Deadline = DeadlineIn(WaitMs);
	TUniquePtr<FDisplayClusterConnection> Connection;
	FString Error;
	while (!Connection)
	{
		Connection = FDisplayClusterConnection::Connect(Controller->Host, Port, Error);
		if (!Connection)
		{
			// Gives up when the next try would fall after the deadline: with 0.05 s left, a pause
			// of 0.1 s would overrun it.
			if (FPlatformTime::Seconds() + ConnectRetrySeconds > Deadline)
			{
				Fail(FString::Printf(TEXT("The cluster controller '%s' at %s:%u did not accept follower '%s' within "
				                          "%d ms (%s)"),
				                     *Controller->Id, *Controller->Host, uint32(Port), *LocalNodeId, WaitMs, *Error));
				return false;
			}
			FPlatformProcess::Sleep(ConnectRetrySeconds);
		}
	}
	// On a follower Peers holds just the controller; FinishFrame and ReceiveFromController rely on
	// it being at index 0.
	Peers.Add(FPeer{Controller->Id, MoveTemp(Connection)});
	FDisplayClusterConnection& ToController = *Peers[0].Connection;
	TArray<uint8> Body;
	FReader Reader(Body);
	EKind Kind = EKind::Welcome;
	const bool bSent = ToController.Send(FWriter(EKind::Hello).U32(ProtocolVersion).Text(LocalNodeId).Finish());
	// What is left of the connect deadline also limits the wait for the answer.
	const FDisplayClusterConnection::EReceive Answer =
	    bSent ? ToController.Receive(Deadline, Body) : FDisplayClusterConnection::EReceive::Closed;
	if (Answer != FDisplayClusterConnection::EReceive::Message || !Reader.Kind(Kind))
	{
		Fail(FString::Printf(TEXT("The cluster controller '%s' at %s did not welcome follower '%s' within %d ms"),
		                     *Controller->Id, *ToController.GetPeer(), *LocalNodeId, WaitMs));
		return false;
	}
	if (Kind == EKind::Refuse)
	{
		FString Reason;
		Reader.Text(Reason);
		Fail(FString::Printf(TEXT("The cluster controller '%s' refused follower '%s': %s"), *Controller->Id,
		                     *LocalNodeId, *Reason));
		return false;
	}
	if (Kind != EKind::Welcome || !Reader.IsAtEnd())
	{
		Fail(FString::Printf(TEXT("The cluster controller '%s' sent a broken message"), *Controller->Id));
		return false;
	}
	UE_LOG(LogDisplayClusterCluster, Log, TEXT("Follower '%s' connected to the controller '%s' at %s"), *LocalNodeId,
	       *Controller->Id, *ToController.GetPeer());
	// Frame 0 is fetched here, so the first TakeFrame finds it; each later frame is fetched by the
	// FinishFrame before it.
	ReceiveFromController(0);
	// A controller that quits before frame 0 leaves the state Ended, which does not count as a
	// failed start.
	return IsRunning() || State == EState::Ended;
}

void FDisplayClusterSession::SendFrame(const FFrame& Frame)
{
	if (!IsRunning() || !IsController())
	{
		return;
	}
	const uint64 FrameNumber = Frame.FrameNumber;
	// Encoded once, as every follower gets the same bytes.
	const TArray<uint8> Message = MakeFrame(Frame);
	for (FPeer& Peer : Peers)
	{
		if (!Peer.Connection->Send(Message))
		{
			Fail(FString::Printf(TEXT("Cluster node '%s' went away at frame %llu"), *Peer.NodeId, FrameNumber));
			// Fail has emptied Peers, so the loop must not go on and Peer must not be used again.
			return;
		}
	}
}

void FDisplayClusterSession::AwaitFollowers(uint64 FrameNumber)
{
	if (!IsRunning() || !IsController())
	{
		return;
	}
	const int32 WaitMs = Cluster.Timeouts.AnswerMs;
	// Shared by all followers: if the first takes 700 of 1000 ms, the second has 300 left. An
	// answer that has already arrived in full is still read after the deadline.
	const double Deadline = DeadlineIn(WaitMs);
	for (FPeer& Peer : Peers)
	{
		TArray<uint8> Body;
		FReader Reader(Body);
		EKind Kind = EKind::Done;
		uint64 Finished = 0;
		switch (Peer.Connection->Receive(Deadline, Body))
		{
		case FDisplayClusterConnection::EReceive::Closed:
			Fail(FString::Printf(TEXT("Cluster node '%s' went away at frame %llu"), *Peer.NodeId, FrameNumber));
			return;
		case FDisplayClusterConnection::EReceive::TimedOut:
			Fail(FString::Printf(TEXT("Cluster node '%s' did not finish frame %llu within %d ms"), *Peer.NodeId,
			                     FrameNumber, WaitMs));
			return;
		case FDisplayClusterConnection::EReceive::Malformed:
			// Leaves the switch for the Fail below it, as a message that does not pass the tests
			// does; a good one goes on to the next follower.
			break;
		case FDisplayClusterConnection::EReceive::Message:
			// A Done for another frame counts as broken, since it means that the nodes are out of
			// step.
			if (Reader.Kind(Kind) && Kind == EKind::Done && Reader.U64(Finished) && Reader.IsAtEnd() &&
			    Finished == FrameNumber)
			{
				continue;
			}
			break;
		}
		Fail(FString::Printf(TEXT("Cluster node '%s' sent a broken message at frame %llu"), *Peer.NodeId, FrameNumber));
		return;
	}
}

void FDisplayClusterSession::Quit(uint64 FramesRun)
{
	if (!IsRunning() || !IsController())
	{
		return;
	}
	UE_LOG(LogDisplayClusterCluster, Log, TEXT("Controller '%s' ends the cluster's run after %llu frames"),
	       *LocalNodeId, FramesRun);
	const TArray<uint8> Message = FWriter(EKind::Quit).U64(FramesRun).Finish();
	for (FPeer& Peer : Peers)
	{
		// Failed sends are ignored, as the run is over either way. The messages must go out before
		// Peers.Empty() closes the sockets.
		Peer.Connection->Send(Message);
	}
	Peers.Empty();
	State = EState::Ended;
}

bool FDisplayClusterSession::TakeFrame(FFrame& OutFrame)
{
	if (!IsRunning() || IsController() || !bHasPendingFrame)
	{
		return false;
	}
	// Moved out and marked as taken, so a second call before the next frame arrives returns false.
	OutFrame = MoveTemp(PendingFrame);
	PendingFrame.Objects.Reset();
	bHasPendingFrame = false;
	return true;
}

void FDisplayClusterSession::FinishFrame(uint64 FrameNumber)
{
	if (!IsRunning() || IsController())
	{
		return;
	}
	// Done has to be sent before waiting: the controller stays in AwaitFollowers until it has it,
	// so the other order would block both sides.
	if (!Peers[0].Connection->Send(FWriter(EKind::Done).U64(FrameNumber).Finish()))
	{
		Fail(FString::Printf(TEXT("Cluster node '%s' (the controller) went away at frame %llu"), *Peers[0].NodeId,
		                     FrameNumber));
		return;
	}
	// After frame 5 is done, 6 is the only frame number accepted.
	ReceiveFromController(FrameNumber + 1);
}

void FDisplayClusterSession::ReceiveFromController(uint64 NextFrame)
{
	FPeer& Controller = Peers[0];
	const int32 WaitMs = Cluster.Timeouts.FrameMs;
	TArray<uint8> Body;
	FReader Reader(Body);
	EKind Kind = EKind::Frame;
	// A FrameMs of 0 waits without a limit.
	switch (Controller.Connection->Receive(DeadlineIn(WaitMs, true), Body))
	{
	case FDisplayClusterConnection::EReceive::Closed:
		Fail(FString::Printf(TEXT("Cluster node '%s' (the controller) went away before frame %llu"), *Controller.NodeId,
		                     NextFrame));
		return;
	case FDisplayClusterConnection::EReceive::TimedOut:
		Fail(FString::Printf(TEXT("Cluster node '%s' (the controller) sent no frame %llu within %d ms"),
		                     *Controller.NodeId, NextFrame, WaitMs));
		return;
	case FDisplayClusterConnection::EReceive::Malformed:
		break;
	case FDisplayClusterConnection::EReceive::Message:
		if (!Reader.Kind(Kind))
		{
			break;
		}
		if (Kind == EKind::Frame)
		{
			// Read straight into PendingFrame. A bad frame may leave it half filled, but then the
			// code goes on to Fail, which clears it and the flag that lets TakeFrame use it.
			if (ReadFrame(Reader, PendingFrame) && PendingFrame.FrameNumber == NextFrame)
			{
				bHasPendingFrame = true;
				return;
			}
		}
		else if (Kind == EKind::Quit)
		{
			uint64 FramesRun = 0;
			// A number that cannot be read stays 0 and shows only in the log.
			Reader.U64(FramesRun);
			UE_LOG(LogDisplayClusterCluster, Log, TEXT("The controller '%s' ended the cluster's run after %llu frames"),
			       *Controller.NodeId, FramesRun);
			// Controller refers into Peers and must not be used from here on, which is why the log
			// line comes first.
			Peers.Empty();
			State = EState::Ended;
			RequestEngineExit(TEXT("The cluster controller ended the run"));
			return;
		}
		else if (Kind == EKind::Abort)
		{
			FString Reason;
			Reader.Text(Reason);
			// Puts the controller's reason into this node's log. Nothing is sent back, as Fail
			// sends Abort only on the controller.
			Fail(FString::Printf(TEXT("The cluster run ends: %s"), *Reason));
			return;
		}
		break;
	}
	Fail(FString::Printf(TEXT("Cluster node '%s' (the controller) sent a broken message before frame %llu"),
	                     *Controller.NodeId, NextFrame));
}

void FDisplayClusterSession::Fail(const FString& Reason)
{
	UE_LOG(LogDisplayClusterCluster, Error, TEXT("%s"), *Reason);
	// The followers have to be told before Peers is emptied. A failing follower just closes its
	// connection, which the controller notices at a later send or receive.
	if (IsController())
	{
		const TArray<uint8> Message = FWriter(EKind::Abort).Text(Reason).Finish();
		for (FPeer& Peer : Peers)
		{
			Peer.Connection->Send(Message);
		}
	}
	Peers.Empty();
	PendingFrame.Objects.Reset();
	bHasPendingFrame = false;
	State = EState::Failed;
	// False asks for an orderly exit instead of a forced one, so control comes back and callers
	// still have to return by themselves. The 1 is the process's exit code.
	FPlatformMisc::RequestExitWithStatus(false, 1);
}
