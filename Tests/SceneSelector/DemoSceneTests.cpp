// The demo project's levels as the renderer sees them: the engine loop hands each frame's copy of the scene to the
// rendering thread, every variable a level exposes on instances visibly changes that copy, through the level's
// drive bindings, and every channel camera carries the frame marker bar where the server looks for it.

#include "PivoraChannelDefinition.h"
#include "TestSupport/EngineText.h"
#include "TestWorld.h"

#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Components/PlaneComponent.h"
#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/CoreDelegates.h"
#include "RenderingThread.h"
#include "SceneInterface.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

using namespace PivoraTest;

namespace
{
	// Compares two copies by what can be seen: fog colour and, for each primitive, colour,
	// visibility and transform. Primitives are matched by index, so both copies must list them in
	// the same order. The matrices are compared bit by bit, so the smallest movement counts as a
	// change. The frame number is left out, as it differs between any two ticks.
	bool SameScene(const FSceneSnapshot& A, const FSceneSnapshot& B)
	{
		if (A.Primitives.Num() != B.Primitives.Num() || A.Fog.IsSet() != B.Fog.IsSet() ||
		    (A.Fog.IsSet() && A.Fog->InscatteringColor != B.Fog->InscatteringColor))
		{
			return false;
		}
		for (int32 Index = 0; Index < A.Primitives.Num(); ++Index)
		{
			const FPrimitiveSnapshot& P = A.Primitives[Index];
			const FPrimitiveSnapshot& Q = B.Primitives[Index];
			if (P.Color != Q.Color || P.bDrawInGame != Q.bDrawInGame ||
			    std::memcmp(&P.LocalToWorld, &Q.LocalToWorld, sizeof(FMatrix)) != 0)
			{
				return false;
			}
		}
		return true;
	}

	/** A variable's value at rest (zero, false, black), so that rates stand still, or a clearly different one. */
	void WriteValue(ALevelScriptActor* Script, const FProperty* Property, bool bOther)
	{
		void* Value = const_cast<FProperty*>(Property)->ContainerPtrToValuePtr<void>(Script);
		const FStructProperty* Struct = CastField<FStructProperty>(Property);
		// A bool goes through its property class because it may share a byte with others; the
		// structs further down are written directly through a typed pointer.
		if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
		{
			Bool->SetPropertyValue(Value, bOther);
		}
		else if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
		{
			// The numeric branch also takes byte properties. The integer value 64 fits into a
			// byte, so one pair of values serves the different widths.
			Numeric->IsFloatingPoint() ? Numeric->SetFloatingPointPropertyValue(Value, bOther ? 0.75 : 0.0)
			                           : Numeric->SetIntPropertyValue(Value, int64(bOther ? 64 : 0));
		}
		else if (Struct && Struct->Struct == TBaseStructure<FVector>::Get())
		{
			*static_cast<FVector*>(Value) = bOther ? FVector(40, 40, 40) : FVector::ZeroVector;
		}
		else if (Struct && Struct->Struct == TBaseStructure<FRotator>::Get())
		{
			*static_cast<FRotator*>(Value) = bOther ? FRotator(10, 20, 30) : FRotator::ZeroRotator;
		}
		else if (Struct && Struct->Struct == TBaseStructure<FColor>::Get())
		{
			*static_cast<FColor*>(Value) = bOther ? FColor(250, 30, 30) : FColor(0, 0, 0);
		}
		else if (Struct && Struct->Struct == TBaseStructure<FLinearColor>::Get())
		{
			*static_cast<FLinearColor*>(Value) = bOther ? FLinearColor(0.9f, 0.1f, 0.1f) : FLinearColor(0, 0, 0);
		}
	}

	// A variable counts when it can be edited, is not barred from editing on instances, and has a
	// type the drive binding can handle. The last condition leaves out types such as strings,
	// which WriteValue has no branch for.
	bool IsDrivable(const FProperty* Property)
	{
		return Property->HasAnyPropertyFlags(CPF_Edit) && !Property->HasAnyPropertyFlags(CPF_DisableEditOnInstance) &&
		       FLevelDriveBinding::GetValueKind(*Property) != EDriveValueKind::None;
	}

	// A fixed step of a thirtieth of a second gives the level time to turn a written rate into
	// movement. The copy is taken after the tick, so it holds the effect of values written before
	// the call.
	FSceneSnapshotRef TickAndCapture(UWorld* World)
	{
		GEngine->Tick(1.0f / 30.0f, false);
		return FSceneInterface::CaptureSnapshot(*World, 0);
	}
} // namespace

