/*
 * Draws each view of a display cluster node as a scene view family of its own into the node's
 * frame texture, with the player, show flags and actor visibility of its channel. Draw builds the
 * families and passes each to FinalizeViewFamily, which applies the channel's settings before the
 * renderer gets it. The view index ties this together: it picks a projection policy from the
 * factory's list, and the policy leads to the player controller and to the template camera that
 * carries the channel definition. A view without a policy or definition is still drawn, with the
 * viewport's own show flags.
 */
#include "PivoraViewportClient.h"

#include "Camera/CameraActor.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "IDisplayCluster.h"
#include "Kismet/GameplayStatics.h"
#include "PivoraChannelDefinition.h"
#include "PivoraLog.h"
#include "PivoraProjectionPolicy.h"
#include "Render/DisplayClusterSceneViewExtensionContext.h"
#include "Render/Device/IDisplayClusterRenderDevice.h"
#include "Render/IDisplayClusterRenderManager.h"
#include "RendererInterface.h"
#include "SceneInterface.h"
#include "SceneView.h"
#include "SceneViewExtension.h"

namespace
{
	// The "pivora" factory; null while none is registered.
	FPivoraProjectionPolicyFactory* GetPolicyFactory()
	{
		// IsAvailable is asked first, as Get needs the module to be loaded.
		if (!IDisplayCluster::IsAvailable() || !IDisplayCluster::Get().GetRenderMgr())
		{
			return nullptr;
		}
		// The Pivora module registers the only factory of its policy type.
		return static_cast<FPivoraProjectionPolicyFactory*>(
		    IDisplayCluster::Get()
		        .GetRenderMgr()
		        ->GetProjectionPolicyFactory(FPivoraProjectionPolicyFactory::PolicyType)
		        .Get());
	}

	// The policy of view family ViewFamilyIdx; null for a view beyond the created policies, which is reported once
	// per process.
	FPivoraProjectionPolicy* GetViewPolicy(const FPivoraProjectionPolicyFactory* Factory, uint32 ViewFamilyIdx)
	{
		// No factory counts as no policies. With two policies, views 0 and 1 look up theirs and
		// view 2 gets null.
		const int32 NumPolicies = Factory ? Factory->CreatedPolicies.Num() : 0;
		if (ViewFamilyIdx < uint32(NumPolicies))
		{
			return Factory->CreatedPolicies[int32(ViewFamilyIdx)].Get();
		}
		static bool bReported = false;
		if (!bReported)
		{
			bReported = true;
			UE_LOG(LogPivora, Warning,
			       TEXT("View %u has no pivora projection policy (%d created): it is drawn without its channel's show "
			            "flags and visibility"),
			       ViewFamilyIdx, NumPolicies);
		}
		return nullptr;
	}
} // namespace

