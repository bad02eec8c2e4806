/*
 * Builds the unit box, plane, sphere and cylinder as unindexed triangle lists on the CPU and
 * uploads one static vertex buffer per shape. BuildTriangles picks the builder for a shape, and
 * VertexElements describes the vertices those builders emit. Get runs InitIfNeeded on every call,
 * which fills the buffers when the vertex declaration is missing. ReleaseRHI drops the declaration
 * along with the meshes, so the next Get builds them again. Both of those take the same lock.
 */
#include "PrimitiveMeshes.h"

#include "DynamicRHI.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{
	/** Segments around the axis of spheres and cylinders, and rings from pole to pole of spheres. */
	constexpr int32 Segments = 24;
	constexpr int32 Rings = 12;

	// Vertices are repeated rather than indexed, so every three consecutive entries form one
	// triangle. The triangle count in InitIfNeeded relies on this.
	void AddTriangle(TArray<FPrimitiveMeshVertex>& Out, const FPrimitiveMeshVertex& A, const FPrimitiveMeshVertex& B,
	                 const FPrimitiveMeshVertex& C)
	{
		Out.Add(A);
		Out.Add(B);
		Out.Add(C);
	}

	/** Two triangles A B C and A C D of a flat quad with one normal. */
	void AddQuad(TArray<FPrimitiveMeshVertex>& Out, const FVector& A, const FVector& B, const FVector& C,
	             const FVector& D, const FVector& Normal)
	{
		AddTriangle(Out, {A, Normal}, {B, Normal}, {C, Normal});
		AddTriangle(Out, {A, Normal}, {C, Normal}, {D, Normal});
	}

	void BuildBox(TArray<FPrimitiveMeshVertex>& Out)
	{
		// Each face: its normal along one axis, its corners from the other two axes.
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			for (const float Side : {-1.0f, 1.0f})
			{
				// With Axis 0 and Side 1 the normal is (1, 0, 0), U is +Y and V is +Z, so the
				// first corner is (1, -1, -1). U and V do not change with Side, so opposite faces
				// wind the same way around the axis. The normal, not the winding, tells which side
				// is outward.
				FVector Normal(0, 0, 0);
				Normal[Axis] = Side;
				FVector U(0, 0, 0);
				FVector V(0, 0, 0);
				U[(Axis + 1) % 3] = 1.0f;
				V[(Axis + 2) % 3] = 1.0f;
				AddQuad(Out, Normal - U - V, Normal + U - V, Normal + U + V, Normal - U + V, Normal);
			}
		}
	}

	FVector OnSphere(int32 Ring, int32 Segment)
	{
		const float Polar = PI * float(Ring) / float(Rings);
		const float Azimuth = 2.0f * PI * float(Segment) / float(Segments);
		return FVector(std::sin(Polar) * std::cos(Azimuth), std::sin(Polar) * std::sin(Azimuth), std::cos(Polar));
	}

	void BuildSphere(TArray<FPrimitiveMeshVertex>& Out)
	{
		for (int32 Ring = 0; Ring < Rings; ++Ring)
		{
			for (int32 Segment = 0; Segment < Segments; ++Segment)
			{
				// A and D lie on the upper ring, B and C on the lower one. In ring 0, A and D are
				// both the pole (0, 0, 1), so triangle A C D has no area. The whole sphere is 12 *
				// 24 * 2 = 576 triangles.
				const FVector A = OnSphere(Ring, Segment);
				const FVector B = OnSphere(Ring + 1, Segment);
				const FVector C = OnSphere(Ring + 1, Segment + 1);
				const FVector D = OnSphere(Ring, Segment + 1);
				// A unit sphere's normal is its position.
				AddTriangle(Out, {A, A}, {B, B}, {C, C});
				AddTriangle(Out, {A, A}, {C, C}, {D, D});
			}
		}
	}

	void BuildCylinder(TArray<FPrimitiveMeshVertex>& Out)
	{
		const FVector Up(0, 0, 1);
		for (int32 Segment = 0; Segment < Segments; ++Segment)
		{
			const float A0 = 2.0f * PI * float(Segment) / float(Segments);
			const float A1 = 2.0f * PI * float(Segment + 1) / float(Segments);
			const FVector R0(std::cos(A0), std::sin(A0), 0.0f);
			const FVector R1(std::cos(A1), std::sin(A1), 0.0f);
			// Each segment adds two side triangles with radial normals and one triangle per cap
			// with an axial normal, 96 in all. Rim positions are repeated with different normals,
			// which keeps the edge between side and cap sharp.
			AddTriangle(Out, {R0 - Up, R0}, {R1 - Up, R1}, {R1 + Up, R1});
			AddTriangle(Out, {R0 - Up, R0}, {R1 + Up, R1}, {R0 + Up, R0});
			AddTriangle(Out, {Up, Up}, {R0 + Up, Up}, {R1 + Up, Up});
			AddTriangle(Out, {-Up, -Up}, {R1 - Up, -Up}, {R0 - Up, -Up});
		}
	}
} // namespace

