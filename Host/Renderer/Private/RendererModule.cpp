// The renderer module: the game thread's entry that hands a view family to the rendering thread.

#include "RendererInterface.h"

#include "RenderingThread.h"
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
