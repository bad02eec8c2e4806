// Reads a cluster configuration file (JSON, nDisplay's layout):
//
//   { "nDisplay": { "cluster": {
//       "masterNode": { "id": "node_main", "ports": { "ClusterSync": 41001, "RenderSync": 41002 } },
//       "nodes": {
//         "node_main": {
//           "host": "127.0.0.1",
//           "window": { "x": 0, "y": 0, "w": 1920, "h": 1080 },
//           "viewports": {
//             "vp_1": { "region": { "x": 0, "y": 0, "w": 960, "h": 1080 },
//                       "projectionPolicy": { "type": "camera", "parameters": { "camera": "MainCam" } } } } } } } } }
//
// Nodes and viewports are objects keyed by id, kept in file order. "ports" and a viewport's "parameters" (text values)
// may be left out, and so may "cluster.timeouts" ({ "connect": ms, "answer": ms, "frame": ms }, each optional);
// other fields nDisplay writes are ignored. A viewport's region lies inside its node's window size.
// The first mistake is reported as "<file>: <field>: <reason>" and nothing is kept.
#pragma once

#include "CoreMinimal.h"
#include "DisplayClusterConfigurationTypes.h"

namespace DisplayClusterConfigReader
{
	/** Reads the file at Path into OutData; false, with the mistake in OutError, when it is not a valid
	 * configuration. */
	bool Read(const FString& Path, FDisplayClusterConfigurationData& OutData, FString& OutError);
} // namespace DisplayClusterConfigReader