namespace PrimitiveMeshes
{
	TArray<FPrimitiveMeshVertex> BuildTriangles(EPrimitiveShape Shape)
	{
		TArray<FPrimitiveMeshVertex> Vertices;
		switch (Shape)
		{
		case EPrimitiveShape::Box:
			BuildBox(Vertices);
			break;
		case EPrimitiveShape::Plane:
			AddQuad(Vertices, FVector(-1, -1, 0), FVector(1, -1, 0), FVector(1, 1, 0), FVector(-1, 1, 0),
			        FVector(0, 0, 1));
			break;
		case EPrimitiveShape::Sphere:
			BuildSphere(Vertices);
			break;
		case EPrimitiveShape::Cylinder:
			BuildCylinder(Vertices);
			break;
		}
		return Vertices;
	}

	FVertexDeclarationElementList VertexElements()
	{
		constexpr uint16 Stride = sizeof(FPrimitiveMeshVertex);
		FVertexDeclarationElementList Elements;
		Elements.Add(FVertexElement(0, offsetof(FPrimitiveMeshVertex, Position), VET_Float3, 0, Stride));
		Elements.Add(FVertexElement(0, offsetof(FPrimitiveMeshVertex, Normal), VET_Float3, 1, Stride));
		return Elements;
	}
} // namespace PrimitiveMeshes

const FPrimitiveMeshBuffers& FPrimitiveMeshBuffers::Get()
{
	static FPrimitiveMeshBuffers Buffers;
	// Runs on each call, not just the first, because ReleaseRHI may have emptied the object since.
	Buffers.InitIfNeeded();
	return Buffers;
}

void FPrimitiveMeshBuffers::ReleaseRHI()
{
	std::lock_guard<std::mutex> Guard(Lock);
	for (FPrimitiveMeshBuffer& Mesh : Meshes)
	{
		Mesh = FPrimitiveMeshBuffer();
	}
	VertexDeclaration.SafeRelease();
}

void FPrimitiveMeshBuffers::InitIfNeeded()
{
	std::lock_guard<std::mutex> Guard(Lock);
	// The declaration stands for the whole set: while it is valid, the meshes are taken as built
	// too.
	if (VertexDeclaration.IsValid())
	{
		return;
	}
	VertexDeclaration = RHICreateVertexDeclaration(PrimitiveMeshes::VertexElements());
	for (const EPrimitiveShape Shape :
	     {EPrimitiveShape::Box, EPrimitiveShape::Plane, EPrimitiveShape::Sphere, EPrimitiveShape::Cylinder})
	{
		const TArray<FPrimitiveMeshVertex> Vertices = PrimitiveMeshes::BuildTriangles(Shape);
		// A box has 6 faces of 6 vertices, so 36 * 24 = 864 bytes.
		const uint32 Size = uint32(Vertices.Num()) * sizeof(FPrimitiveMeshVertex);
		FRHIResourceCreateInfo CreateInfo(TEXT("PrimitiveMesh"));
		// The enum value is the array index, here and in GetMesh, so the shapes' values must stay
		// within 0 to 3.
		FPrimitiveMeshBuffer& Mesh = Meshes[uint8(Shape)];
		Mesh.VertexBuffer = RHICreateVertexBuffer(Size, BUF_Static, ERHIAccess::VertexOrIndexBuffer, CreateInfo);
		std::memcpy(RHILockVertexBuffer(Mesh.VertexBuffer, 0, Size, RLM_WriteOnly), Vertices.GetData(), Size);
		RHIUnlockVertexBuffer(Mesh.VertexBuffer);
		Mesh.NumTriangles = uint32(Vertices.Num()) / 3;
	}
}
