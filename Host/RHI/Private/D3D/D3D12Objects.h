// The host's Direct3D 12 objects on the Vulkan backend: device, command queues, fences and committed resources.
#pragma once

#include "CoreMinimal.h"
#include "D3D/D3D12FaultInjection.h"
#include "D3D/D3DObject.h"
#include "Templates/RefCounting.h"
#include "Vulkan/VulkanQueue.h"
#include "Vulkan/VulkanResources.h"
#include "Vulkan/VulkanTimeline.h"

#include <memory>
#include <mutex>

RHI_API DECLARE_LOG_CATEGORY_EXTERN(LogD3D12RHI, Log, All);

/** A debug name, shared by every Direct3D 12 object. */
template <typename TInterface> class TD3D12Named : public TD3DObject<TInterface>
{
public:
	// Keeps its own copy of the name, so the caller's buffer is not needed afterwards. A null name
	// is refused before the fault check, and a failed call leaves the previous name in place.
	virtual HRESULT SetName(LPCWSTR Name) override
	{
		if (!Name)
		{
			return E_INVALIDARG;
		}
		if (ShouldInjectD3D12Fault(TEXT("SetName")))
		{
			UE_LOG(LogD3D12RHI, Warning, TEXT("SetName fails on request"));
			return E_OUTOFMEMORY;
		}
		std::lock_guard<std::mutex> Guard(NameLock);
		DebugName = FString(Name);
		return S_OK;
	}

	// Returns a copy made under the lock, so a concurrent SetName cannot change the string while
	// the caller reads it.
	FString GetDebugName() const
	{
		std::lock_guard<std::mutex> Guard(NameLock);
		return DebugName;
	}

private:
	// Mutable so that the const getter can take it.
	mutable std::mutex NameLock;
	FString DebugName;
};

/** A child of the device: it keeps the device alive. */
template <typename TInterface> class TD3D12DeviceChild : public TD3D12Named<TInterface>
{
public:
	explicit TD3D12DeviceChild(ID3D12Device* InDevice) : Device(InDevice) {}

	// The device is reached through QueryInterface, so a successful call adds a reference that the
	// caller must release.
	virtual HRESULT GetDevice(REFIID riid, void** ppvDevice) override
	{
		return Device->QueryInterface(riid, ppvDevice);
	}

private:
	// A counted reference: the device is destroyed only after its last child. The device keeps no
	// pointer to its children, so no cycle arises.
	TRefCountPtr<ID3D12Device> Device;
};

// A COM front for a shared timeline. Completed value, blocking wait and direct signal all go to
// that timeline, and the fence stores no value of its own that could drift from it.
class FD3D12Fence final : public TD3D12DeviceChild<ID3D12Fence>
{
public:
	FD3D12Fence(ID3D12Device* InDevice, std::shared_ptr<FVulkanTimeline> InTimeline)
	    : TD3D12DeviceChild(InDevice), Timeline(std::move(InTimeline))
	{
	}

	// Lets FD3D12CommandQueue signal and wait on the same timeline that this fence reports from.
	const std::shared_ptr<FVulkanTimeline>& GetTimeline() const { return Timeline; }

	virtual UINT64 GetCompletedValue() override { return Timeline->GetValue(); }
	virtual HRESULT SetEventOnCompletion(UINT64 Value, HANDLE hEvent) override;
	virtual HRESULT Signal(UINT64 Value) override;

protected:
	virtual bool IsInterface(REFIID riid) const override;

private:
	std::shared_ptr<FVulkanTimeline> Timeline;
};

// Pairs an image with the description it was created from. GetDesc returns that description
// unchanged, which needs no fixing up because the device accepts only explicit values, such as
// MipLevels 1 and not 0.
class FD3D12Resource final : public TD3D12DeviceChild<ID3D12Resource>
{
public:
	FD3D12Resource(ID3D12Device* InDevice, std::shared_ptr<FVulkanImage> InImage, const D3D12_RESOURCE_DESC& InDesc)
	    : TD3D12DeviceChild(InDevice), Image(std::move(InImage)), Desc(InDesc)
	{
	}

	const std::shared_ptr<FVulkanImage>& GetImage() const { return Image; }

	virtual D3D12_RESOURCE_DESC GetDesc() override { return Desc; }

protected:
	virtual bool IsInterface(REFIID riid) const override;
	virtual HRESULT QueryOtherInterface(REFIID riid, void** ppvObject) override;

private:
	// Shared with each pixel reader handed out by QueryOtherInterface, so the image lives until
	// the last holder lets go.
	std::shared_ptr<FVulkanImage> Image;
	D3D12_RESOURCE_DESC Desc;
};

// Puts fence operations on its Vulkan queue. Both methods accept only fences of class FD3D12Fence,
// because they need the timeline behind the interface.
class FD3D12CommandQueue final : public TD3D12DeviceChild<ID3D12CommandQueue>
{
public:
	FD3D12CommandQueue(ID3D12Device* InDevice, std::shared_ptr<FVulkanQueue> InQueue)
	    : TD3D12DeviceChild(InDevice), Queue(std::move(InQueue))
	{
	}

	virtual HRESULT Signal(ID3D12Fence* pFence, UINT64 Value) override;
	virtual HRESULT Wait(ID3D12Fence* pFence, UINT64 Value) override;

protected:
	virtual bool IsInterface(REFIID riid) const override;

private:
	std::shared_ptr<FVulkanQueue> Queue;
};

// Creates the other objects, passing itself to each as the parent to keep alive. It holds no list
// of them.
class FD3D12Device final : public TD3D12Named<ID3D12Device>
{
public:
	virtual HRESULT CreateCommandQueue(const D3D12_COMMAND_QUEUE_DESC* pDesc, REFIID riid,
	                                   void** ppCommandQueue) override;
	virtual HRESULT CreateCommittedResource(const D3D12_HEAP_PROPERTIES* pHeapProperties, D3D12_HEAP_FLAGS HeapFlags,
	                                        const D3D12_RESOURCE_DESC* pDesc,
	                                        D3D12_RESOURCE_STATES InitialResourceState,
	                                        const D3D12_CLEAR_VALUE* pOptimizedClearValue, REFIID riidResource,
	                                        void** ppvResource) override;
	virtual HRESULT CreateFence(UINT64 InitialValue, D3D12_FENCE_FLAGS Flags, REFIID riid, void** ppFence) override;

	/** Why the arguments of CreateCommittedResource are refused; empty when the host can make the resource. */
	static FString CheckCommittedResource(const D3D12_HEAP_PROPERTIES* pHeapProperties, D3D12_HEAP_FLAGS HeapFlags,
	                                      const D3D12_RESOURCE_DESC* pDesc, D3D12_RESOURCE_STATES InitialResourceState,
	                                      const D3D12_CLEAR_VALUE* pOptimizedClearValue);

protected:
	virtual bool IsInterface(REFIID riid) const override;

private:
	// Counts this device for as long as it exists, so RHIGetLiveBackendObjects still reports a
	// device that only a leftover child keeps alive.
	FD3DDeviceCounter Counter;
};
