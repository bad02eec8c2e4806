/*
 * Hands out the graphics queue and the native objects that match the RHI's name, making each on
 * first use. The name is compared once, in the constructor, and decides whether callers get
 * Direct3D 12, Direct3D 11 or plain Vulkan objects. Lock guards the lazy creation and is not
 * recursive, so functions that need another lazy object fetch it before they take the lock.
 */
#include "VulkanDynamicRHI.h"

#include "RHIPixelFormats.h"
#include "Vulkan/VulkanDevice.h"
#include "VulkanRHIResources.h"

FDynamicRHI* GDynamicRHI = nullptr;

FVulkanDynamicRHI::FVulkanDynamicRHI(const FString& InName)
    : Name(InName), bD3D11(InName == TEXT("D3D11")), bD3D12(InName == TEXT("D3D12"))
{
}

// Native objects held past RHIExit (a plugin's textures, say) may still hold the device and the queue object, but the
// queue's thread ends here: it runs what it was given and gives up waits that nobody will meet.
FVulkanDynamicRHI::~FVulkanDynamicRHI()
{
	D3D12GraphicsQueue.SafeRelease();
	D3D12Device.SafeRelease();
	D3D11Device.SafeRelease();
	if (GraphicsQueue)
	{
		// Dropping the pointer would end the thread only if it were the last one; Shutdown ends it
		// regardless of other holders.
		GraphicsQueue->Shutdown();
		GraphicsQueue.reset();
	}
}

FVulkanDynamicRHI& FVulkanDynamicRHI::Get()
{
	checkf(GDynamicRHI, TEXT("The RHI is used before RHIInit or after RHIExit"));
	return *static_cast<FVulkanDynamicRHI*>(GDynamicRHI);
}

// The reference stays usable until the destructor, because the pointer is set once and reset only
// there.
const std::shared_ptr<FVulkanQueue>& FVulkanDynamicRHI::GetGraphicsQueue()
{
	std::lock_guard<std::mutex> Guard(Lock);
	if (!GraphicsQueue)
	{
		GraphicsQueue = std::make_shared<FVulkanQueue>("RHIGraphicsQueue");
	}
	return GraphicsQueue;
}

ID3D11Device* FVulkanDynamicRHI::GetD3D11Device()
{
	// Fetched before Lock is taken: GetGraphicsQueue takes the same mutex, and nesting the two
	// would deadlock.
	const std::shared_ptr<FVulkanQueue> Queue = GetGraphicsQueue();
	std::lock_guard<std::mutex> Guard(Lock);
	if (!D3D11Device)
	{
		*D3D11Device.GetInitReference() = new FD3D11Device(Queue);
	}
	return D3D11Device;
}

ID3D12Device* FVulkanDynamicRHI::GetD3D12Device()
{
	const std::shared_ptr<FVulkanQueue> Queue = GetGraphicsQueue();
	std::lock_guard<std::mutex> Guard(Lock);
	// Device and command queue are made together under one lock, so whoever sees the device set
	// also finds the queue set.
	if (!D3D12Device)
	{
		// Make the Vulkan device now, so that its name is logged when the native device is first handed out.
		FVulkanDevice::Get();
		*D3D12Device.GetInitReference() = new FD3D12Device();
		*D3D12GraphicsQueue.GetInitReference() = new FD3D12CommandQueue(D3D12Device, Queue);
	}
	return D3D12Device;
}

void* FVulkanDynamicRHI::RHIGetNativeDevice()
{
	if (bD3D12)
	{
		return GetD3D12Device();
	}
	if (bD3D11)
	{
		return GetD3D11Device();
	}
	return FVulkanDevice::Get().GetHandle();
}

void* FVulkanDynamicRHI::RHIGetNativeGraphicsQueue()
{
	if (!bD3D12)
	{
		return nullptr;
	}
	// Called for its side effect of making the command queue, and ahead of the lock that it takes
	// itself.
	GetD3D12Device();
	std::lock_guard<std::mutex> Guard(Lock);
	return D3D12GraphicsQueue.GetReference();
}

FTexture2DRHIRef FVulkanDynamicRHI::RHICreateTexture2DFromResource(EPixelFormat Format,
                                                                   ETextureCreateFlags TexCreateFlags,
                                                                   const FClearValueBinding& ClearValueBinding,
                                                                   ID3D12Resource* Resource)
{
	FD3D12Resource* HostResource = bD3D12 && Resource ? dynamic_cast<FD3D12Resource*>(Resource) : nullptr;
	if (!HostResource)
	{
		UE_LOG(LogRHI, Error, TEXT("RHICreateTexture2DFromResource needs a Direct3D 12 resource of the RHI's device"));
		return nullptr;
	}
	const std::shared_ptr<FVulkanImage>& Image = HostResource->GetImage();
	// The new texture shares the resource's image instead of converting it, so both formats must
	// map to the same Vulkan format.
	if (VulkanFormatOfPixelFormat(Format) != Image->GetFormat())
	{
		UE_LOG(LogRHI, Error,
		       TEXT("RHICreateTexture2DFromResource: pixel format %d does not match the resource's format %u"),
		       int32(Format), UINT(HostResource->GetDesc().Format));
		return nullptr;
	}
	// The texture's destructor releases its native owner; without this reference it would give
	// away the caller's.
	Resource->AddRef();
	return new FVulkanTexture2D(Image, Format, TexCreateFlags, ClearValueBinding, Resource, Resource);
}
