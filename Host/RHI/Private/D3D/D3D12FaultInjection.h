// Failures of Direct3D 12 calls made on request, so that tests can show how callers handle them.
#pragma once

#include "CoreMinimal.h"

/** True when the named call ("CreateFence", "CreateCommittedResource" or "SetName") is to fail. A call fails when its
 * name is listed in the environment variable PIVORA_D3D12_FAIL (names separated by commas or spaces) or on a line of
 * the file D3D12Faults.txt in the machine folder. Both are read at each call. */
bool ShouldInjectD3D12Fault(const TCHAR* CallName);
