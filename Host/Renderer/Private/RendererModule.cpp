// The renderer module: the game thread's entry that hands a view family to the rendering thread.

#include "RendererInterface.h"

#include "Engine/World.h"
#include "CoreGlobals.h"
#include "RenderingThread.h"
#include "SceneInterface.h"
#include "SceneRendering.h"

namespace
{
	class FRendererModule final : public IRendererModule
	{
	public:
		virtual void BeginRenderingViewFamily(FCanvas* Canvas, FSceneViewFamily* ViewFamily) override
		{
			check(IsInGameThread());
			check(ViewFamily);
			if (ViewFamily->Scene)
			{
				// The end-of-frame update: the scene gets its world as it is now, ahead of the family's drawing.
				if (const UWorld* World = ViewFamily->Scene->GetWorld())
				{
					FSceneInterface::SendSnapshot(ViewFamily->Scene->AsShared(),
					                              FSceneInterface::CaptureSnapshot(*World, GFrameCounter));
				}
			}
			TSharedRef<const FViewFamilyRenderInfo, ESPMode::ThreadSafe> Family =
			    MakeShared<const FViewFamilyRenderInfo, ESPMode::ThreadSafe>(*ViewFamily);
			ENQUEUE_RENDER_COMMAND(RenderViewFamily)
			([Family](FRHICommandListImmediate& RHICmdList) { RenderViewFamily_RenderThread(RHICmdList, *Family); });
		}
	};
} // namespace

IRendererModule& GetRendererModule()
{
	static FRendererModule Module;
	return Module;
}