void UPivoraViewportClient::Draw(FViewport* InViewport, FCanvas* SceneCanvas)
{
	check(IsInGameThread());
	// Without a stereo device there are no node views to draw, so the plain game viewport drawing
	// is used, passing over the display cluster's.
	if (!GEngine || !GEngine->StereoRenderingDevice.IsValid())
	{
		UGameViewportClient::Draw(InViewport, SceneCanvas);
		return;
	}
	UWorld* MyWorld = GetWorld();
	APlayerController* FirstController = MyWorld ? MyWorld->GetFirstPlayerController() : nullptr;
	ULocalPlayer* FirstLocalPlayer = FirstController ? FirstController->GetLocalPlayer() : nullptr;
	IDisplayClusterRenderDevice* Device = GetNodeRenderDevice();
	// A local player also proves that MyWorld is not null, which the code below relies on.
	if (!FirstLocalPlayer || !Device)
	{
		UDisplayClusterViewportClient::Draw(InViewport, SceneCanvas);
		return;
	}
	FRHITexture2D* FrameTexture = GetNodeFrameTexture();
	// The node's frame is finished even when nothing can be drawn, with false in place of the true
	// after the loop.
	if (!MyWorld->Scene.IsValid() || !FrameTexture)
	{
		FinishNodeFrame(false);
		return;
	}

	const FPivoraProjectionPolicyFactory* Factory = GetPolicyFactory();
	const FTextureRenderTarget RenderTarget(FrameTexture);
	const int32 NumViews = Device->GetDesiredNumberOfViews(true);
	for (int32 ViewIndex = 0; ViewIndex < NumViews; ++ViewIndex)
	{
		FSceneViewFamilyContext ViewFamily(
		    FSceneViewFamily::ConstructionValues(&RenderTarget, MyWorld->Scene.Get(), EngineShowFlags));
		const FDisplayClusterSceneViewExtensionContext ExtensionContext(InViewport,
		                                                                Device->GetViewportId(uint32(ViewIndex)));
		// Extensions see the family before it has a view; CalcSceneView adds that further down.
		for (const FSceneViewExtensionRef& Extension : FSceneViewExtensions::GatherActiveExtensions(ExtensionContext))
		{
			Extension->SetupViewFamily(ViewFamily);
		}

		// The first local player stands in when the view has no policy, or when the policy's
		// controller is missing or has no local player.
		ULocalPlayer* LocalPlayer = FirstLocalPlayer;
		if (const FPivoraProjectionPolicy* Policy = GetViewPolicy(Factory, uint32(ViewIndex)))
		{
			const APlayerController* Controller =
			    UGameplayStatics::GetPlayerControllerFromID(MyWorld, Policy->PlayerControllerId);
			if (ULocalPlayer* PolicyPlayer = Controller ? Controller->GetLocalPlayer() : nullptr)
			{
				LocalPlayer = PolicyPlayer;
			}
		}
		TMap<ULocalPlayer*, FSceneView*> PlayerViewMap;
		FVector ViewLocation;
		FRotator ViewRotation;
		const EStereoscopicPass Pass = Device->GetViewPassForIndex(true, uint32(ViewIndex));
		if (FSceneView* View =
		        LocalPlayer->CalcSceneView(&ViewFamily, ViewLocation, ViewRotation, InViewport, nullptr, Pass))
		{
			PlayerViewMap.Add(LocalPlayer, View);
		}
		// The channel's settings must be in place before the next call hands the family to the
		// renderer.
		FinalizeViewFamily(uint32(ViewIndex), &ViewFamily, PlayerViewMap);
		GetRendererModule().BeginRenderingViewFamily(SceneCanvas, &ViewFamily);
	}
	FinishNodeFrame(true);
}

void UPivoraViewportClient::FinalizeViewFamily(uint32 ViewFamilyIdx, FSceneViewFamily* ViewFamily,
                                               const TMap<ULocalPlayer*, FSceneView*>& PlayerViewMap)
{
	check(ViewFamily);
	const FPivoraProjectionPolicyFactory* Factory = GetPolicyFactory();
	for (const FSceneView* FamilyView : ViewFamily->Views)
	{
		const FPivoraProjectionPolicy* Policy = GetViewPolicy(Factory, ViewFamilyIdx);
		const ACameraActor* ChannelCamera = Policy ? Policy->TemplateCamera.Get() : nullptr;
		const UPivoraChannelDefinition* Definition =
		    ChannelCamera ? ChannelCamera->FindComponentByClass<UPivoraChannelDefinition>() : nullptr;
		// Without a definition the view keeps the show flags from the family's construction, and
		// no actor list is applied to it.
		if (!Definition)
		{
			continue;
		}
		ViewFamily->EngineShowFlags = Definition->ShowFlags;

		// The default decides how the lists are read: when hidden, VisibleActors names what is
		// shown; otherwise HiddenActors names what is left out.
		const bool bHiddenByDefault = Definition->DefaultVisibility == EVisibilty::Hidden;
		TSet<FPrimitiveComponentId> Primitives;
		for (const TWeakObjectPtr<AActor>& Listed :
		     bHiddenByDefault ? Definition->VisibleActors : Definition->HiddenActors)
		{
			const AActor* Actor = Listed.Get();
			if (!Actor)
			{
				continue;
			}
			TArray<UPrimitiveComponent*> Components;
			Actor->GetComponents(Components);
			for (const UPrimitiveComponent* Component : Components)
			{
				// The renderer filters by primitive id, so each actor is broken down into its
				// components: two actors with 2 and 3 primitive components give 5 ids.
				Primitives.Add(Component->ComponentId);
			}
		}
		// The family owns its views; the renderer reads them only once the family is handed over.
		FSceneView* View = const_cast<FSceneView*>(FamilyView);
		if (bHiddenByDefault)
		{
			View->ShowOnlyPrimitives = MoveTemp(Primitives);
		}
		else
		{
			View->HiddenPrimitives = MoveTemp(Primitives);
		}
	}
	FinalizeViews(ViewFamily, PlayerViewMap);
}
