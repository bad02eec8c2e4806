// Stands in for the engine's scene interface (UWorld::Scene): the rendering thread's side of a world. At the end of
// each game frame the engine loop copies every world's drawable state into an FSceneSnapshot and sends it to the
// rendering thread ahead of that frame's render commands, which draw from it and never from game objects.
#pragma once

#include "CoreMinimal.h"
#include "SceneSnapshot.h"

class UWorld;

class ENGINE_API FSceneInterface : public TSharedFromThis<FSceneInterface, ESPMode::ThreadSafe>
{
public:
	explicit FSceneInterface(UWorld* InWorld = nullptr) : World(InWorld) {}

	/** Game thread: the world this scene draws; null for a scene without one. */
	UWorld* GetWorld() const { return World; }

	/** Game thread: the world's primitives and fog as they are now. */
	static FSceneSnapshotRef CaptureSnapshot(const UWorld& World, uint64 FrameNumber);

	/** Game thread: captures every world of GEngine's contexts and sends each snapshot to its world's scene. The
	 * engine loop calls this once a frame, after the world tick and before the viewport draw. */
	static void SendWorldSnapshots(uint64 FrameNumber);

	/** Game thread: hands Snapshot to the rendering thread behind every render command enqueued so far; the commands
	 * enqueued after it see it as the scene's snapshot. */
	static void SendSnapshot(const TSharedRef<FSceneInterface, ESPMode::ThreadSafe>& Scene, FSceneSnapshotRef Snapshot);

	/** Rendering thread: the snapshot the current render commands draw from; null before the first arrived. */
	TSharedPtr<const FSceneSnapshot, ESPMode::ThreadSafe> GetRenderSnapshot() const;

private:
	UWorld* World;
	/** Written and read on the rendering thread only. */
	TSharedPtr<const FSceneSnapshot, ESPMode::ThreadSafe> RenderSnapshot;
};
