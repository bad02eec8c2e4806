/*
 * Lends an image's pixels to a caller between BeginRead and EndRead, one read at a time per
 * reader.
 */
#include "D3D/HostTextureReader.h"

HRESULT FHostTextureReader::Query(const std::shared_ptr<FVulkanImage>& Image, DXGI_FORMAT Format, REFIID riid,
                                  void** ppvObject)
{
	if (!(riid == IID_IHostTextureReader))
	{
		return E_NOINTERFACE;
	}
	*ppvObject = static_cast<IHostTextureReader*>(new FHostTextureReader(Image, Format));
	return S_OK;
}

HRESULT FHostTextureReader::BeginRead(HOST_TEXTURE_READ* pRead)
{
	if (!pRead)
	{
		return E_POINTER;
	}
	if (bReading)
	{
		return E_FAIL;
	}
	const uint8* Pixels = nullptr;
	uint32 RowPitch = 0;
	if (!Image->BeginRead(Pixels, RowPitch))
	{
		return E_FAIL;
	}
	// Set only once the image has granted the read, so EndRead never ends one that did not start.
	bReading = true;
	pRead->Width = Image->GetWidth();
	pRead->Height = Image->GetHeight();
	pRead->Format = Format;
	pRead->RowPitch = RowPitch;
	pRead->pPixels = Pixels;
	pRead->bMapped = Image->IsReadWithoutCopy() ? TRUE : FALSE;
	return S_OK;
}

void FHostTextureReader::EndRead()
{
	// Makes repeated calls harmless, such as the destructor's after an explicit EndRead.
	if (bReading)
	{
		bReading = false;
		Image->EndRead();
	}
}
