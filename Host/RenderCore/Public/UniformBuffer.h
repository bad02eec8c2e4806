// Stands in for the engine's typed uniform buffers: TUniformBufferRef<Struct> holds an RHI uniform buffer made from a
// global shader parameter structure's value with that structure's layout.
#pragma once

#include "CoreMinimal.h"
#include "DynamicRHI.h"
#include "RHIResources.h"

/** A uniform buffer of one global shader parameter structure. */
template <typename TBufferStruct> class TUniformBufferRef : public FUniformBufferRHIRef
{
public:
	TUniformBufferRef() = default;

	/** A uniform buffer holding the value (rendering thread); empty, after the RHI logged why, when it failed. */
	static TUniformBufferRef<TBufferStruct> CreateUniformBufferImmediate(const TBufferStruct& Value,
	                                                                     EUniformBufferUsage Usage)
	{
		return TUniformBufferRef<TBufferStruct>(
		    RHICreateUniformBuffer(&Value, TBufferStruct::StaticStructMetadata.GetLayout(), Usage));
	}

private:
	explicit TUniformBufferRef(const FUniformBufferRHIRef& InRef) : FUniformBufferRHIRef(InRef) {}
};
