// Stands in for nDisplay's configuration data: the cluster's nodes with their windows and viewports, and the controller
// node with its ports and the cluster's timeouts, as read from a cluster configuration file.
#pragma once

#include "CoreMinimal.h"
#include "Math/IntRect.h"

/** A rectangle in pixels: X and Y of its top left corner, W and H its size. */
struct FDisplayClusterConfigurationRectangle
{
	int32 X = 0;
	int32 Y = 0;
	int32 W = 0;
	int32 H = 0;

	FIntRect ToRect() const { return FIntRect(X, Y, X + W, Y + H); }
};

/** The projection policy of a viewport: its type and the type's parameters. */
struct FDisplayClusterConfigurationProjection
{
	FString Type;
	/** Parameter names are compared without regard to case. */
	TMap<FString, FString> Parameters;
};

/** A viewport: a region of its node's frame drawn through a projection policy. */
struct FDisplayClusterConfigurationViewport
{
	FString Id;
	/** The region inside the node's frame. */
	FDisplayClusterConfigurationRectangle Region;
	FDisplayClusterConfigurationProjection ProjectionPolicy;
};

/** One cluster node: a process on a host, with its window (the size of its frame) and viewports. */
struct FDisplayClusterConfigurationClusterNode
{
	FString Id;
	/** Address of the host the node runs on. */
	FString Host;
	/** The node's window; W and H are the size of its frame. */
	FDisplayClusterConfigurationRectangle WindowRect;
	/** The node's viewports, in file order. */
	TArray<FDisplayClusterConfigurationViewport> Viewports;

	/** The viewport with that id (letter case ignored), or null. */
	const FDisplayClusterConfigurationViewport* FindViewport(const FString& ViewportId) const;
};

/** Where the controller node listens for the other nodes. */
struct FDisplayClusterConfigurationMasterNodePorts
{
	uint16 ClusterSync = 41001;
	uint16 RenderSync = 41002;
};

/** How long the nodes wait for each other, in milliseconds. */
struct FDisplayClusterConfigurationClusterTimeouts
{
	/** How long the controller waits for every follower to connect, and a follower for the controller to accept it. */
	int32 ConnectMs = 30000;
	/** How long the controller waits at the end of a frame for a follower to report that it finished the frame. */
	int32 AnswerMs = 10000;
	/** How long a follower waits for the controller's next frame; 0 waits as long as the controller takes (the media
	 * server paces the controller). */
	int32 FrameMs = 0;
};

/** The cluster: its nodes and which of them is the controller. */
struct FDisplayClusterConfigurationCluster
{
	FString MasterNodeId;
	FDisplayClusterConfigurationMasterNodePorts MasterNodePorts;
	FDisplayClusterConfigurationClusterTimeouts Timeouts;
	/** The nodes, in file order. */
	TArray<FDisplayClusterConfigurationClusterNode> Nodes;

	/** The node with that id (letter case ignored), or null. */
	const FDisplayClusterConfigurationClusterNode* FindNode(const FString& NodeId) const;
};

/** A cluster configuration file as read. */
struct FDisplayClusterConfigurationData
{
	/** The file it was read from. */
	FString Path;
	FDisplayClusterConfigurationCluster Cluster;
};
