// Stands in for the engine's shaders and shader types: a shader type names its source file, entry point and
// frequency and constructs its compiled shader; a compiled shader holds its code with bindings, its RHI shader (made
// from that code when first asked for, released by RHIExit and made again after it) and one uniform buffer parameter
// per global uniform buffer structure its code uses, so a structure the code does not use stays unbound.
#pragma once

#include "CoreMinimal.h"
#include "GlobalRHIResource.h"
#include "RHIResources.h"
#include "ShaderCodeWithBindings.h"
#include "ShaderParameterMacros.h"

class FShaderType;

/** Where a shader reads a global uniform buffer structure: unbound when its code does not use it. */
class RENDERCORE_API FShaderUniformBufferParameter
{
public:
	FShaderUniformBufferParameter() = default;
	explicit FShaderUniformBufferParameter(uint16 InBaseIndex) : BaseIndex(InBaseIndex), bIsBound(true) {}

	bool IsBound() const { return bIsBound; }
	/** The structure's slot in the shader: its index among the structures of the code's bindings, in binding order. */
	uint32 GetBaseIndex() const { return BaseIndex; }

private:
	uint16 BaseIndex = 0;
	bool bIsBound = false;
};

/** A compiled shader. */
class RENDERCORE_API FShader
{
public:
	/** What a shader type's constructor receives once its code is compiled. */
	struct CompiledShaderInitializerType
	{
		const FShaderType* Type = nullptr;
		const FShaderCodeWithBindings* Code = nullptr;
	};

	FShader() = default;
	explicit FShader(const CompiledShaderInitializerType& Initializer);
	virtual ~FShader() = default;
	FShader(const FShader&) = delete;
	FShader& operator=(const FShader&) = delete;

	const FShaderType* GetType() const { return Type; }
	const FShaderCodeWithBindings& GetCode() const { return Code; }

	/** The RHI shader of a vertex shader (any thread; made on first use); a shader of another frequency stops the
	 * process. */
	FRHIVertexShader* GetVertexShader() const;
	/** The RHI shader of a pixel shader, as GetVertexShader. */
	FRHIPixelShader* GetPixelShader() const;

	/** The parameter of a global uniform buffer structure; unbound when the code does not use the structure. */
	template <typename UniformBufferStructType> const FShaderUniformBufferParameter& GetUniformBufferParameter() const
	{
		return GetUniformBufferParameter(UniformBufferStructType::StaticStructMetadata);
	}
	const FShaderUniformBufferParameter& GetUniformBufferParameter(const FShaderParametersMetadata& Struct) const;

private:
	const FShaderType* Type = nullptr;
	FShaderCodeWithBindings Code;
	FVertexShaderRHIRef CreateVertexShaderRHI() const;
	FPixelShaderRHIRef CreatePixelShaderRHI() const;

	mutable TGlobalRHIRef<FVertexShaderRHIRef> VertexShaderRHI{[this] { return CreateVertexShaderRHI(); }};
	mutable TGlobalRHIRef<FPixelShaderRHIRef> PixelShaderRHI{[this] { return CreatePixelShaderRHI(); }};
	/** The shader names of the structures the code uses, in slot order, and their bound parameters. */
	TArray<FString> UniformBufferNames;
	TArray<FShaderUniformBufferParameter> UniformBufferParameters;
};

/** A kind of shader: source file, entry point, frequency, and how to construct its compiled shader. */
class RENDERCORE_API FShaderType
{
public:
	using ConstructCompiledType = FShader* (*)(const FShader::CompiledShaderInitializerType&);

	FShaderType(const TCHAR* InName, const TCHAR* InSourceFilename, const TCHAR* InFunctionName,
	            EShaderFrequency InFrequency, ConstructCompiledType InConstructCompiledRef);
	virtual ~FShaderType() = default;
	FShaderType(const FShaderType&) = delete;
	FShaderType& operator=(const FShaderType&) = delete;

	const TCHAR* GetName() const { return *Name; }
	const TCHAR* GetShaderFilename() const { return *SourceFilename; }
	const TCHAR* GetFunctionName() const { return *FunctionName; }
	EShaderFrequency GetFrequency() const { return Frequency; }

	/** A new compiled shader of this type around the code. */
	FShader* ConstructCompiled(const FShader::CompiledShaderInitializerType& Initializer) const
	{
		return ConstructCompiledRef(Initializer);
	}

private:
	FString Name;
	FString SourceFilename;
	FString FunctionName;
	EShaderFrequency Frequency;
	ConstructCompiledType ConstructCompiledRef;
};
