// Stands in for the engine's forward declarations of the math types.
#pragma once

struct FVector;
struct FVector2D;
struct FVector4;
struct FRotator;
struct FQuat;
struct FPlane;
struct FMatrix;
struct FTransform;
struct FColor;
struct FLinearColor;
struct FIntPoint;
struct FIntRect;
struct FIntVector;
