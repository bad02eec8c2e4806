// Stands in for the engine's global render resources (FRenderResource kept in a TGlobalResource): RHI objects held
// in globals or function-local statics are released when the RHI shuts down, and made again on first use after the
// next RHIInit.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

#include <mutex>
#include <utility>

/** Base of every RHI object holder that lives in a global or a static. Each instance is listed from construction to
 * destruction; RHIExit calls ReleaseRHI on all of them before the dynamic RHI goes, so no static keeps a texture,
 * buffer or state (and through them the native device and its queue) past RHIExit. */
class RHI_API FGlobalRHIResource
{
public:
	FGlobalRHIResource();
	virtual ~FGlobalRHIResource();
	FGlobalRHIResource(const FGlobalRHIResource&) = delete;
	FGlobalRHIResource& operator=(const FGlobalRHIResource&) = delete;

	/** Drops every RHI reference the holder keeps; the next use makes new ones. */
	virtual void ReleaseRHI() = 0;

	/** Releases the RHI references of every listed holder (RHIExit). */
	static void ReleaseAll();

private:
	FGlobalRHIResource* Previous = nullptr;
	FGlobalRHIResource* Next = nullptr;
};

/** One RHI reference made on first use by a creation function, shared by every thread that asks for it. */
template <typename RefType> class TGlobalRHIRef final : public FGlobalRHIResource
{
public:
	using FReferenceType = decltype(std::declval<const RefType&>().GetReference());

	explicit TGlobalRHIRef(TFunction<RefType()> InCreate) : Create(MoveTemp(InCreate)) {}

	/** The object, made now when there is none since start-up or since the last RHIExit. Thread-safe. */
	FReferenceType GetRHI()
	{
		std::lock_guard<std::mutex> Guard(Lock);
		if (!Reference.IsValid())
		{
			Reference = Create();
		}
		return Reference.GetReference();
	}

	virtual void ReleaseRHI() override
	{
		std::lock_guard<std::mutex> Guard(Lock);
		Reference.SafeRelease();
	}

private:
	const TFunction<RefType()> Create;
	std::mutex Lock;
	RefType Reference;
};
