// What the viewport client tests share: a frame of the engine loop's viewport draw, and the pixels of a texture read
// back once the rendering thread has drawn it.

#pragma once

#include "CoreMinimal.h"
#include "TestSupport/EngineText.h"

#include <gtest/gtest.h>

#include <string>

class FRHITexture2D;

namespace PivoraTest
{
	// A B8G8R8A8 texture's pixels, rows top to bottom.
	struct FPixels
	{
		int32 Width = 0;
		int32 Height = 0;
		TArray<uint8> Bytes;

		FColor At(int32 X, int32 Y) const;
		// Whether every pixel of the rectangle is Color; the first that is not is named in Failure.
		bool AllAre(const FIntRect& Rect, const FColor& Color, std::string& Failure) const;
	};

	// The texture's pixels once every render command enqueued so far has run.
	FPixels ReadPixels(FRHITexture2D* Texture);

	// The world tick and the viewport draw of one frame, as the engine loop runs them (the world, the scene's copy,
	// nDisplay's views, the game viewport client's drawing), and its render commands run.
	void DrawFrame();

	// The pixels of the node's frame after a DrawFrame.
	FPixels NodeFrame();
} // namespace PivoraTest
