/*
 * Draws a frame on the game thread and brings the result back as bytes that tests can compare.
 * DrawFrame ticks the world, hands its state to the renderer and redraws the viewports; NodeFrame
 * and ReadPixels then copy a texture through a render command. Both paths end in a flush, so no
 * queued work is left behind.
 */
#include "ViewportClientSupport.h"

#include "DynamicRHI.h"
#include "Engine/Engine.h"
#include "IDisplayCluster.h"
#include "LaunchEngineLoop.h"
#include "RHICommandList.h"
#include "Render/IDisplayClusterRenderManager.h"
#include "RenderingThread.h"
#include "SceneInterface.h"

namespace PivoraTest
{
	FColor FPixels::At(int32 X, int32 Y) const
	{
		// Four bytes a pixel, blue first, while FColor takes red first. At width 96, pixel (2, 16)
		// starts at byte (16 * 96 + 2) * 4 = 6152. Coordinates are not checked.
		const uint8* Pixel = Bytes.GetData() + (Y * Width + X) * 4;
		return FColor(Pixel[2], Pixel[1], Pixel[0], Pixel[3]);
	}

	bool FPixels::AllAre(const FIntRect& Rect, const FColor& Color, std::string& Failure) const
	{
		// Max is exclusive, so an empty rectangle passes.
		for (int32 Y = Rect.Min.Y; Y < Rect.Max.Y; ++Y)
		{
			for (int32 X = Rect.Min.X; X < Rect.Max.X; ++X)
			{
				if (At(X, Y) != Color)
				{
					Failure =
					    "(" + std::to_string(X) + ", " + std::to_string(Y) + ") is " + ToUtf8(At(X, Y).ToString());
					return false;
				}
			}
		}
		return true;
	}

	FPixels ReadPixels(FRHITexture2D* Texture)
	{
		FPixels Pixels;
		if (!Texture)
		{
			ADD_FAILURE() << "no texture to read";
			return Pixels;
		}
		ENQUEUE_RENDER_COMMAND(ReadViewportClientTestPixels)
		(
		    [Texture, &Pixels](FRHICommandListImmediate& RHICmdList)
		    {
			    RHICmdList.SubmitCommandsAndFlushGPU();
			    Pixels.Width = int32(Texture->GetSizeX());
			    Pixels.Height = int32(Texture->GetSizeY());
			    EXPECT_TRUE(RHIReadTexture2DPixels(Texture, Pixels.Bytes));
		    });
		// The command writes to the local Pixels by reference, so it must finish before this
		// function returns.
		FlushRenderingCommands();
		return Pixels;
	}

	void DrawFrame()
	{
		GEngine->Tick(1.0f / 30.0f, false);
		// Comes after the tick and before the redraw, so the drawing sees this frame's world.
		FSceneInterface::SendWorldSnapshots(GFrameCounter);
		FEngineLoop::OnViewportDraw().Broadcast(1.0f / 30.0f);
		GEngine->RedrawViewports();
		FlushRenderingCommands();
	}

	FPixels NodeFrame()
	{
		return ReadPixels(IDisplayCluster::Get().GetRenderMgr()->GetFrameTexture());
	}
} // namespace PivoraTest
