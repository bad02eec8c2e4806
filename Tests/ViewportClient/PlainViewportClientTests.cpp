// The plugin's viewport client in a game window without nDisplay draws as the engine's game viewport client: black
// before any player, then the first player's view of the stage through its auto-activating camera, and two players in
// the halves of a split screen.

#include "PivoraViewportClient.h"
#include "TestWorld.h"
#include "ViewportClientSupport.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>

using namespace PivoraTest;

namespace
{
	TEST(PlainViewportClient, WithoutTheStereoDeviceTheWindowShowsThePlayersView)
	{
		UWorld* World = LoadTestMap(TEXT("/Game/Maps/Stage"));
		ASSERT_NE(World, nullptr);
		ASSERT_EQ(GEngine->StereoRenderingDevice.Get(), nullptr);
		UGameViewportClient* Client = GEngine->GameViewport;
		ASSERT_TRUE(Client && Client->IsA(UPivoraViewportClient::StaticClass()));
		FViewport* Viewport = Client->Viewport;
		ASSERT_NE(Viewport, nullptr);
		EXPECT_EQ(Viewport->GetSizeXY(), FIntPoint(64, 32));

		DrawFrame();
		FPixels Window = ReadPixels(Viewport->GetRenderTargetTexture());
		std::string Failure;
		EXPECT_TRUE(Window.AllAre(FIntRect(0, 0, 64, 32), FColor(0, 0, 0), Failure)) << "no player: " << Failure;

		ASSERT_NE(UGameplayStatics::CreatePlayer(World, -1, true), nullptr);
		DrawFrame();
		Window = ReadPixels(Viewport->GetRenderTargetTexture());
		EXPECT_EQ(Window.At(32, 16), FColor(0, 0, 255)) << "the small box ahead of the player's camera";
		EXPECT_EQ(Window.At(20, 16), FColor(255, 0, 0)) << "the large box around it";
		EXPECT_EQ(Window.At(6, 16), FColor(0, 255, 0)) << "the wall behind them";
		EXPECT_EQ(Window.At(1, 16), FColor(0, 0, 0)) << "the bars of the camera's 16:9 letterbox";

		// A second player splits the window into a top and a bottom half. It views CamB, from the same place; a
		// channel camera does not letterbox, so only the top half has bars.
		APlayerController* Second = UGameplayStatics::CreatePlayer(World, -1, true);
		ASSERT_NE(Second, nullptr);
		Second->SetViewTargetWithBlend(FindActor(World->PersistentLevel, TEXT("CamB")), 0.0f, VTBlend_Linear, 0.0f,
		                               false);
		DrawFrame();
		Window = ReadPixels(Viewport->GetRenderTargetTexture());
		EXPECT_EQ(Window.At(32, 8), FColor(0, 0, 255)) << "the small box in the top half";
		EXPECT_EQ(Window.At(10, 8), FColor(0, 0, 0)) << "the top half's letterbox";
		EXPECT_EQ(Window.At(32, 24), FColor(0, 0, 255)) << "the small box in the bottom half";
		EXPECT_EQ(Window.At(10, 24), FColor(255, 0, 0)) << "the large box across the bottom half";
	}
} // namespace
