#include "GlobalRHIResource.h"

namespace
{
	// Both are constant-initialised, so holders made while other globals are constructed can list themselves, and
	// holders destroyed by the exit handlers can still leave the list.
	std::mutex ListLock;
	FGlobalRHIResource* ListHead = nullptr;
} // namespace

FGlobalRHIResource::FGlobalRHIResource()
{
	std::lock_guard<std::mutex> Guard(ListLock);
	Next = ListHead;
	if (Next)
	{
		Next->Previous = this;
	}
	ListHead = this;
}

FGlobalRHIResource::~FGlobalRHIResource()
{
	std::lock_guard<std::mutex> Guard(ListLock);
	if (Previous)
	{
		Previous->Next = Next;
	}
	else
	{
		ListHead = Next;
	}
	if (Next)
	{
		Next->Previous = Previous;
	}
}

void FGlobalRHIResource::ReleaseAll()
{
	std::lock_guard<std::mutex> Guard(ListLock);
	for (FGlobalRHIResource* Resource = ListHead; Resource; Resource = Resource->Next)
	{
		Resource->ReleaseRHI();
	}
}
