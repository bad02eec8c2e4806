// The host's Direct3D 11 objects on the Vulkan backend: the device, its immediate context and 2D textures.
#pragma once

#include "CoreMinimal.h"
#include "D3D/D3DObject.h"
#include "Templates/RefCounting.h"
#include "Vulkan/VulkanQueue.h"
#include "Vulkan/VulkanResources.h"

#include <memory>

/** The immediate context; its Flush waits for the GPU work handed to the RHI's graphics queue. */
class FD3D11DeviceContext final : public TD3DObject<ID3D11DeviceContext>
{
public:
	FD3D11DeviceContext(ID3D11Device* InDevice, std::shared_ptr<FVulkanQueue> InQueue)
	    : Device(InDevice), Queue(std::move(InQueue))
	{
	}

	virtual void GetDevice(ID3D11Device** ppDevice) override;
	virtual void Flush() override { Queue->Flush(); }

protected:
	virtual bool IsInterface(REFIID riid) const override { return riid == IID_ID3D11DeviceContext; }

private:
	/** Not counted: the device owns its context. */
	ID3D11Device* Device;
	std::shared_ptr<FVulkanQueue> Queue;
};

class FD3D11Device final : public TD3DObject<ID3D11Device>
{
public:
	explicit FD3D11Device(std::shared_ptr<FVulkanQueue> Queue);
	virtual ~FD3D11Device() override;

	virtual void GetImmediateContext(ID3D11DeviceContext** ppImmediateContext) override;

protected:
	virtual bool IsInterface(REFIID riid) const override { return riid == IID_ID3D11Device; }

private:
	FD3DDeviceCounter Counter;
	FD3D11DeviceContext* Context;
};

class FD3D11Texture2D final : public TD3DObject<ID3D11Texture2D>
{
public:
	FD3D11Texture2D(ID3D11Device* InDevice, std::shared_ptr<FVulkanImage> InImage, const D3D11_TEXTURE2D_DESC& InDesc)
	    : Device(InDevice), Image(std::move(InImage)), Desc(InDesc)
	{
	}

	virtual void GetDevice(ID3D11Device** ppDevice) override;
	virtual void GetDesc(D3D11_TEXTURE2D_DESC* pDesc) override;

protected:
	virtual bool IsInterface(REFIID riid) const override
	{
		return riid == IID_ID3D11Texture2D || riid == IID_ID3D11Resource;
	}
	virtual HRESULT QueryOtherInterface(REFIID riid, void** ppvObject) override;

private:
	TRefCountPtr<ID3D11Device> Device;
	std::shared_ptr<FVulkanImage> Image;
	D3D11_TEXTURE2D_DESC Desc;
};
