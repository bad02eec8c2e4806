/*
 * Implements the RHI's resource creation functions on top of the Vulkan images and buffers.
 * Textures are backed by a GPU image from the start and may carry a Direct3D object that shares
 * it. Vertex buffers keep a CPU copy and build their GPU buffer when it is first asked for, while
 * uniform buffers copy constants and take references on resources when constructed. Shader code is
 * patched so that both stages fit one descriptor set. Creation functions that check their
 * arguments log an error and return null for input they do not support.
 */
#include "VulkanRHIResources.h"

#include "D3D/D3D11Objects.h"
#include "D3D/D3D12Objects.h"
#include "RHI.h"
#include "RHIPixelFormats.h"
#include "VulkanDynamicRHI.h"

#include <cstring>

DEFINE_LOG_CATEGORY(LogRHI);

const FClearValueBinding FClearValueBinding::None(EClearBinding::ENoneBound);
const FClearValueBinding FClearValueBinding::Black(FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
const FClearValueBinding FClearValueBinding::BlackMaxAlpha(FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
const FClearValueBinding FClearValueBinding::White(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
const FClearValueBinding FClearValueBinding::Transparent(FLinearColor(0.0f, 0.0f, 0.0f, 0.0f));
const FClearValueBinding FClearValueBinding::Green(FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
const FClearValueBinding FClearValueBinding::DepthOne(1.0f, 0);
const FClearValueBinding FClearValueBinding::DepthZero(0.0f, 0);
// Equal to DepthZero, which fits a depth range whose far plane lies at 0.
const FClearValueBinding FClearValueBinding::DepthFar(0.0f, 0);

// ---------------------------------------------------------------------------------------------------------------
// Textures

FVulkanTexture2D::FVulkanTexture2D(std::shared_ptr<FVulkanImage> InImage, EPixelFormat InFormat,
                                   ETextureCreateFlags InFlags, const FClearValueBinding& InClearValue,
                                   IUnknown* InNativeOwner, void* InNativeResource)
    : FRHITexture2D(InImage->GetWidth(), InImage->GetHeight(), 1, 1, InFormat, InFlags, InClearValue),
      Image(std::move(InImage)), NativeOwner(InNativeOwner), NativeResource(InNativeResource)
{
}

// The texture owns one reference on its native object: the constructor adds none, so whoever
// creates the texture hands one over.
FVulkanTexture2D::~FVulkanTexture2D()
{
	if (NativeOwner)
	{
		NativeOwner->Release();
	}
}

void* FVulkanTexture2D::GetNativeResource() const
{
	// Without a Direct3D object the Vulkan image handle itself is the native resource, so callers
	// must know which RHI is running before they cast the result.
	return NativeResource ? NativeResource : reinterpret_cast<void*>(Image->GetHandle());
}

// Null for a null texture and for one of another class. The result shares ownership, so the image
// outlives the texture for as long as the caller keeps it.
std::shared_ptr<FVulkanImage> GetVulkanImage(FRHITexture* Texture)
{
	FVulkanTexture2D* Vulkan = Texture ? dynamic_cast<FVulkanTexture2D*>(Texture) : nullptr;
	return Vulkan ? Vulkan->GetImage() : nullptr;
}

// Render target wins when both target flags are set. Initial data overrides either flag and gives
// the shader-readable state, as does a texture with neither flag.
ERHIAccess RHIGetDefaultResourceState(ETextureCreateFlags InUsage, bool bInHasInitialData)
{
	if (EnumHasAnyFlags(InUsage, TexCreate_RenderTargetable) && !bInHasInitialData)
	{
		return ERHIAccess::RTV;
	}
	if (EnumHasAnyFlags(InUsage, TexCreate_DepthStencilTargetable) && !bInHasInitialData)
	{
		return ERHIAccess::DSVWrite;
	}
	return ERHIAccess::SRVMask;
}

ERHIAccess RHIGetDefaultResourceState(EBufferUsageFlags InUsage, bool bInHasInitialData)
{
	return ERHIAccess::VertexOrIndexBuffer;
}

FTexture2DRHIRef RHICreateTexture2D(uint32 SizeX, uint32 SizeY, uint8 Format, uint32 NumMips, uint32 NumSamples,
                                    ETextureCreateFlags Flags, ERHIAccess InResourceState,
                                    FRHIResourceCreateInfo& CreateInfo)
{
	const EPixelFormat PixelFormat = EPixelFormat(Format);
	const VkFormat VulkanFormat = VulkanFormatOfPixelFormat(PixelFormat);
	const bool bDepth = VulkanFormat == VK_FORMAT_D32_SFLOAT;
	// The depth flag and the depth format must come together: a depth format without the flag is
	// refused, and so is the flag on a colour format.
	if (VulkanFormat == VK_FORMAT_UNDEFINED || NumMips != 1 || NumSamples != 1 ||
	    bDepth != EnumHasAnyFlags(Flags, TexCreate_DepthStencilTargetable))
	{
		UE_LOG(LogRHI, Error, TEXT("RHICreateTexture2D: unsupported pixel format %d, %u mips, %u samples or flags"),
		       int32(Format), NumMips, NumSamples);
		return nullptr;
	}
	if (SizeX == 0 || SizeY == 0 || SizeX > uint32(GMaxTextureDimensions) || SizeY > uint32(GMaxTextureDimensions))
	{
		UE_LOG(LogRHI, Error, TEXT("RHICreateTexture2D: unsupported size %ux%u"), SizeX, SizeY);
		return nullptr;
	}
	std::shared_ptr<FVulkanImage> Image = FVulkanImage::Create(
	    SizeX, SizeY, VulkanFormat, bDepth ? EVulkanImageUsage::DepthTarget : EVulkanImageUsage::ColorTarget);
	if (!Image)
	{
		return nullptr;
	}
	FVulkanDynamicRHI& RHI = FVulkanDynamicRHI::Get();
	// Both stay null when the RHI is neither Direct3D 11 nor 12, which makes GetNativeResource
	// fall back to the Vulkan image.
	IUnknown* NativeOwner = nullptr;
	void* NativeResource = nullptr;
	const DXGI_FORMAT DxgiFormat = DxgiFormatOfPixelFormat(PixelFormat);
	if (RHI.IsD3D12())
	{
		D3D12_RESOURCE_DESC Desc{D3D12_RESOURCE_DIMENSION_TEXTURE2D,
		                         0,
		                         SizeX,
		                         SizeY,
		                         1,
		                         1,
		                         DxgiFormat,
		                         {1, 0},
		                         D3D12_TEXTURE_LAYOUT_UNKNOWN,
		                         bDepth ? D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL
		                                : D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET};
		// The resource receives the same image as the texture made below, so work done through
		// either reaches the same pixels.
		FD3D12Resource* Resource = new FD3D12Resource(RHI.GetD3D12Device(), Image, Desc);
		NativeOwner = static_cast<ID3D12Resource*>(Resource);
		// Converted to the interface before it becomes a void pointer: a caller casts it back to
		// ID3D12Resource, and with several bases the object's own address may differ from the
		// interface's.
		NativeResource = static_cast<ID3D12Resource*>(Resource);
	}
	else if (RHI.IsD3D11())
	{
		D3D11_TEXTURE2D_DESC Desc{
		    SizeX,
		    SizeY,
		    1,
		    1,
		    DxgiFormat,
		    {1, 0},
		    D3D11_USAGE_DEFAULT,
		    UINT(bDepth ? D3D11_BIND_DEPTH_STENCIL : D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE),
		    0,
		    EnumHasAnyFlags(Flags, TexCreate_Shared) ? UINT(D3D11_RESOURCE_MISC_SHARED) : 0u};
		FD3D11Texture2D* Texture = new FD3D11Texture2D(RHI.GetD3D11Device(), Image, Desc);
		NativeOwner = static_cast<ID3D11Texture2D*>(Texture);
		NativeResource = static_cast<ID3D11Texture2D*>(Texture);
	}
	return new FVulkanTexture2D(std::move(Image), PixelFormat, Flags, CreateInfo.ClearValueBinding, NativeOwner,
	                            NativeResource);
}

// Copies the image into tightly packed rows, whatever pitch the image is read with. It does not
// wait for the graphics queue, so the caller has to make sure that rendering has finished.
bool RHIReadTexture2DPixels(FRHITexture2D* Texture, TArray<uint8>& OutPixels)
{
	std::shared_ptr<FVulkanImage> Image = GetVulkanImage(Texture);
	const uint8* Pixels = nullptr;
	uint32 RowPitch = 0;
	// A failed BeginRead has already released the read lock, so leaving without EndRead is right
	// here.
	if (!Image || !Image->BeginRead(Pixels, RowPitch))
	{
		return false;
	}
	const uint32 RowBytes = Image->GetWidth() * Image->GetBytesPerPixel();
	OutPixels.SetNumUninitialized(int32(RowBytes * Image->GetHeight()));
	for (uint32 Row = 0; Row < Image->GetHeight(); ++Row)
	{
		// Source and target advance by different steps. For 100 pixels of 4 bytes and a pitch of
		// 512, row 2 is read from byte 1024 and written to byte 800; the padding is left behind.
		std::memcpy(OutPixels.GetData() + size_t(Row) * RowBytes, Pixels + size_t(Row) * RowPitch, RowBytes);
	}
	Image->EndRead();
	return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Vertex buffers

FVulkanVertexBuffer::FVulkanVertexBuffer(uint32 InSize, uint32 InUsage)
    : FRHIVertexBuffer(InSize, InUsage), Contents(InSize, 0)
{
}

// Gives out a pointer into the CPU copy, never into GPU memory. The mutex is held only during this
// call, and bLocked marks the bytes as handed out until Unlock. The pointer stays valid because
// Contents keeps its size.
void* FVulkanVertexBuffer::Lock(uint32 Offset, uint32 LockSize)
{
	std::lock_guard<std::mutex> Guard(ContentsLock);
	// Added in 64 bits, since a 32-bit sum could wrap and pass: offset 4294967280 plus 32 would
	// become 16.
	if (bLocked || uint64(Offset) + LockSize > Contents.size())
	{
		UE_LOG(LogRHI, Error, TEXT("Cannot lock bytes %u to %u of a vertex buffer of %u bytes%s"), Offset,
		       Offset + LockSize, uint32(Contents.size()), bLocked ? TEXT(" that is already locked") : TEXT(""));
		return nullptr;
	}
	bLocked = true;
	return Contents.data() + Offset;
}

void FVulkanVertexBuffer::Unlock()
{
	std::lock_guard<std::mutex> Guard(ContentsLock);
	if (bLocked)
	{
		bLocked = false;
		// The next GetBuffer builds a new buffer from the changed bytes. Whoever still holds the
		// old one keeps its old contents, so recorded work is not altered. An Unlock without a
		// lock leaves the buffer alone.
		Buffer.reset();
	}
}

// Several calls between two unlocks share one upload. If creation fails the result is null, and
// the next call tries again.
std::shared_ptr<FVulkanBuffer> FVulkanVertexBuffer::GetBuffer()
{
	std::lock_guard<std::mutex> Guard(ContentsLock);
	if (!Buffer)
	{
		Buffer = FVulkanBuffer::Create(Contents.size(), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
		if (Buffer)
		{
			std::memcpy(Buffer->GetMappedData(), Contents.data(), Contents.size());
			// Needed for memory that is not coherent, where the GPU might otherwise miss the bytes
			// just copied.
			Buffer->FlushWrites();
		}
	}
	return Buffer;
}

FVertexBufferRHIRef RHICreateVertexBuffer(uint32 Size, uint32 InUsage, ERHIAccess InResourceState,
                                          FRHIResourceCreateInfo& CreateInfo)
{
	if (Size == 0)
	{
		UE_LOG(LogRHI, Error, TEXT("RHICreateVertexBuffer: a vertex buffer needs at least one byte"));
		return nullptr;
	}
	// The contents start as zeros until the first lock writes them.
	return new FVulkanVertexBuffer(Size, InUsage);
}

void* RHILockVertexBuffer(FRHIVertexBuffer* VertexBuffer, uint32 Offset, uint32 Size, EResourceLockMode LockMode)
{
	// The lock mode makes no difference: reading and writing both work on the CPU copy, and each
	// unlock causes a new upload.
	return VertexBuffer ? static_cast<FVulkanVertexBuffer*>(VertexBuffer)->Lock(Offset, Size) : nullptr;
}

void RHIUnlockVertexBuffer(FRHIVertexBuffer* VertexBuffer)
{
	if (VertexBuffer)
	{
		static_cast<FVulkanVertexBuffer*>(VertexBuffer)->Unlock();
	}
}

// ---------------------------------------------------------------------------------------------------------------
// Uniform buffers

FVulkanUniformBuffer::FVulkanUniformBuffer(const void* Contents, const FRHIUniformBufferLayout& InLayout)
    : FRHIUniformBuffer(InLayout)
{
	const uint8* Bytes = static_cast<const uint8*>(Contents);
	// A layout may hold resources only; Constants then stays null, as it does when the buffer
	// cannot be created.
	if (InLayout.ConstantBufferSize > 0)
	{
		Constants = FVulkanBuffer::Create(InLayout.ConstantBufferSize, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT);
		if (Constants)
		{
			// Constants are copied from the start of Contents, so the caller may reuse its memory
			// once the constructor returns.
			std::memcpy(Constants->GetMappedData(), Bytes, InLayout.ConstantBufferSize);
			Constants->FlushWrites();
		}
	}
	for (const FRHIUniformBufferResource& Member : InLayout.Resources)
	{
		FRHIResource* Resource = nullptr;
		// Contents holds a raw resource pointer at the member's offset. Copying its bytes reads it
		// without assuming that the address is aligned for a pointer.
		std::memcpy(&Resource, Bytes + Member.MemberOffset, sizeof(Resource));
		// Null members are added as well, which keeps Resources index for index in step with the
		// layout; FindResource depends on that. The counted pointer keeps the resource alive as
		// long as this buffer.
		Resources.Add(TRefCountPtr<FRHIResource>(Resource));
	}
}

// Finds the position by name in the layout and uses it in Resources. Null means either that no
// member has the name or that the member was null when the buffer was made.
FRHIResource* FVulkanUniformBuffer::FindResource(const FString& MemberName) const
{
	const TArray<FRHIUniformBufferResource>& Members = GetLayout().Resources;
	for (int32 Index = 0; Index < Members.Num(); ++Index)
	{
		if (Members[Index].MemberName == MemberName)
		{
			return Resources[Index];
		}
	}
	return nullptr;
}

FUniformBufferRHIRef RHICreateUniformBuffer(const void* Contents, const FRHIUniformBufferLayout& Layout,
                                            EUniformBufferUsage Usage)
{
	if (!Contents)
	{
		UE_LOG(LogRHI, Error, TEXT("RHICreateUniformBuffer: no contents for '%s'"), *Layout.Name);
		return nullptr;
	}
	return new FVulkanUniformBuffer(Contents, Layout);
}

// ---------------------------------------------------------------------------------------------------------------
// Shaders

namespace
{
	constexpr uint32 SpirvOpDecorate = 71;
	constexpr uint32 SpirvDecorationBinding = 33;
	constexpr uint32 SpirvDecorationDescriptorSet = 34;
	// Instructions begin after the five header words of a SPIR-V module.
	constexpr uint32 SpirvHeaderWords = 5;
} // namespace

FVulkanShaderCode::FVulkanShaderCode(const FShaderCodeWithBindings& InCode, bool bPixelStage)
    : Code(InCode), Words(InCode.Words.GetData(), InCode.Words.GetData() + InCode.Words.Num()),
      BindingBase(bPixelStage ? PixelBindingBase : 0)
{
	// Both stages bind through one pushed descriptor set: every binding goes to set 0, and the pixel shader's
	// bindings move past the vertex shader's.
	for (size_t Index = SpirvHeaderWords; Index < Words.size();)
	{
		// An instruction's first word has its length in words in the upper half and its opcode in
		// the lower. For example, 0x00040047 is 4 words long with opcode 71, a decoration.
		const uint32 WordCount = Words[Index] >> 16;
		const uint32 Opcode = Words[Index] & 0xffff;
		// A length of 0 would keep the loop on the same word forever, and one beyond the end would
		// read outside Words; either ends the patching.
		if (WordCount == 0 || Index + WordCount > Words.size())
		{
			break;
		}
		// The words are opcode, target, decoration and operand. Decorations without an operand
		// have only 3, so the length is checked before the fourth is touched.
		if (Opcode == SpirvOpDecorate && WordCount >= 4)
		{
			if (Words[Index + 2] == SpirvDecorationDescriptorSet)
			{
				Words[Index + 3] = 0;
			}
			else if (Words[Index + 2] == SpirvDecorationBinding)
			{
				// A vertex shader adds 0 and keeps its numbers; in a pixel shader binding 2
				// becomes PixelBindingBase + 2. Code that binds pixel resources must add the same
				// base.
				Words[Index + 3] += BindingBase;
			}
		}
		Index += WordCount;
	}
}

FVertexShaderRHIRef RHICreateVertexShader(const FShaderCodeWithBindings& Code)
{
	// A module of five words or fewer has no instruction after its header. Only the length is
	// tested here, not the contents.
	if (Code.Words.Num() <= int32(SpirvHeaderWords))
	{
		UE_LOG(LogRHI, Error, TEXT("RHICreateVertexShader: no SPIR-V"));
		return nullptr;
	}
	return new FVulkanVertexShader(Code);
}

FPixelShaderRHIRef RHICreatePixelShader(const FShaderCodeWithBindings& Code)
{
	if (Code.Words.Num() <= int32(SpirvHeaderWords))
	{
		UE_LOG(LogRHI, Error, TEXT("RHICreatePixelShader: no SPIR-V"));
		return nullptr;
	}
	return new FVulkanPixelShader(Code);
}

// ---------------------------------------------------------------------------------------------------------------
// Fixed-function states and vertex declarations

FVulkanSamplerState::FVulkanSamplerState(const FSamplerStateInitializerRHI& InInitializer)
    : FRHISamplerState(InInitializer)
{
	// Modes not listed, wrapping among them, become repeat.
	auto AddressMode = [](ESamplerAddressMode Mode)
	{
		switch (Mode)
		{
		case AM_Clamp:
			return VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
		case AM_Mirror:
			return VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT;
		case AM_Border:
			return VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_BORDER;
		default:
			return VK_SAMPLER_ADDRESS_MODE_REPEAT;
		}
	};
	// The two point filters pick the nearest texel; all others, the remaining anisotropic ones
	// included, filter linearly, and anisotropy itself stays off in the zeroed create info.
	const bool bPoint = InInitializer.Filter == SF_Point || InInitializer.Filter == SF_AnisotropicPoint;
	VkSamplerCreateInfo Info{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
	Info.magFilter = bPoint ? VK_FILTER_NEAREST : VK_FILTER_LINEAR;
	Info.minFilter = Info.magFilter;
	// Only trilinear blends between mip levels; bilinear reads the nearest one.
	Info.mipmapMode =
	    InInitializer.Filter == SF_Trilinear ? VK_SAMPLER_MIPMAP_MODE_LINEAR : VK_SAMPLER_MIPMAP_MODE_NEAREST;
	Info.addressModeU = AddressMode(InInitializer.AddressU);
	Info.addressModeV = AddressMode(InInitializer.AddressV);
	Info.addressModeW = AddressMode(InInitializer.AddressW);
	// The zeroed default would clamp sampling to the first mip level.
	Info.maxLod = VK_LOD_CLAMP_NONE;
	Info.borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
	Sampler = FVulkanSampler::Create(Info);
}

FVertexDeclarationRHIRef RHICreateVertexDeclaration(const FVertexDeclarationElementList& Elements)
{
	return new FRHIVertexDeclaration(Elements);
}

FBlendStateRHIRef RHICreateBlendState(const FBlendStateInitializerRHI& Initializer)
{
	return new FRHIBlendState(Initializer);
}

FRasterizerStateRHIRef RHICreateRasterizerState(const FRasterizerStateInitializerRHI& Initializer)
{
	return new FRHIRasterizerState(Initializer);
}

FDepthStencilStateRHIRef RHICreateDepthStencilState(const FDepthStencilStateInitializerRHI& Initializer)
{
	return new FRHIDepthStencilState(Initializer);
}

// Unlike the blend, rasterizer and depth states above, which are plain RHI objects around their
// initializer, a sampler state makes its Vulkan sampler at once in the constructor.
FSamplerStateRHIRef RHICreateSamplerState(const FSamplerStateInitializerRHI& Initializer)
{
	return new FVulkanSamplerState(Initializer);
}
