// GPU memory objects of the Vulkan backend: images (textures and render targets) and host-visible buffers.
#pragma once

#include "CoreMinimal.h"

#include <vulkan/vulkan.h>

#include <memory>
#include <mutex>

/** What an image is used for. */
enum class EVulkanImageUsage : uint8
{
	/** A colour render target that shaders may also sample. */
	ColorTarget,
	/** A depth target. */
	DepthTarget,
};

/** A 2D image with its memory and view, kept in VK_IMAGE_LAYOUT_GENERAL for its whole life so that it can be a
 * render target, a shader input and a copy source without layout bookkeeping. Where the device can render into
 * linear images in memory the CPU can see, colour images are made that way and read without a copy. */
class RHI_API FVulkanImage
{
public:
	/** A new image; null (after logging why) for a zero size, an unsupported format or exhausted memory. */
	static std::shared_ptr<FVulkanImage> Create(uint32 Width, uint32 Height, VkFormat Format, EVulkanImageUsage Usage);
	~FVulkanImage();
	FVulkanImage(const FVulkanImage&) = delete;
	FVulkanImage& operator=(const FVulkanImage&) = delete;

	VkImage GetHandle() const { return Image; }
	VkImageView GetView() const { return View; }
	VkFormat GetFormat() const { return Format; }
	uint32 GetWidth() const { return Width; }
	uint32 GetHeight() const { return Height; }
	bool IsDepth() const { return Usage == EVulkanImageUsage::DepthTarget; }
	/** True when BeginRead maps the image's own memory. */
	bool IsReadWithoutCopy() const { return MappedPixels != nullptr; }
	uint32 GetBytesPerPixel() const;

	/** Bytes per pixel of a format the backend creates; 0 for any other. */
	static uint32 BytesPerPixel(VkFormat Format);

	/** Starts a read of the pixels as the GPU last wrote them: the image's mapped memory, or a copy in a buffer of
	 * the image when the CPU cannot see its memory. Reads of one image are serialised; each BeginRead that answers
	 * true must be followed by EndRead on the same thread. The caller orders the read after the GPU's writes. */
	bool BeginRead(const uint8*& OutPixels, uint32& OutRowPitch);
	void EndRead();

private:
	FVulkanImage() = default;

	VkImage Image = VK_NULL_HANDLE;
	VkDeviceMemory Memory = VK_NULL_HANDLE;
	VkImageView View = VK_NULL_HANDLE;
	VkFormat Format = VK_FORMAT_UNDEFINED;
	EVulkanImageUsage Usage = EVulkanImageUsage::ColorTarget;
	uint32 Width = 0;
	uint32 Height = 0;
	/** Mapped pixels of a linear image in CPU-visible memory; null otherwise. */
	uint8* MappedPixels = nullptr;
	uint32 MappedRowPitch = 0;
	bool bMappedCoherent = true;

	std::mutex ReadLock;
	std::shared_ptr<class FVulkanBuffer> ReadbackBuffer;
};

/** A buffer in memory that both the CPU and the GPU see, mapped for its whole life. */
class RHI_API FVulkanBuffer
{
public:
	/** A new buffer; null (after logging why) for size 0 or exhausted memory. */
	static std::shared_ptr<FVulkanBuffer> Create(VkDeviceSize Size, VkBufferUsageFlags Usage);
	~FVulkanBuffer();
	FVulkanBuffer(const FVulkanBuffer&) = delete;
	FVulkanBuffer& operator=(const FVulkanBuffer&) = delete;

	VkBuffer GetHandle() const { return Buffer; }
	VkDeviceSize GetSize() const { return Size; }
	uint8* GetMappedData() const { return Mapped; }
	/** Makes the GPU's writes visible to the CPU where the memory is not coherent. */
	void InvalidateForRead() const;
	/** Makes the CPU's writes visible to the GPU where the memory is not coherent. */
	void FlushWrites() const;

private:
	FVulkanBuffer() = default;

	VkBuffer Buffer = VK_NULL_HANDLE;
	VkDeviceMemory Memory = VK_NULL_HANDLE;
	VkDeviceSize Size = 0;
	uint8* Mapped = nullptr;
	bool bCoherent = true;
};
