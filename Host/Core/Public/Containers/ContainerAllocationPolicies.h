// Stands in for the engine's container allocators; every allocator here is the default heap allocator, the inline
// variants only keep their names.
#pragma once

#include "CoreTypes.h"

class FDefaultAllocator
{
};

class FHeapAllocator : public FDefaultAllocator
{
};

template <uint32 NumInlineElements, typename SecondaryAllocator = FDefaultAllocator>
class TInlineAllocator : public FDefaultAllocator
{
};

template <uint32 NumInlineElements> class TFixedAllocator : public FDefaultAllocator
{
};

class FDefaultSetAllocator
{
};

class FDefaultBitArrayAllocator
{
};