TEST(DemoScene, TheEngineLoopSendsEachFramesCopyAheadOfTheFramesRenderCommands)
{
	UWorld* World = GameWorld();
	ASSERT_NE(World, nullptr);
	const TSharedRef<FSceneInterface, ESPMode::ThreadSafe> Scene = World->Scene.ToSharedRef();
	TArray<uint64> Seen;
	// The lambda runs on the rendering thread and writes to a local array by reference. Scene is
	// captured by value, so the handler holds its own reference to it.
	const FDelegateHandle Handle = FCoreDelegates::OnEndFrameRT.AddLambda(
	    [Scene, &Seen]()
	    {
		    const TSharedPtr<const FSceneSnapshot, ESPMode::ThreadSafe> Snapshot = Scene->GetRenderSnapshot();
		    // A missing or empty copy is recorded as the largest number, which cannot match an
		    // expected frame and so fails the comparison instead of going unnoticed.
		    Seen.Add(Snapshot && Snapshot->Primitives.Num() > 0 ? Snapshot->FrameNumber : ~uint64(0));
	    });
	// Read before the first tick, so it is the number of the first of the three frames.
	const uint64 First = GFrameCounter;
	TickFrames(3);
	// Waits for the rendering thread to finish the queued frames. Without it Seen could still be
	// growing while it is compared, and the handler could run after the local array is gone.
	FlushRenderingCommands();
	FCoreDelegates::OnEndFrameRT.Remove(Handle);
	EXPECT_EQ(Seen, (TArray<uint64>{First, First + 1, First + 2}));
}

TEST(DemoScene, EveryInstanceEditableVariableChangesTheDrawnScene)
{
	UWorld* World = GameWorld();
	ASSERT_NE(World, nullptr);
	ULevelStreaming* Forest = FindStreamingLevel(World, TEXT("Forest"));
	ASSERT_NE(Forest, nullptr);
	// Asks for the level to be loaded and shown; the flush that follows completes the streaming,
	// so its script actor and primitives exist from here on.
	UGameplayStatics::LoadStreamLevel(World, Forest->GetWorldAssetPackageFName(), true, true, FLatentActionInfo());
	World->FlushLevelStreaming();
	ASSERT_TRUE(Forest->IsLevelVisible());
	ULevelStreaming* Desert = FindStreamingLevel(World, TEXT("Desert"));
	ASSERT_NE(Desert, nullptr);
	Desert->SetShouldBeVisible(true);
	World->FlushLevelStreaming();

	TArray<ALevelScriptActor*> Scripts;
	for (ULevel* Level : World->GetLevels())
	{
		Scripts.Add(Level->GetLevelScriptActor());
	}
	ASSERT_EQ(Scripts.Num(), 3) << "Main, Desert and Forest";

	int32 Checked = 0;
	// Everything is put to rest before the first comparison. A variable left at a moving rate
	// would change the scene by itself, and a later variable that does nothing would seem to work.
	for (ALevelScriptActor* Script : Scripts)
	{
		for (TFieldIterator<FProperty> It(Script->GetClass(), EFieldIteratorFlags::ExcludeSuper); It; ++It)
		{
			if (IsDrivable(*It))
			{
				WriteValue(Script, *It, false);
			}
		}
	}
	for (ALevelScriptActor* Script : Scripts)
	{
		// ExcludeSuper limits the walk to variables the level's own class declares, leaving
		// inherited ones out.
		for (TFieldIterator<FProperty> It(Script->GetClass(), EFieldIteratorFlags::ExcludeSuper); It; ++It)
		{
			if (!IsDrivable(*It))
			{
				continue;
			}
			SCOPED_TRACE(TCHAR_TO_UTF8(*(Script->GetClass()->GetName() + TEXT(".") + It->GetName())));
			// Captured after a tick of its own, so the reset of the previous variable has already
			// taken effect and is not mistaken for the effect of this one.
			const FSceneSnapshotRef Before = TickAndCapture(World);
			WriteValue(Script, *It, true);
			const FSceneSnapshotRef After = TickAndCapture(World);
			EXPECT_FALSE(SameScene(*Before, *After));
			// Back to rest, so that the next variable is again the single difference between two
			// copies.
			WriteValue(Script, *It, false);
			++Checked;
		}
	}
	// Five variables in Main and three in each sub-level. The count fails if the filter starts to
	// skip a variable, which the loop alone would not notice.
	EXPECT_EQ(Checked, 11)
	    << "Speed, Offset, Show, SunAngle, FrameMarker; LeafColour, Season, Trees; Heat, SkyTint, Dunes";
}

