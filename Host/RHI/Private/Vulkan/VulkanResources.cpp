/*
 * Creates images and buffers together with their memory and gives the CPU access to their
 * contents. Both Create functions fill a new object step by step and return null on the first
 * failure, leaving the destructor to free what was made so far. An image takes one of two paths,
 * fixed at creation: linear and permanently mapped, or optimal and read through a buffer made at
 * the first read. BeginRead hides the difference and holds ReadLock until EndRead. Memory that is
 * not coherent needs an explicit invalidate before CPU reads and a flush after CPU writes.
 */
#include "VulkanResources.h"

#include "VulkanDevice.h"

namespace
{
	// Answers whether linear tiling offers everything a colour image is created for. All four
	// features are needed at once: a format that can be sampled and copied but not rendered to in
	// linear tiling fails the test.
	bool SupportsLinearColorTarget(VkFormat Format)
	{
		VkFormatProperties Properties;
		vkGetPhysicalDeviceFormatProperties(FVulkanDevice::Get().GetPhysicalDevice(), Format, &Properties);
		const VkFormatFeatureFlags Needed = VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BIT |
		                                    VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT | VK_FORMAT_FEATURE_TRANSFER_SRC_BIT |
		                                    VK_FORMAT_FEATURE_TRANSFER_DST_BIT;
		return (Properties.linearTilingFeatures & Needed) == Needed;
	}

