/*
 * Hands out counted references to the Direct3D 11 device and its context; the three getters call
 * AddRef before storing the pointer, so the caller owes one Release.
 */
#include "D3D/D3D11Objects.h"

#include "D3D/HostTextureReader.h"

void FD3D11DeviceContext::GetDevice(ID3D11Device** ppDevice)
{
	Device->AddRef();
	*ppDevice = Device;
}

FD3D11Device::FD3D11Device(std::shared_ptr<FVulkanQueue> Queue)
    : Context(new FD3D11DeviceContext(this, std::move(Queue)))
{
}

FD3D11Device::~FD3D11Device()
{
	Context->Release();
}

void FD3D11Device::GetImmediateContext(ID3D11DeviceContext** ppImmediateContext)
{
	Context->AddRef();
	*ppImmediateContext = Context;
}

void FD3D11Texture2D::GetDevice(ID3D11Device** ppDevice)
{
	Device->AddRef();
	*ppDevice = Device;
}

void FD3D11Texture2D::GetDesc(D3D11_TEXTURE2D_DESC* pDesc)
{
	*pDesc = Desc;
}

HRESULT FD3D11Texture2D::QueryOtherInterface(REFIID riid, void** ppvObject)
{
	// The reader shares ownership of the image, so it can outlive this texture.
	return FHostTextureReader::Query(Image, Desc.Format, riid, ppvObject);
}
