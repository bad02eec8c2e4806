/*
 * Defines three process-wide time values as atomics starting at zero, so threads can share them
 * without a lock.
 */
#include "RenderCore.h"

std::atomic<uint32> GGameThreadTime{0};
std::atomic<uint32> GRenderThreadTime{0};
std::atomic<uint32> GRHIThreadTime{0};
