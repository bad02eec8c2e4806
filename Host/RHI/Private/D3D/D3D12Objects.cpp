/*
 * Carries out Direct3D 12 calls on Vulkan timelines, queues and images. The device checks the
 * arguments, creates the Vulkan object and wraps it in a COM object whose single remaining
 * reference belongs to the caller. Queues and fences meet in the fence's timeline: a command queue
 * passes it to its Vulkan queue to signal or wait, while the fence's own methods work on it
 * directly. Refused arguments and failed creations come back as HRESULT codes.
 */
#include "D3D/D3D12Objects.h"

#include "D3D/D3D12FaultInjection.h"
#include "D3D/HostTextureReader.h"
#include "RHI.h"
#include "RHIPixelFormats.h"

DEFINE_LOG_CATEGORY(LogD3D12RHI);

namespace
{
	/** How often a fence wait looks at the value; the waits themselves are the timeline's. */
	constexpr uint64 FenceWaitSliceNanoseconds = 1'000'000'000;
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Fence

bool FD3D12Fence::IsInterface(REFIID riid) const
{
	return riid == IID_ID3D12Fence || riid == IID_ID3D12Object;
}

// Supports only the form without an event, which blocks the calling thread. Each wait lasts at
// most one second (1'000'000'000 ns) and is repeated until the timeline reports the value as
// reached, so S_OK is never returned early.
HRESULT FD3D12Fence::SetEventOnCompletion(UINT64 Value, HANDLE hEvent)
{
	if (hEvent)
	{
		return E_NOTIMPL;
	}
	while (!Timeline->Wait(Value, FenceWaitSliceNanoseconds))
	{
	}
	return S_OK;
}

// Advances the timeline directly, without going through a command queue.
HRESULT FD3D12Fence::Signal(UINT64 Value)
{
	Timeline->Signal(Value);
	return S_OK;
}

// ---------------------------------------------------------------------------------------------------------------
// Resource

bool FD3D12Resource::IsInterface(REFIID riid) const
{
	return riid == IID_ID3D12Resource || riid == IID_ID3D12Object;
}

HRESULT FD3D12Resource::QueryOtherInterface(REFIID riid, void** ppvObject)
{
	return FHostTextureReader::Query(Image, Desc.Format, riid, ppvObject);
}

// ---------------------------------------------------------------------------------------------------------------
// Command queue

bool FD3D12CommandQueue::IsInterface(REFIID riid) const
{
	return riid == IID_ID3D12CommandQueue || riid == IID_ID3D12Object;
}

HRESULT FD3D12CommandQueue::Signal(ID3D12Fence* pFence, UINT64 Value)
{
	// The cast gives access to the timeline. It yields null both for a null pFence and for a fence
	// of another class, so one test covers both.
	FD3D12Fence* Fence = dynamic_cast<FD3D12Fence*>(pFence);
	if (!Fence)
	{
		return E_INVALIDARG;
	}
	return Queue->Signal(Fence->GetTimeline(), Value) ? S_OK : E_FAIL;
}

HRESULT FD3D12CommandQueue::Wait(ID3D12Fence* pFence, UINT64 Value)
{
	// As in Signal, a null or foreign fence ends here, before the queue is touched.
	FD3D12Fence* Fence = dynamic_cast<FD3D12Fence*>(pFence);
	if (!Fence)
	{
		return E_INVALIDARG;
	}
	return Queue->Wait(Fence->GetTimeline(), Value) ? S_OK : E_FAIL;
}

// ---------------------------------------------------------------------------------------------------------------
// Device

bool FD3D12Device::IsInterface(REFIID riid) const
{
	return riid == IID_ID3D12Device || riid == IID_ID3D12Object;
}

// Accepts direct queues only, and only the exact queue interface, whereas the resource and fence
// creators also take the base interfaces. Each call makes a Vulkan queue of its own. The object's
// initial reference passes straight to the caller, so no Release follows.
HRESULT FD3D12Device::CreateCommandQueue(const D3D12_COMMAND_QUEUE_DESC* pDesc, REFIID riid, void** ppCommandQueue)
{
	if (!pDesc || !ppCommandQueue)
	{
		return E_POINTER;
	}
	if (!(riid == IID_ID3D12CommandQueue) || pDesc->Type != D3D12_COMMAND_LIST_TYPE_DIRECT)
	{
		return E_INVALIDARG;
	}
	*ppCommandQueue =
	    static_cast<ID3D12CommandQueue*>(new FD3D12CommandQueue(this, std::make_shared<FVulkanQueue>("D3D12Queue")));
	return S_OK;
}

// Returns the text of the first test that fails, which the caller puts after "unsupported" in its
// log line. The null test has to come first because the later ones read through both pointers.
FString FD3D12Device::CheckCommittedResource(const D3D12_HEAP_PROPERTIES* pHeapProperties, D3D12_HEAP_FLAGS HeapFlags,
                                             const D3D12_RESOURCE_DESC* pDesc,
                                             D3D12_RESOURCE_STATES InitialResourceState,
                                             const D3D12_CLEAR_VALUE* pOptimizedClearValue)
{
	if (!pHeapProperties || !pDesc)
	{
		return TEXT("no heap properties or resource description");
	}
	if (pHeapProperties->Type != D3D12_HEAP_TYPE_DEFAULT)
	{
		return FString::Printf(TEXT("heap type %u (only the default heap is supported)"), UINT(pHeapProperties->Type));
	}
	// Masks out the one flag that is accepted: 0x1 (shared) leaves 0 and passes, 0x5 leaves 0x4
	// and is refused.
	if ((HeapFlags & ~D3D12_HEAP_FLAG_SHARED) != D3D12_HEAP_FLAG_NONE)
	{
		return FString::Printf(TEXT("heap flags 0x%x"), UINT(HeapFlags));
	}
	if (pDesc->Dimension != D3D12_RESOURCE_DIMENSION_TEXTURE2D)
	{
		return FString::Printf(TEXT("resource dimension %u (only 2D textures are supported)"), UINT(pDesc->Dimension));
	}
	// With the limit at 16384, a side of 16384 passes and 16385 does not. The bound also
	// guarantees that the 64-bit Width survives the cast to UINT when the image is created.
	if (pDesc->Width == 0 || pDesc->Width > UINT64(GMaxTextureDimensions) || pDesc->Height == 0 ||
	    pDesc->Height > UINT(GMaxTextureDimensions))
	{
		return FString::Printf(TEXT("size %llux%u"), pDesc->Width, pDesc->Height);
	}
	if (pDesc->DepthOrArraySize != 1 || pDesc->MipLevels != 1 || pDesc->SampleDesc.Count != 1 ||
	    pDesc->SampleDesc.Quality != 0 || pDesc->Layout != D3D12_TEXTURE_LAYOUT_UNKNOWN)
	{
		return TEXT("array slices, mips, samples or layout other than one slice, one mip, one sample, unknown layout");
	}
	const VkFormat Format = VulkanFormatOfDxgiFormat(pDesc->Format);
	if (Format == VK_FORMAT_UNDEFINED)
	{
		return FString::Printf(TEXT("format %u"), UINT(pDesc->Format));
	}
	// The format decides which target flag is legal. For a depth format the allowed set is 0x2 |
	// 0x20 = 0x22, so asking for a render target (0x1) leaves 0x1 and is refused.
	const bool bDepth = Format == VK_FORMAT_D32_SFLOAT;
	const D3D12_RESOURCE_FLAGS Allowed =
	    (bDepth ? D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL : D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET) |
	    D3D12_RESOURCE_FLAG_ALLOW_SIMULTANEOUS_ACCESS;
	if ((pDesc->Flags & ~Allowed) != D3D12_RESOURCE_FLAG_NONE)
	{
		return FString::Printf(TEXT("resource flags 0x%x for format %u"), UINT(pDesc->Flags), UINT(pDesc->Format));
	}
	// The state is only checked here; neither it nor the clear value is passed on to the image.
	if (InitialResourceState != D3D12_RESOURCE_STATE_COMMON &&
	    InitialResourceState != D3D12_RESOURCE_STATE_RENDER_TARGET &&
	    InitialResourceState != D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE)
	{
		return FString::Printf(TEXT("initial state 0x%x"), UINT(InitialResourceState));
	}
	// Compares the translated formats, so two DXGI formats that map to the same Vulkan format
	// count as equal.
	if (pOptimizedClearValue && VulkanFormatOfDxgiFormat(pOptimizedClearValue->Format) != Format)
	{
		return FString::Printf(TEXT("clear value format %u for a resource of format %u"),
		                       UINT(pOptimizedClearValue->Format), UINT(pDesc->Format));
	}
	return FString();
}

HRESULT FD3D12Device::CreateCommittedResource(const D3D12_HEAP_PROPERTIES* pHeapProperties, D3D12_HEAP_FLAGS HeapFlags,
                                              const D3D12_RESOURCE_DESC* pDesc,
                                              D3D12_RESOURCE_STATES InitialResourceState,
                                              const D3D12_CLEAR_VALUE* pOptimizedClearValue, REFIID riidResource,
                                              void** ppvResource)
{
	// Comes before the argument checks, so a requested failure shows whatever the arguments are.
	if (ShouldInjectD3D12Fault(TEXT("CreateCommittedResource")))
	{
		UE_LOG(LogD3D12RHI, Warning, TEXT("CreateCommittedResource fails on request"));
		return E_OUTOFMEMORY;
	}
	const FString Refusal =
	    CheckCommittedResource(pHeapProperties, HeapFlags, pDesc, InitialResourceState, pOptimizedClearValue);
	if (!Refusal.IsEmpty())
	{
		UE_LOG(LogD3D12RHI, Error, TEXT("CreateCommittedResource: unsupported %s"), *Refusal);
		return E_INVALIDARG;
	}
	if (!(riidResource == IID_ID3D12Resource || riidResource == IID_ID3D12Object || riidResource == IID_IUnknown))
	{
		return E_NOINTERFACE;
	}
	// A null output pointer asks only whether the arguments would be accepted: S_FALSE means yes,
	// with nothing created. This must stay after the checks above, or bad arguments would get the
	// same answer.
	if (!ppvResource)
	{
		return S_FALSE;
	}
	*ppvResource = nullptr;
	// Cannot be undefined here, since CheckCommittedResource has already refused formats without a
	// Vulkan counterpart.
	const VkFormat Format = VulkanFormatOfDxgiFormat(pDesc->Format);
	std::shared_ptr<FVulkanImage> Image = FVulkanImage::Create(
	    UINT(pDesc->Width), pDesc->Height, Format,
	    Format == VK_FORMAT_D32_SFLOAT ? EVulkanImageUsage::DepthTarget : EVulkanImageUsage::ColorTarget);
	if (!Image)
	{
		return E_OUTOFMEMORY;
	}
	// The new object starts with one reference, QueryInterface raises it to two, and Release
	// brings it back to one, the caller's. If QueryInterface failed, the same Release would go
	// from one to zero and destroy the object.
	ID3D12Resource* Resource = new FD3D12Resource(this, std::move(Image), *pDesc);
	const HRESULT Result = Resource->QueryInterface(riidResource, ppvResource);
	Resource->Release();
	return Result;
}

HRESULT FD3D12Device::CreateFence(UINT64 InitialValue, D3D12_FENCE_FLAGS Flags, REFIID riid, void** ppFence)
{
	if (ShouldInjectD3D12Fault(TEXT("CreateFence")))
	{
		UE_LOG(LogD3D12RHI, Warning, TEXT("CreateFence fails on request"));
		return E_OUTOFMEMORY;
	}
	// Unlike in CreateCommittedResource, a null output pointer is an error here, not a way to test
	// the arguments.
	if (!ppFence)
	{
		return E_POINTER;
	}
	*ppFence = nullptr;
	if ((Flags & ~D3D12_FENCE_FLAG_SHARED) != D3D12_FENCE_FLAG_NONE)
	{
		UE_LOG(LogD3D12RHI, Error, TEXT("CreateFence: unsupported flags 0x%x"), UINT(Flags));
		return E_INVALIDARG;
	}
	if (!(riid == IID_ID3D12Fence || riid == IID_ID3D12Object || riid == IID_IUnknown))
	{
		return E_NOINTERFACE;
	}
	std::shared_ptr<FVulkanTimeline> Timeline = FVulkanTimeline::Create(InitialValue);
	if (!Timeline)
	{
		return E_OUTOFMEMORY;
	}
	// Same counting as for resources: one at creation, two after QueryInterface, one after
	// Release.
	ID3D12Fence* Fence = new FD3D12Fence(this, std::move(Timeline));
	const HRESULT Result = Fence->QueryInterface(riid, ppFence);
	Fence->Release();
	return Result;
}
