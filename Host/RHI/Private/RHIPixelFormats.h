// The formats the host renders, in the engine's, Direct3D's and Vulkan's numbering.
#pragma once

#include "CoreMinimal.h"
#include "Direct3D.h"
#include "PixelFormat.h"

#include <vulkan/vulkan.h>

/** The Vulkan format of an engine pixel format; VK_FORMAT_UNDEFINED for a format the host does not render. */
VkFormat VulkanFormatOfPixelFormat(EPixelFormat Format);

/** The Vulkan format of a Direct3D format; VK_FORMAT_UNDEFINED for a format the host does not render. X8 formats
 * are stored as A8 formats whose alpha nobody reads. */
VkFormat VulkanFormatOfDxgiFormat(DXGI_FORMAT Format);

/** The Direct3D format of an engine pixel format, as native textures report it. */
DXGI_FORMAT DxgiFormatOfPixelFormat(EPixelFormat Format);
