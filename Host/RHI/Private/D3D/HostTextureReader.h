// The pixel reader handed out by native textures and resources (IHostTextureReader).
#pragma once

#include "D3DObject.h"
#include "Vulkan/VulkanResources.h"

#include <memory>

/** Reads one image's pixels for a library; answers QueryInterface(IID_IHostTextureReader) of the texture that owns
 * the image. */
class FHostTextureReader final : public TD3DObject<IHostTextureReader>
{
public:
	FHostTextureReader(std::shared_ptr<FVulkanImage> InImage, DXGI_FORMAT InFormat)
	    : Image(std::move(InImage)), Format(InFormat)
	{
	}
	virtual ~FHostTextureReader() override { EndRead(); }

	/** Answers QueryInterface for IID_IHostTextureReader with a new reader of Image. */
	static HRESULT Query(const std::shared_ptr<FVulkanImage>& Image, DXGI_FORMAT Format, REFIID riid, void** ppvObject);

	virtual HRESULT BeginRead(HOST_TEXTURE_READ* pRead) override;
	virtual void EndRead() override;

protected:
	virtual bool IsInterface(REFIID riid) const override { return riid == IID_IHostTextureReader; }

private:
	std::shared_ptr<FVulkanImage> Image;
	DXGI_FORMAT Format;
	bool bReading = false;
};
