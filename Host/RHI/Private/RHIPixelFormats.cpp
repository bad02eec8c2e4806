/*
 * Translates pixel formats between the engine, Vulkan and DXGI with plain switches. The tables
 * must agree: going from a pixel format through DXGI to Vulkan gives the same result as going
 * directly. Unlisted formats come out as undefined or unknown, not as an error.
 */
#include "RHIPixelFormats.h"

#include "DynamicRHI.h"
#include "Vulkan/VulkanResources.h"

VkFormat VulkanFormatOfPixelFormat(EPixelFormat Format)
{
	switch (Format)
	{
	case PF_B8G8R8A8:
	case PF_B8G8R8A8_UNORM:
		return VK_FORMAT_B8G8R8A8_UNORM;
	case PF_R8G8B8A8:
		return VK_FORMAT_R8G8B8A8_UNORM;
	case PF_A32B32G32R32F:
		return VK_FORMAT_R32G32B32A32_SFLOAT;
	case PF_FloatRGBA:
		return VK_FORMAT_R16G16B16A16_SFLOAT;
	// Maps to a 32-bit float depth format that has no stencil bits.
	case PF_DepthStencil:
		return VK_FORMAT_D32_SFLOAT;
	default:
		return VK_FORMAT_UNDEFINED;
	}
}

VkFormat VulkanFormatOfDxgiFormat(DXGI_FORMAT Format)
{
	switch (Format)
	{
	case DXGI_FORMAT_B8G8R8A8_UNORM:
	// The unused fourth byte is treated as alpha, so both layouts share a format.
	case DXGI_FORMAT_B8G8R8X8_UNORM:
		return VK_FORMAT_B8G8R8A8_UNORM;
	case DXGI_FORMAT_R8G8B8A8_UNORM:
		return VK_FORMAT_R8G8B8A8_UNORM;
	case DXGI_FORMAT_R32G32B32A32_FLOAT:
		return VK_FORMAT_R32G32B32A32_SFLOAT;
	case DXGI_FORMAT_R16G16B16A16_FLOAT:
		return VK_FORMAT_R16G16B16A16_SFLOAT;
	case DXGI_FORMAT_D32_FLOAT:
		return VK_FORMAT_D32_SFLOAT;
	default:
		return VK_FORMAT_UNDEFINED;
	}
}

DXGI_FORMAT DxgiFormatOfPixelFormat(EPixelFormat Format)
{
	switch (Format)
	{
	case PF_B8G8R8A8:
	case PF_B8G8R8A8_UNORM:
		return DXGI_FORMAT_B8G8R8A8_UNORM;
	case PF_R8G8B8A8:
		return DXGI_FORMAT_R8G8B8A8_UNORM;
	case PF_A32B32G32R32F:
		return DXGI_FORMAT_R32G32B32A32_FLOAT;
	case PF_FloatRGBA:
		return DXGI_FORMAT_R16G16B16A16_FLOAT;
	case PF_DepthStencil:
		return DXGI_FORMAT_D32_FLOAT;
	default:
		return DXGI_FORMAT_UNKNOWN;
	}
}

uint32 RHIGetPixelFormatBytes(EPixelFormat Format)
{
	// The size is that of the Vulkan format chosen above.
	return FVulkanImage::BytesPerPixel(VulkanFormatOfPixelFormat(Format));
}
