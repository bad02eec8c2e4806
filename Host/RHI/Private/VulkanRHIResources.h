// The engine RHI's resources as the host makes them: each holds the Vulkan objects behind it.
#pragma once

#include "CoreMinimal.h"
#include "DynamicRHI.h"
#include "Vulkan/VulkanPipeline.h"
#include "Vulkan/VulkanResources.h"

#include <memory>
#include <mutex>
#include <vector>

RHI_API DECLARE_LOG_CATEGORY_EXTERN(LogRHI, Log, All);

/** A 2D texture: its image, and the native object that the RHI in use hands out for it. */
class FVulkanTexture2D final : public FRHITexture2D
{
public:
	/** NativeOwner holds the reference to the native object; NativeResource is the interface pointer handed out
	 * (null: the VkImage is handed out). */
	FVulkanTexture2D(std::shared_ptr<FVulkanImage> InImage, EPixelFormat InFormat, ETextureCreateFlags InFlags,
	                 const FClearValueBinding& InClearValue, IUnknown* InNativeOwner, void* InNativeResource);
	virtual ~FVulkanTexture2D() override;

	const std::shared_ptr<FVulkanImage>& GetImage() const { return Image; }
	virtual void* GetNativeResource() const override;

private:
	std::shared_ptr<FVulkanImage> Image;
	IUnknown* NativeOwner;
	void* NativeResource;
};

/** A vertex buffer. Its contents live in CPU memory; each unlock copies them into a new GPU buffer, so draws
 * recorded earlier keep the buffer they were recorded with. */
class FVulkanVertexBuffer final : public FRHIVertexBuffer
{
public:
	FVulkanVertexBuffer(uint32 InSize, uint32 InUsage);

	void* Lock(uint32 Offset, uint32 LockSize);
	void Unlock();
	/** The GPU buffer with the contents of the last unlock (made on first use). */
	std::shared_ptr<FVulkanBuffer> GetBuffer();

private:
	std::mutex ContentsLock;
	std::vector<uint8> Contents;
	bool bLocked = false;
	std::shared_ptr<FVulkanBuffer> Buffer;
};

/** A uniform buffer: its constants in a GPU buffer, its resource members referenced. */
class FVulkanUniformBuffer final : public FRHIUniformBuffer
{
public:
	FVulkanUniformBuffer(const void* Contents, const FRHIUniformBufferLayout& InLayout);

	/** Null when the structure has no constants. */
	const std::shared_ptr<FVulkanBuffer>& GetConstants() const { return Constants; }
	/** The resource of a member by name; null when the structure has no such member or it is empty. */
	FRHIResource* FindResource(const FString& MemberName) const;

private:
	std::shared_ptr<FVulkanBuffer> Constants;
	TArray<TRefCountPtr<FRHIResource>> Resources;
};

/** What both shader stages hold: the compiler's output, with the bindings placed where the RHI wants them. */
struct FVulkanShaderCode
{
	/** Vertex shader bindings stay where the compiler put them; pixel shader bindings move up by this much. */
	static constexpr uint32 PixelBindingBase = 16;

	FVulkanShaderCode(const FShaderCodeWithBindings& InCode, bool bPixelStage);

	FShaderCodeWithBindings Code;
	/** The SPIR-V with every binding in descriptor set 0, moved up by PixelBindingBase for a pixel shader. */
	std::vector<uint32> Words;
	uint32 BindingBase;
};

class FVulkanVertexShader final : public FRHIVertexShader
{
public:
	explicit FVulkanVertexShader(const FShaderCodeWithBindings& InCode) : Code(InCode, false) {}
	const FVulkanShaderCode Code;
};

class FVulkanPixelShader final : public FRHIPixelShader
{
public:
	explicit FVulkanPixelShader(const FShaderCodeWithBindings& InCode) : Code(InCode, true) {}
	const FVulkanShaderCode Code;
};

class FVulkanSamplerState final : public FRHISamplerState
{
public:
	explicit FVulkanSamplerState(const FSamplerStateInitializerRHI& InInitializer);
	const std::shared_ptr<FVulkanSampler>& GetSampler() const { return Sampler; }

private:
	std::shared_ptr<FVulkanSampler> Sampler;
};

/** The image behind an engine texture the host made; null for any other texture. */
std::shared_ptr<FVulkanImage> GetVulkanImage(FRHITexture* Texture);
