// Stands in for the engine's dynamic RHI: the functions that create RHI resources, and GDynamicRHI, which hands out
// the native device and graphics command queue and wraps a native Direct3D 12 resource as an engine texture.
// Resources can be created from any thread; every GPU object lives on the host's one Vulkan device.
#pragma once

#include "CoreMinimal.h"
#include "Direct3D.h"
#include "RHIResources.h"
#include "ShaderCodeWithBindings.h"

/** The RHI in use, made by RHIInit. */
class RHI_API FDynamicRHI
{
public:
	virtual ~FDynamicRHI() = default;

	/** The RHI's name, as registered under NAME_RHI. */
	virtual const TCHAR* GetName() = 0;

	/** The native device: an ID3D11Device with Direct3D 11, an ID3D12Device with Direct3D 12, the VkDevice with
	 * Vulkan. The RHI keeps the reference. */
	virtual void* RHIGetNativeDevice() = 0;

	/** The native graphics command queue: an ID3D12CommandQueue with Direct3D 12 (the queue the immediate command
	 * list's work runs on), null otherwise. The RHI keeps the reference. */
	virtual void* RHIGetNativeGraphicsQueue() = 0;

	/** An engine texture around a 2D Direct3D 12 resource of the host's device (the texture holds a reference to
	 * it); null, after logging why, without Direct3D 12 or when Format does not match the resource's format. */
	virtual FTexture2DRHIRef RHICreateTexture2DFromResource(EPixelFormat Format, ETextureCreateFlags TexCreateFlags,
	                                                        const FClearValueBinding& ClearValueBinding,
	                                                        ID3D12Resource* Resource) = 0;
};

/** The RHI in use; null before RHIInit and after RHIExit. */
extern RHI_API FDynamicRHI* GDynamicRHI;

/** The access state a new texture starts in: render target, depth write or shader read. */
RHI_API ERHIAccess RHIGetDefaultResourceState(ETextureCreateFlags InUsage, bool bInHasInitialData);
/** The access state a new buffer starts in. */
RHI_API ERHIAccess RHIGetDefaultResourceState(EBufferUsageFlags InUsage, bool bInHasInitialData);

/** A 2D texture of one mip and one sample in a format the host renders (PF_B8G8R8A8, PF_B8G8R8A8_UNORM,
 * PF_R8G8B8A8, PF_A32B32G32R32F, PF_FloatRGBA; PF_DepthStencil with TexCreate_DepthStencilTargetable). Its native
 * resource follows the RHI. Null, after logging why, for anything else. */
RHI_API FTexture2DRHIRef RHICreateTexture2D(uint32 SizeX, uint32 SizeY, uint8 Format, uint32 NumMips, uint32 NumSamples,
                                            ETextureCreateFlags Flags, ERHIAccess InResourceState,
                                            FRHIResourceCreateInfo& CreateInfo);

/** A vertex buffer of Size bytes (zeroed). */
RHI_API FVertexBufferRHIRef RHICreateVertexBuffer(uint32 Size, uint32 InUsage, ERHIAccess InResourceState,
                                                  FRHIResourceCreateInfo& CreateInfo);
/** The bytes [Offset, Offset + Size) of the buffer for the CPU; null for a range outside the buffer or a buffer
 * that is already locked. Draws recorded before the unlock keep the contents they saw. */
RHI_API void* RHILockVertexBuffer(FRHIVertexBuffer* VertexBuffer, uint32 Offset, uint32 Size,
                                  EResourceLockMode LockMode);
RHI_API void RHIUnlockVertexBuffer(FRHIVertexBuffer* VertexBuffer);

/** A uniform buffer from a structure's contents laid out as Layout says: the constants are copied, the resource
 * members referenced. */
RHI_API FUniformBufferRHIRef RHICreateUniformBuffer(const void* Contents, const FRHIUniformBufferLayout& Layout,
                                                    EUniformBufferUsage Usage);

/** Shaders from the shader compiler's SPIR-V; null for empty code. */
RHI_API FVertexShaderRHIRef RHICreateVertexShader(const FShaderCodeWithBindings& Code);
RHI_API FPixelShaderRHIRef RHICreatePixelShader(const FShaderCodeWithBindings& Code);

RHI_API FVertexDeclarationRHIRef RHICreateVertexDeclaration(const FVertexDeclarationElementList& Elements);
RHI_API FBlendStateRHIRef RHICreateBlendState(const FBlendStateInitializerRHI& Initializer);
RHI_API FRasterizerStateRHIRef RHICreateRasterizerState(const FRasterizerStateInitializerRHI& Initializer);
RHI_API FDepthStencilStateRHIRef RHICreateDepthStencilState(const FDepthStencilStateInitializerRHI& Initializer);
RHI_API FSamplerStateRHIRef RHICreateSamplerState(const FSamplerStateInitializerRHI& Initializer);

/** Host only: the texture's pixels as the GPU last wrote them, rows top to bottom without padding. Call after the
 * GPU work that wrote them has finished (SubmitCommandsAndFlushGPU). */
RHI_API bool RHIReadTexture2DPixels(FRHITexture2D* Texture, TArray<uint8>& OutPixels);

/** Bytes per pixel of a pixel format the host renders; 0 for any other. */
RHI_API uint32 RHIGetPixelFormatBytes(EPixelFormat Format);
