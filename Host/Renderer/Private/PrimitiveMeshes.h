// The meshes of the host's primitive shapes, made once: unit shapes (box and sphere of radius 1, plane and cylinder of
// half size 1) that a primitive's extent and transform place in the world.
#pragma once

#include "CoreMinimal.h"
#include "GlobalRHIResource.h"
#include "RHIResources.h"
#include "SceneSnapshot.h"

#include <mutex>

/** One vertex of a primitive mesh: its position and its outward normal in the shape's own space. */
struct FPrimitiveMeshVertex
{
	FVector Position;
	FVector Normal;
};
static_assert(sizeof(FPrimitiveMeshVertex) == 24, "primitive mesh vertices are 24 bytes apart");

namespace PrimitiveMeshes
{
	/** The triangle list of a unit shape. */
	TArray<FPrimitiveMeshVertex> BuildTriangles(EPrimitiveShape Shape);

	/** The vertex declaration of FPrimitiveMeshVertex: position as attribute 0, normal as attribute 1. */
	FVertexDeclarationElementList VertexElements();
} // namespace PrimitiveMeshes

/** A shape's mesh on the GPU. */
struct FPrimitiveMeshBuffer
{
	FVertexBufferRHIRef VertexBuffer;
	uint32 NumTriangles = 0;
};

/** The GPU meshes of every shape, made on first use (rendering thread) and kept until RHIExit. */
class FPrimitiveMeshBuffers final : public FGlobalRHIResource
{
public:
	/** The meshes, made now when there are none since start-up or since the last RHIExit. */
	static const FPrimitiveMeshBuffers& Get();

	const FPrimitiveMeshBuffer& GetMesh(EPrimitiveShape Shape) const { return Meshes[uint8(Shape)]; }
	FRHIVertexDeclaration* GetVertexDeclaration() const { return VertexDeclaration; }

	virtual void ReleaseRHI() override;

private:
	FPrimitiveMeshBuffers() = default;
	void InitIfNeeded();

	std::mutex Lock;
	FPrimitiveMeshBuffer Meshes[4];
	FVertexDeclarationRHIRef VertexDeclaration;
};
