// The TCP session of one node with the other nodes of its cluster (game thread). The controller listens on its host
// at masterNode.ports.ClusterSync and waits for every follower to connect; a follower connects to it, retrying until
// the connect time-out. Then, every frame:
//  - the controller sends each follower the frame's timecode and sync objects (SendFrame) before its world tick, and at
//  the frame's
//    end waits for every follower to report the frame finished (AwaitFollowers);
//  - a follower applies the objects received before the frame (TakeFrame) and at the frame's end reports it finished
//    and waits for the controller's next frame (FinishFrame), so that it never starts a frame the controller has not.
// When the controller's run ends it tells every follower (Quit) and they end at the same frame with exit code 0. A
// node that goes away, answers nothing in time or sends a broken message fails the session: one Error line naming the
// node, the controller tells the other followers why, and every node exits with code 1.
#pragma once

#include "CoreMinimal.h"
#include "Cluster/DisplayClusterMessage.h"
#include "DisplayClusterConfigurationTypes.h"

class FDisplayClusterConnection;

class FDisplayClusterSession
{
public:
	/** Cluster is the configuration; LocalNodeId this node, one of its nodes. */
	FDisplayClusterSession(const FDisplayClusterConfigurationCluster& InCluster, const FString& InLocalNodeId);
	~FDisplayClusterSession();

	/** Connects the cluster; a follower also waits for the controller's first frame. False when the session failed.
	 */
	bool Start();
	/** True from a successful Start until the session ends or fails. */
	bool IsRunning() const { return State == EState::Running; }

	/** Controller: sends the frame (its number, timecode and objects) to every follower. */
	void SendFrame(const DisplayClusterMessage::FFrame& Frame);
	/** Controller: waits until every follower finished the frame. */
	void AwaitFollowers(uint64 FrameNumber);
	/** Controller: the run ended after FramesRun frames; every follower ends too. */
	void Quit(uint64 FramesRun);

	/** Follower: what the controller sent for this frame; false when nothing is waiting. */
	bool TakeFrame(DisplayClusterMessage::FFrame& OutFrame);
	/** Follower: reports the frame finished and waits for the controller's next frame or the run's end. */
	void FinishFrame(uint64 FrameNumber);

private:
	enum class EState : uint8
	{
		Idle,
		Running,
		Ended,
		Failed
	};

	struct FPeer
	{
		FString NodeId;
		TUniquePtr<FDisplayClusterConnection> Connection;
	};

	bool IsController() const;
	bool StartController();
	bool StartFollower();
	/** Controller: reads a new connection's Hello and welcomes or refuses it; the follower's id when welcomed. */
	bool Admit(FDisplayClusterConnection& Connection, double Deadline, FString& OutNodeId);
	/** Follower: the controller's next message (a frame, the end or an abort), handled. */
	void ReceiveFromController(uint64 AfterFrame);
	/** Ends the session with an Error line; the controller passes the reason on to its followers. */
	void Fail(const FString& Reason);
	/** Deadline for a wait of Milliseconds from now; below 0 for none when Milliseconds is 0 and bZeroIsNone. */
	static double DeadlineIn(int32 Milliseconds, bool bZeroIsNone = false);

	const FDisplayClusterConfigurationCluster Cluster;
	const FString LocalNodeId;
	EState State = EState::Idle;
	/** The followers on the controller; the controller alone on a follower. */
	TArray<FPeer> Peers;
	/** Follower: the frame received for the next frame to run. */
	DisplayClusterMessage::FFrame PendingFrame;
	bool bHasPendingFrame = false;
};
