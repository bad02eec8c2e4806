// The frame data shared across the nDisplay cluster: the controller obtains each frame's record from
// the library and nDisplay carries it to the followers, which apply the same record. Exactly one lives
// in the runtime module; the profiling and the timecode read its record, flag and durations.

#pragma once

#include "CoreMinimal.h"
#include "Cluster/IDisplayClusterClusterSyncObject.h"
#include "PivoraRecords.h"

class FPivoraSyncFrameData : public IDisplayClusterClusterSyncObject
{
public:
	// Bytes of the cluster payload: version major and minor, the receiving flag, the frame record.
	static constexpr int32 PayloadSize = 12 + sizeof(PvFrameInfo);

	FPivoraSyncFrameData();

	// The payload, each byte b as the character b + 1.
	virtual FString SerializeToString() const override;
	// Refuses (false, nothing kept) a payload of another library version or of another size;
	// otherwise keeps its flag and record and runs FollowerReceiveFrame.
	virtual bool DeserializeFromString(const FString& Data) override;
	virtual bool IsActive() const override;
	virtual FString GetSyncId() const override;
	virtual bool IsDirty() const override;
	virtual void ClearDirty() override;

	// The controller's wait for the next frame's record, run at the beginning of every frame: waits
	// while the library answers Timeout (until the engine is asked to exit), then sets the fixed time
	// step from the tracked time and applies the record.
	void ControllerAwaitFrame();
	// A follower's step after each received payload: tells the library it follows and, while the
	// controller receives, begins the library frame at the tracked time and applies the record.
	void FollowerReceiveFrame();

	// True while frame records arrive.
	bool bReceiving;
	// Filled by the library on the controller and by the payload on a follower.
	PvFrameInfo FrameInfo;
	// Tracked time of the previous record applied on the controller; NaN before the first.
	double LastTrackedTime;
	// Wall time of the last controller wait, every repeated attempt included, in milliseconds.
	double AwaitDuration;
	// Wall time of the last follower receive, in milliseconds.
	double ReceiveDuration;

private:
	// The fixed time step of the record just received, with the nominal frame period when the tracked
	// time did not move forward.
	float DeltaTimeOf(const PvFrameInfo& Frame) const;
};
