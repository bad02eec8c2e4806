/*
 * Finds a node or viewport by id with a linear, case-insensitive search. The result is null when
 * nothing matches, and otherwise points into the array, so it must not be kept across changes to
 * that array.
 */
#include "DisplayClusterConfigurationTypes.h"

const FDisplayClusterConfigurationViewport*
FDisplayClusterConfigurationClusterNode::FindViewport(const FString& ViewportId) const
{
	return Viewports.FindByPredicate([&ViewportId](const FDisplayClusterConfigurationViewport& Viewport)
	                                 { return Viewport.Id.Equals(ViewportId, ESearchCase::IgnoreCase); });
}

const FDisplayClusterConfigurationClusterNode*
FDisplayClusterConfigurationCluster::FindNode(const FString& NodeId) const
{
	return Nodes.FindByPredicate([&NodeId](const FDisplayClusterConfigurationClusterNode& Node)
	                             { return Node.Id.Equals(NodeId, ESearchCase::IgnoreCase); });
}
