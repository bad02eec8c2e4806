// The frame data shared across the nDisplay cluster: the controller obtains each frame's record from
// the library and nDisplay carries it to the followers, which apply the same record.

#pragma once

#include "CoreMinimal.h"
#include "Cluster/IDisplayClusterClusterSyncObject.h"

class FPivoraSyncFrameData : public IDisplayClusterClusterSyncObject
{
public:
	virtual FString SerializeToString() const override;
	virtual bool DeserializeFromString(const FString& Data) override;
	virtual bool IsActive() const override;
	virtual FString GetSyncId() const override;
	virtual bool IsDirty() const override;
	virtual void ClearDirty() override;

	// The controller's wait for the next frame's record, run at the beginning of every frame.
	void ControllerAwaitFrame();
};
