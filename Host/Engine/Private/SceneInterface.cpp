// Copying a world's drawable state for the rendering thread, and handing it over in the order of the render commands.

#include "SceneInterface.h"

#include "Components/ExponentialHeightFogComponent.h"
#include "Components/ShapeComponent.h"
#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "RenderingThread.h"

namespace
{
	/** ShapeColor, or the world's value of the collection parameter the shape takes its colour from (the collection's
	 * default before the world has an instance of it). A parameter the collection lacks leaves ShapeColor. */
	FColor GetShapeColor(const UWorld& World, const UShapeComponent& Shape)
	{
		const UMaterialParameterCollection* Collection = Shape.ColorCollection;
		const FCollectionVectorParameter* Parameter =
		    Collection ? Collection->GetVectorParameterByName(Shape.ColorParameter) : nullptr;
		if (!Parameter)
		{
			return Shape.ShapeColor;
		}
		// The default is loaded first because the read below writes only on success, so it remains
		// when the world has no instance or the instance has no value.
		FLinearColor Value = Parameter->DefaultValue;
		if (const UMaterialParameterCollectionInstance* Instance = World.FindParameterCollectionInstance(Collection))
		{
			Instance->GetVectorParameterValue(Parameter->ParameterName, Value);
		}
		// The parameter is a linear colour; true asks for sRGB encoding in the conversion to
		// bytes.
		return Value.ToFColor(true);
	}

	// Copies one shape into the snapshot by value, so later changes on the game thread do not
	// reach it. A shape that yields no scene geometry is left out.
	void AddPrimitive(FSceneSnapshot& Snapshot, const UWorld& World, const UShapeComponent& Shape, const AActor& Owner,
	                  bool bLevelVisible)
	{
		FPrimitiveSnapshot Primitive;
		if (!Shape.GetSceneShape(Primitive.Shape, Primitive.Extent))
		{
			return;
		}
		Primitive.ComponentId = Shape.ComponentId;
		Primitive.Owner = FObjectKey(&Owner);
		Primitive.LocalToWorld = Shape.GetComponentTransform().ToMatrixWithScale();
		Primitive.Color = GetShapeColor(World, Shape);
		Primitive.Lighting = Shape.bUnlit ? EPrimitiveLighting::Unlit : EPrimitiveLighting::SimpleLit;
		Primitive.bTranslucent = Shape.bTranslucent;
		Primitive.Opacity = FMath::Clamp(Shape.Opacity, 0.0f, 1.0f);
		Primitive.bAfterTonemapping = Shape.bAfterTonemapping;
		// Hidden shapes are still added, with the flags saying where they draw, because one
		// snapshot serves both kinds of view. The editor flag does not consult ShouldRender, so a
		// shape refused there can still draw in the editor. A hidden level clears both flags.
		Primitive.bDrawInGame = bLevelVisible && Shape.ShouldRender() && !Shape.bVisibleInSceneCaptureOnly;
		Primitive.bDrawInEditor =
		    bLevelVisible && Shape.IsRegistered() && Shape.IsVisible() && !Shape.bVisibleInSceneCaptureOnly;
		Snapshot.Primitives.Add(Primitive);
	}

	void SetFog(FSceneSnapshot& Snapshot, const UExponentialHeightFogComponent& Fog)
	{
		const AActor* Owner = Fog.GetOwner();
		// A snapshot holds one fog, and the first eligible one in level and actor order wins.
		// Hidden fog is skipped before it can take the place, so a visible one further on is still
		// found.
		if (Snapshot.Fog.IsSet() || !Fog.IsVisible() || Fog.IsHiddenInGame() || (Owner && Owner->IsHidden()))
		{
			return;
		}
		FFogSnapshot Out;
		Out.InscatteringColor = Fog.FogInscatteringColor;
		Out.Density = Fog.FogDensity;
		Out.HeightFalloff = Fog.FogHeightFalloff;
		Out.Height = Fog.GetComponentLocation().Z;
		Out.StartDistance = Fog.StartDistance;
		Out.MaxOpacity = Fog.FogMaxOpacity;
		Snapshot.Fog = Out;
	}
} // namespace

// Builds a fresh snapshot of the world's shapes and fog. It reads live actors and components, so
// it must run on the game thread; the finished copy is what crosses to the rendering thread.
FSceneSnapshotRef FSceneInterface::CaptureSnapshot(const UWorld& World, uint64 FrameNumber)
{
	check(IsInGameThread());
	TSharedRef<FSceneSnapshot, ESPMode::ThreadSafe> Snapshot = MakeShared<FSceneSnapshot, ESPMode::ThreadSafe>();
	Snapshot->FrameNumber = FrameNumber;
	for (const ULevel* Level : World.GetLevels())
	{
		if (!Level)
		{
			continue;
		}
		for (const AActor* Actor : Level->Actors)
		{
			if (!Actor || Actor->IsPendingKill() || Actor->IsActorBeingDestroyed())
			{
				continue;
			}
			for (const UActorComponent* Component : Actor->GetComponents())
			{
				// Unregistered components are dropped here, before either kind is looked at.
				if (!Component || !Component->IsRegistered() || Component->IsPendingKill())
				{
					continue;
				}
				if (const UShapeComponent* Shape = Cast<UShapeComponent>(Component))
				{
					AddPrimitive(*Snapshot, World, *Shape, *Actor, Level->bIsVisible);
				}
				else if (const UExponentialHeightFogComponent* Fog = Cast<UExponentialHeightFogComponent>(Component))
				{
					// Fog has no draw flags of its own, so a hidden level's fog must be left out
					// altogether.
					if (Level->bIsVisible)
					{
						SetFog(*Snapshot, *Fog);
					}
				}
			}
		}
	}
	return Snapshot;
}

// Captures each world that has a scene and queues the result for it, all under the same frame
// number. Call it on the game thread, as CaptureSnapshot checks for that.
void FSceneInterface::SendWorldSnapshots(uint64 FrameNumber)
{
	if (!GEngine)
	{
		return;
	}
	for (const FWorldContext& Context : GEngine->GetWorldContexts())
	{
		const UWorld* World = Context.World();
		// The scene is tested first because ToSharedRef requires a valid pointer.
		if (World && World->Scene.IsValid())
		{
			SendSnapshot(World->Scene.ToSharedRef(), CaptureSnapshot(*World, FrameNumber));
		}
	}
}

void FSceneInterface::SendSnapshot(const TSharedRef<FSceneInterface, ESPMode::ThreadSafe>& Scene,
                                   FSceneSnapshotRef Snapshot)
{
	// The swap runs as a render command, so commands queued earlier still see the previous
	// snapshot and later ones see this one. Capturing both references by value keeps scene and
	// snapshot alive until then, even if the world goes away meanwhile.
	ENQUEUE_RENDER_COMMAND(SetSceneSnapshot)
	([Scene, Snapshot](FRHICommandListImmediate& RHICmdList) { Scene->RenderSnapshot = Snapshot; });
}

TSharedPtr<const FSceneSnapshot, ESPMode::ThreadSafe> FSceneInterface::GetRenderSnapshot() const
{
	// RenderSnapshot is replaced on the rendering thread without a lock, so it may be read only
	// there. The returned pointer shares ownership, so a snapshot in use outlives its replacement.
	check(IsInRenderingThread());
	return RenderSnapshot;
}
