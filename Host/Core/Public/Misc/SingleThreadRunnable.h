// Stands in for the engine's FSingleThreadRunnable: the tick interface of a runnable on a platform without threads
// (never used by this host, which always has threads).
#pragma once

#include "CoreTypes.h"

class CORE_API FSingleThreadRunnable
{
public:
	virtual ~FSingleThreadRunnable() = default;
	virtual void Tick() = 0;
};
