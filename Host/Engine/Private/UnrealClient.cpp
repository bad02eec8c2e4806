// The game window's viewport: its texture and its frame.

#include "UnrealClient.h"

#include "CanvasTypes.h"
#include "ClearedRenderTarget.h"
#include "RenderingThread.h"

FViewport::FViewport(FViewportClient* InViewportClient, FIntPoint InSize)
    : ViewportClient(InViewportClient), Size(InSize)
{
}

FViewport::~FViewport()
{
	if (Texture.IsValid())
	{
		// Render commands of earlier frames still draw into the texture.
		FlushRenderingCommands();
	}
}

void FViewport::Draw()
{
	check(IsInGameThread());
	if (!Texture.IsValid())
	{
		Texture = CreateClearedRenderTarget(Size);
	}
	if (ViewportClient)
	{
		FCanvas Canvas(this, nullptr);
		ViewportClient->Draw(this, &Canvas);
	}
}
