// The cluster sync object of the frame data.

#include "SyncFrameData.h"

// TODO: the frame record crosses the cluster as its payload; until it does, nothing is sent.
FString FPivoraSyncFrameData::SerializeToString() const
{
	return FString();
}

// TODO: apply the controller's frame record on a follower; until then no payload is accepted.
bool FPivoraSyncFrameData::DeserializeFromString(const FString& Data)
{
	return false;
}

bool FPivoraSyncFrameData::IsActive() const
{
	return true;
}

FString FPivoraSyncFrameData::GetSyncId() const
{
	return TEXT("FPivoraSyncFrameData");
}

bool FPivoraSyncFrameData::IsDirty() const
{
	return true;
}

void FPivoraSyncFrameData::ClearDirty() {}

// TODO: wait for the frame record with pv_awaitFrameData, set the fixed time step from it and apply it.
void FPivoraSyncFrameData::ControllerAwaitFrame() {}