TEST(DemoScene, EveryChannelCameraCarriesAMarkerBarInTheFrameMarkerColour)
{
	UWorld* World = GameWorld();
	ASSERT_NE(World, nullptr);
	for (const TCHAR* Name : {TEXT("Forest"), TEXT("Desert")})
	{
		ULevelStreaming* Level = FindStreamingLevel(World, Name);
		ASSERT_NE(Level, nullptr);
		UGameplayStatics::LoadStreamLevel(World, Level->GetWorldAssetPackageFName(), true, true, FLatentActionInfo());
	}
	World->FlushLevelStreaming();
	ALevelScriptActor* Main = PersistentScriptActor(World);
	ASSERT_NE(Main, nullptr);
	const FProperty* FrameMarker = Main->GetClass()->FindPropertyByName(TEXT("FrameMarker"));
	ASSERT_NE(FrameMarker, nullptr);
	// A colour with different channels, so that swapped channels or a default colour cannot pass
	// for it.
	const FColor Code(17, 136, 255, 255);
	*const_cast<FProperty*>(FrameMarker)->ContainerPtrToValuePtr<FColor>(Main) = Code;
	// Taken after the write, since the tick is what carries the variable over to the marker bars.
	// The one copy serves all cameras below.
	const FSceneSnapshotRef Snapshot = TickAndCapture(World);

	// The bar the server looks for: 20 units ahead of the camera, from 0.12 to 0.16 of that distance above the view
	// axis, 10 times that distance to either side, in the frame marker's colour as drawn.
	std::set<std::string> Cameras;
	std::set<std::string> PersistentCameras;
	for (ULevel* Level : World->GetLevels())
	{
		for (AActor* Actor : Level->Actors)
		{
			ACameraActor* Camera = Cast<ACameraActor>(Actor);
			// Cameras without a channel definition are not channels and need no bar.
			if (!Camera || !Camera->FindComponentByClass<UPivoraChannelDefinition>())
			{
				continue;
			}
			const std::string Name = ToUtf8(Camera->GetName());
			SCOPED_TRACE(Name);
			Cameras.insert(Name);
			if (Level == World->PersistentLevel)
			{
				PersistentCameras.insert(Name);
			}
			const UPlaneComponent* Marker = FindObjectFast<UPlaneComponent>(Camera, TEXT("Marker"));
			ASSERT_NE(Marker, nullptr);
			EXPECT_EQ(Marker->GetAttachParent(), Camera->GetCameraComponent());
			// The component gives the identity, but colour, lighting and transform are checked on
			// the render copy, which is what gets drawn.
			const FPrimitiveSnapshot* Primitive = Snapshot->FindPrimitive(Marker->ComponentId);
			ASSERT_NE(Primitive, nullptr);
			EXPECT_EQ(Primitive->Color, Code);
			EXPECT_EQ(Primitive->Lighting, EPrimitiveLighting::Unlit);
			const FTransform CameraToWorld = Camera->GetCameraComponent()->GetComponentTransform();
			// Starts inside out, so that the first corner replaces both bounds.
			FVector Min(1e9f, 1e9f, 1e9f);
			FVector Max(-1e9f, -1e9f, -1e9f);
			// Visits the four corners of the flat plane in its own space, scaled by its half
			// extents, and collects their bounds as seen from the camera.
			for (const float X : {-1.0f, 1.0f})
			{
				for (const float Y : {-1.0f, 1.0f})
				{
					const FVector4 Corner = Primitive->LocalToWorld.TransformPosition(
					    FVector(X * Primitive->Extent.X, Y * Primitive->Extent.Y, 0));
					// In camera space X points ahead, Y to the side and Z up, so the bounds can be
					// compared with the server's numbers however the camera is placed or turned.
					const FVector InCamera =
					    CameraToWorld.InverseTransformPosition(FVector(Corner.X, Corner.Y, Corner.Z));
					Min = FVector(FMath::Min(Min.X, InCamera.X), FMath::Min(Min.Y, InCamera.Y),
					              FMath::Min(Min.Z, InCamera.Z));
					Max = FVector(FMath::Max(Max.X, InCamera.X), FMath::Max(Max.Y, InCamera.Y),
					              FMath::Max(Max.Z, InCamera.Z));
				}
			}
			// Equal least and greatest X means that the bar stands square to the view axis, 20
			// units ahead along its whole area.
			EXPECT_NEAR(Min.X, 20.0f, 1e-3f);
			EXPECT_NEAR(Max.X, 20.0f, 1e-3f);
			// At 20 units the bar reaches from 2.4 to 3.2 above the axis, and 10 * 20 = 200 to
			// either side.
			EXPECT_NEAR(Min.Z, 0.12f * 20.0f, 1e-3f);
			EXPECT_NEAR(Max.Z, 0.16f * 20.0f, 1e-3f);
			EXPECT_NEAR(Min.Y, -200.0f, 1e-3f);
			EXPECT_NEAR(Max.Y, 200.0f, 1e-3f);
		}
	}
	// Guards the loop above, which would check nothing if no channel camera were found.
	EXPECT_EQ(Cameras, (std::set<std::string>{"DesertCam", "ForestCam", "MainCam", "SideCam"}));
	EXPECT_EQ(PersistentCameras, (std::set<std::string>{"MainCam", "SideCam"}))
	    << "two channels whose cameras are found when the world starts";
	*const_cast<FProperty*>(FrameMarker)->ContainerPtrToValuePtr<FColor>(Main) = FColor(0, 0, 0, 255);
}