	// Picks a memory type that the resource accepts and that has the Required properties, then
	// allocates exactly the size Vulkan asked for. OutFlags receives all properties of the chosen
	// type, which can exceed Required; callers use it to learn whether the memory is coherent.
	bool Allocate(const VkMemoryRequirements& Requirements, VkMemoryPropertyFlags Required, VkDeviceMemory& OutMemory,
	              VkMemoryPropertyFlags& OutFlags)
	{
		FVulkanDevice& Device = FVulkanDevice::Get();
		const int32 Type = Device.FindMemoryType(Requirements.memoryTypeBits, Required);
		if (Type < 0)
		{
			return false;
		}
		VkMemoryAllocateInfo Info{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
		Info.allocationSize = Requirements.size;
		Info.memoryTypeIndex = uint32(Type);
		OutFlags = Device.GetMemoryTypeFlags(uint32(Type));
		return VK_CHECKED(vkAllocateMemory(Device.GetHandle(), &Info, nullptr, &OutMemory));
	}
} // namespace

// Doubles as the list of supported formats, since Create refuses a format that yields 0 here. A
// new format needs its size added, because read pitches and buffer sizes are computed from it.
uint32 FVulkanImage::BytesPerPixel(VkFormat Format)
{
	switch (Format)
	{
	case VK_FORMAT_B8G8R8A8_UNORM:
	case VK_FORMAT_R8G8B8A8_UNORM:
	case VK_FORMAT_D32_SFLOAT:
		return 4;
	case VK_FORMAT_R16G16B16A16_SFLOAT:
		return 8;
	case VK_FORMAT_R32G32B32A32_SFLOAT:
		return 16;
	default:
		return 0;
	}
}

uint32 FVulkanImage::GetBytesPerPixel() const
{
	return BytesPerPixel(Format);
}

std::shared_ptr<FVulkanImage> FVulkanImage::Create(uint32 Width, uint32 Height, VkFormat Format,
                                                   EVulkanImageUsage Usage)
{
	const bool bDepth = Usage == EVulkanImageUsage::DepthTarget;
	// The last test demands that usage and format agree in both directions: a depth target must be
	// D32, and D32 must be a depth target.
	if (Width == 0 || Height == 0 || BytesPerPixel(Format) == 0 || bDepth != (Format == VK_FORMAT_D32_SFLOAT))
	{
		UE_LOG(LogVulkanRHI, Error, TEXT("Cannot create a %ux%u image of Vulkan format %d"), Width, Height,
		       int32(Format));
		return nullptr;
	}
	FVulkanDevice& Device = FVulkanDevice::Get();
	std::shared_ptr<FVulkanImage> Result(new FVulkanImage());
	Result->Format = Format;
	Result->Usage = Usage;
	Result->Width = Width;
	Result->Height = Height;

	// Depth images skip the linear path and are read through a copy.
	const bool bTryLinear = !bDepth && SupportsLinearColorTarget(Format);
	VkImageCreateInfo Info{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
	Info.imageType = VK_IMAGE_TYPE_2D;
	Info.format = Format;
	Info.extent = {Width, Height, 1};
	Info.mipLevels = 1;
	Info.arrayLayers = 1;
	Info.samples = VK_SAMPLE_COUNT_1_BIT;
	Info.tiling = bTryLinear ? VK_IMAGE_TILING_LINEAR : VK_IMAGE_TILING_OPTIMAL;
	Info.usage = VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT |
	             (bDepth ? VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT
	                     : VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT);
	Info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
	Info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
	if (!VK_CHECKED(vkCreateImage(Device.GetHandle(), &Info, nullptr, &Result->Image)))
	{
		return nullptr;
	}
	VkMemoryRequirements Requirements;
	vkGetImageMemoryRequirements(Device.GetHandle(), Result->Image, &Requirements);
	VkMemoryPropertyFlags MemoryFlags = 0;
	// Linear tiling helps only if the memory is both device local and host visible. When no such
	// memory can be had, bMapped stays false and the image is made again with optimal tiling.
	bool bMapped =
	    bTryLinear && Allocate(Requirements, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT | VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT,
	                           Result->Memory, MemoryFlags);
	if (!bMapped && bTryLinear)
	{
		// No memory that is both fast for the GPU and visible to the CPU: an optimal image read through a copy.
		vkDestroyImage(Device.GetHandle(), Result->Image, nullptr);
		Info.tiling = VK_IMAGE_TILING_OPTIMAL;
		if (!VK_CHECKED(vkCreateImage(Device.GetHandle(), &Info, nullptr, &Result->Image)))
		{
			// The old handle was destroyed above; left in place, it would be destroyed a second
			// time by the destructor.
			Result->Image = VK_NULL_HANDLE;
			return nullptr;
		}
		// Size and permitted memory types depend on the tiling, so the linear image's answers no
		// longer apply.
		vkGetImageMemoryRequirements(Device.GetHandle(), Result->Image, &Requirements);
	}
	if (!bMapped && !Allocate(Requirements, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, Result->Memory, MemoryFlags))
	{
		UE_LOG(LogVulkanRHI, Error, TEXT("No memory for a %ux%u image"), Width, Height);
		return nullptr;
	}
	if (!VK_CHECKED(vkBindImageMemory(Device.GetHandle(), Result->Image, Result->Memory, 0)))
	{
		return nullptr;
	}
	if (bMapped)
	{
		VkImageSubresource Subresource{VK_IMAGE_ASPECT_COLOR_BIT, 0, 0};
		VkSubresourceLayout Layout;
		// The driver chooses where the pixels start and how far rows are apart. A row of 100
		// four-byte pixels fills 400 bytes, yet its pitch may be 512, so readers must step by
		// MappedRowPitch and not by the width.
		vkGetImageSubresourceLayout(Device.GetHandle(), Result->Image, &Subresource, &Layout);
		void* Mapped = nullptr;
		// The mapping lasts as long as the memory: nothing unmaps it, and freeing the memory ends
		// it.
		if (!VK_CHECKED(vkMapMemory(Device.GetHandle(), Result->Memory, 0, VK_WHOLE_SIZE, 0, &Mapped)))
		{
			return nullptr;
		}
		Result->MappedPixels = static_cast<uint8*>(Mapped) + Layout.offset;
		Result->MappedRowPitch = uint32(Layout.rowPitch);
		Result->bMappedCoherent = (MemoryFlags & VK_MEMORY_PROPERTY_HOST_COHERENT_BIT) != 0;
	}

	const VkImageAspectFlags Aspect = bDepth ? VK_IMAGE_ASPECT_DEPTH_BIT : VK_IMAGE_ASPECT_COLOR_BIT;
	VkImageViewCreateInfo ViewInfo{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
	ViewInfo.image = Result->Image;
	ViewInfo.viewType = VK_IMAGE_VIEW_TYPE_2D;
	ViewInfo.format = Format;
	ViewInfo.subresourceRange = {Aspect, 0, 1, 0, 1};
	if (!VK_CHECKED(vkCreateImageView(Device.GetHandle(), &ViewInfo, nullptr, &Result->View)))
	{
		return nullptr;
	}

	const VkImage Image = Result->Image;
	// The rest of the backend expects the GENERAL layout, so the image is moved there before
	// anyone receives it. Coming from UNDEFINED discards the contents, which costs nothing for a
	// new image; its pixels stay undefined until something writes them.
	const bool bTransitioned = Device.RunAndWait(
	    [Image, Aspect](VkCommandBuffer Commands)
	    {
		    VkImageMemoryBarrier Barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
		    Barrier.srcAccessMask = 0;
		    Barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
		    Barrier.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
		    Barrier.newLayout = VK_IMAGE_LAYOUT_GENERAL;
		    Barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
		    Barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
		    Barrier.image = Image;
		    Barrier.subresourceRange = {Aspect, 0, 1, 0, 1};
		    vkCmdPipelineBarrier(Commands, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 0,
		                         nullptr, 0, nullptr, 1, &Barrier);
	    });
	return bTransitioned ? Result : nullptr;
}

FVulkanImage::~FVulkanImage()
{
	// The view refers to the image and the image to the memory, so they go in that order. Vulkan
	// ignores null handles here, which lets this clean up after a Create that stopped halfway.
	VkDevice Device = FVulkanDevice::Get().GetHandle();
	vkDestroyImageView(Device, View, nullptr);
	vkDestroyImage(Device, Image, nullptr);
	vkFreeMemory(Device, Memory, nullptr);
}

bool FVulkanImage::BeginRead(const uint8*& OutPixels, uint32& OutRowPitch)
{
	// Stays locked when this returns true, because the caller reads the mapped memory or the
	// shared readback buffer until EndRead.
	ReadLock.lock();
	FVulkanDevice& Device = FVulkanDevice::Get();
	if (MappedPixels)
	{
		// Without coherence the CPU cache may still hold old pixels.
		if (!bMappedCoherent)
		{
			VkMappedMemoryRange Range{VK_STRUCTURE_TYPE_MAPPED_MEMORY_RANGE};
			Range.memory = Memory;
			Range.size = VK_WHOLE_SIZE;
			vkInvalidateMappedMemoryRanges(Device.GetHandle(), 1, &Range);
		}
		OutPixels = MappedPixels;
		OutRowPitch = MappedRowPitch;
		return true;
	}
	const uint32 RowPitch = Width * GetBytesPerPixel();
	if (!ReadbackBuffer)
	{
		// Made once and reused, as the image's size never changes; if creation fails, the next
		// read tries again. The product is taken in 64 bits: 16384 x 16384 pixels of 16 bytes are
		// 4294967296 bytes, which would wrap to 0 in 32 bits.
		ReadbackBuffer = FVulkanBuffer::Create(VkDeviceSize(RowPitch) * Height, VK_BUFFER_USAGE_TRANSFER_DST_BIT);
	}
	const VkImage SourceImage = Image;
	const VkBuffer Destination = ReadbackBuffer ? ReadbackBuffer->GetHandle() : VK_NULL_HANDLE;
	const VkImageAspectFlags Aspect = IsDepth() ? VK_IMAGE_ASPECT_DEPTH_BIT : VK_IMAGE_ASPECT_COLOR_BIT;
	const uint32 CopyWidth = Width;
	const uint32 CopyHeight = Height;
	if (!Destination ||
	    !Device.RunAndWait(
	        [=](VkCommandBuffer Commands)
	        {
		        VkBufferImageCopy Region{};
		        // The buffer row length is left at 0, which Vulkan takes as tightly packed rows,
		        // matching RowPitch.
		        Region.imageSubresource = {Aspect, 0, 0, 1};
		        Region.imageExtent = {CopyWidth, CopyHeight, 1};
		        vkCmdCopyImageToBuffer(Commands, SourceImage, VK_IMAGE_LAYOUT_GENERAL, Destination, 1, &Region);
		        // Makes the copied bytes available to host reads; InvalidateForRead below then
		        // handles the CPU's side for memory that is not coherent.
		        VkMemoryBarrier Barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
		        Barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
		        Barrier.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
		        vkCmdPipelineBarrier(Commands, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1,
		                             &Barrier, 0, nullptr, 0, nullptr);
	        }))
	{
		// Callers call EndRead only after a true answer, so a failure has to give the lock back
		// itself.
		ReadLock.unlock();
		return false;
	}
	ReadbackBuffer->InvalidateForRead();
	OutPixels = ReadbackBuffer->GetMappedData();
	OutRowPitch = RowPitch;
	return true;
}

void FVulkanImage::EndRead()
{
	ReadLock.unlock();
}

std::shared_ptr<FVulkanBuffer> FVulkanBuffer::Create(VkDeviceSize Size, VkBufferUsageFlags Usage)
{
	if (Size == 0)
	{
		UE_LOG(LogVulkanRHI, Error, TEXT("Cannot create an empty buffer"));
		return nullptr;
	}
	FVulkanDevice& Device = FVulkanDevice::Get();
	std::shared_ptr<FVulkanBuffer> Result(new FVulkanBuffer());
	Result->Size = Size;
	VkBufferCreateInfo Info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
	Info.size = Size;
	Info.usage = Usage;
	Info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
	if (!VK_CHECKED(vkCreateBuffer(Device.GetHandle(), &Info, nullptr, &Result->Buffer)))
	{
		return nullptr;
	}
	VkMemoryRequirements Requirements;
	vkGetBufferMemoryRequirements(Device.GetHandle(), Result->Buffer, &Requirements);
	VkMemoryPropertyFlags Flags = 0;
	void* Mapped = nullptr;
	// The order matters, since binding and mapping both need the allocated memory; the first
	// failure skips the rest. Only host visibility is required, so coherence is looked up in Flags
	// afterwards.
	if (!Allocate(Requirements, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT, Result->Memory, Flags) ||
	    !VK_CHECKED(vkBindBufferMemory(Device.GetHandle(), Result->Buffer, Result->Memory, 0)) ||
	    !VK_CHECKED(vkMapMemory(Device.GetHandle(), Result->Memory, 0, VK_WHOLE_SIZE, 0, &Mapped)))
	{
		UE_LOG(LogVulkanRHI, Error, TEXT("No memory for a buffer of %u bytes"), uint32(Size));
		return nullptr;
	}
	Result->Mapped = static_cast<uint8*>(Mapped);
	Result->bCoherent = (Flags & VK_MEMORY_PROPERTY_HOST_COHERENT_BIT) != 0;
	return Result;
}

FVulkanBuffer::~FVulkanBuffer()
{
	VkDevice Device = FVulkanDevice::Get().GetHandle();
	vkDestroyBuffer(Device, Buffer, nullptr);
	vkFreeMemory(Device, Memory, nullptr);
}

void FVulkanBuffer::InvalidateForRead() const
{
	if (!bCoherent)
	{
		// Offset 0 with VK_WHOLE_SIZE covers the whole allocation and avoids rounding a smaller
		// range to the device's non-coherent atom size.
		VkMappedMemoryRange Range{VK_STRUCTURE_TYPE_MAPPED_MEMORY_RANGE};
		Range.memory = Memory;
		Range.size = VK_WHOLE_SIZE;
		vkInvalidateMappedMemoryRanges(FVulkanDevice::Get().GetHandle(), 1, &Range);
	}
}

void FVulkanBuffer::FlushWrites() const
{
	if (!bCoherent)
	{
		VkMappedMemoryRange Range{VK_STRUCTURE_TYPE_MAPPED_MEMORY_RANGE};
		Range.memory = Memory;
		Range.size = VK_WHOLE_SIZE;
		vkFlushMappedMemoryRanges(FVulkanDevice::Get().GetHandle(), 1, &Range);
	}
}
