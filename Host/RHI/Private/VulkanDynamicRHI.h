// The host's dynamic RHI: one graphics queue on the Vulkan device, and the native Direct3D objects of the RHI named
// on the command line.
#pragma once

#include "CoreMinimal.h"
#include "D3D/D3D11Objects.h"
#include "D3D/D3D12Objects.h"
#include "DynamicRHI.h"
#include "Vulkan/VulkanQueue.h"

#include <memory>
#include <mutex>

class FVulkanDynamicRHI final : public FDynamicRHI
{
public:
	explicit FVulkanDynamicRHI(const FString& InName);
	virtual ~FVulkanDynamicRHI() override;

	/** GDynamicRHI; a fatal error before RHIInit. */
	static FVulkanDynamicRHI& Get();

	bool IsD3D11() const { return bD3D11; }
	bool IsD3D12() const { return bD3D12; }

	/** The queue the immediate command list's work runs on (made on first use). */
	const std::shared_ptr<FVulkanQueue>& GetGraphicsQueue();
	ID3D11Device* GetD3D11Device();
	ID3D12Device* GetD3D12Device();

	virtual const TCHAR* GetName() override { return *Name; }
	virtual void* RHIGetNativeDevice() override;
	virtual void* RHIGetNativeGraphicsQueue() override;
	virtual FTexture2DRHIRef RHICreateTexture2DFromResource(EPixelFormat Format, ETextureCreateFlags TexCreateFlags,
	                                                        const FClearValueBinding& ClearValueBinding,
	                                                        ID3D12Resource* Resource) override;

private:
	const FString Name;
	const bool bD3D11;
	const bool bD3D12;

	std::mutex Lock;
	std::shared_ptr<FVulkanQueue> GraphicsQueue;
	TRefCountPtr<ID3D11Device> D3D11Device;
	TRefCountPtr<ID3D12Device> D3D12Device;
	TRefCountPtr<ID3D12CommandQueue> D3D12GraphicsQueue;
};
