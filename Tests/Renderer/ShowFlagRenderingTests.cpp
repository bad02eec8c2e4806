// The renderer's show flags through pixels: the same level drawn twice, once with a game view's flags and once with
// one flag changed, differs exactly at the places the flag is about; translucent shapes blend from the farthest and
// behind opaque ones; an after-tonemapping shape keeps its colour through fog and tone curve.

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "GameFramework/Actor.h"
#include "DynamicRHI.h"
#include "Engine/GameEngine.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GlobalShader.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "RHI.h"
#include "RHICommandList.h"
#include "RendererInterface.h"
#include "RenderingThread.h"
#include "SceneInterface.h"
#include "SceneView.h"
#include "ShaderCompiler.h"
#include "TestSupport/EngineText.h"
#include "TestSupport/ProjectFolder.h"
#include "TestSupport/TempDirectory.h"
#include "UObject/Package.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
	/** The project: a copy of Fixtures/Content. */
	class FRendererProject : public ::testing::Environment
	{
	public:
		virtual void SetUp() override
		{
			Project = std::make_unique<PivoraTest::FTempDirectory>();
			std::filesystem::copy(std::filesystem::path(RENDERER_TEST_FIXTURES) / "Content",
			                      Project->Path() / "Content", std::filesystem::copy_options::recursive);
			Project->WriteFile("RendererTests.uproject",
			                   "{\n\t\"FileVersion\": 3,\n\t\"EngineAssociation\": \"4.26\",\n\t\"Modules\": []\n}\n");
			Project->WriteFile("Config/DefaultEngine.ini",
			                   "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Flags\n");
			PivoraTest::UseProjectFolder(Project->Path() / "RendererTests.uproject");
		}

		virtual void TearDown() override { Project.reset(); }

	private:
		std::unique_ptr<PivoraTest::FTempDirectory> Project;
	};

	::testing::Environment* const GProject = ::testing::AddGlobalTestEnvironment(new FRendererProject());

	/** Pixels of a B8G8R8A8 target read back, rows top to bottom. */
	struct FPixels
	{
		int32 Width = 0;
		TArray<uint8> Bytes;

		FColor At(FIntPoint Place) const
		{
			const uint8* Pixel = Bytes.GetData() + (Place.Y * Width + Place.X) * 4;
			return FColor(Pixel[2], Pixel[1], Pixel[0], 255);
		}
	};

	constexpr int32 TargetSize = 32;

	std::string Describe(const FColor& Color)
	{
		return PivoraTest::ToUtf8(Color.ToString());
	}

	/** A game world on a fresh RHI with the global shaders compiled, as at engine start-up; the level is drawn by a
	 * view at (-500, 0, 0) looking along +X, 90 degrees across, into a square target. */
	class RendererTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			SetCurrentThreadAsGameThread();
			InitializeShaderTypes();
			CompileGlobalShaderMap();
			RHIInit(false);
			FRHIResourceCreateInfo CreateInfo(FClearValueBinding::Black);
			Target = std::make_unique<FTextureRenderTarget>(
			    RHICreateTexture2D(uint32(TargetSize), uint32(TargetSize), uint8(PF_B8G8R8A8), 1, 1,
			                       TexCreate_RenderTargetable, ERHIAccess::RTV, CreateInfo));
		}

		virtual void TearDown() override
		{
			if (Engine)
			{
				Engine->PreExit();
				Engine = nullptr;
			}
			Target.reset();
			RHIExit();
		}

		UWorld* Play(const FString& Map)
		{
			Engine = NewObject<UGameEngine>(GetTransientPackage());
			Engine->Init(nullptr);
			FWorldContext* Context = nullptr;
			for (const FWorldContext& Candidate : Engine->GetWorldContexts())
			{
				Context = Candidate.WorldType == EWorldType::Game ? const_cast<FWorldContext*>(&Candidate) : Context;
			}
			FString Error;
			const bool bLoaded = Context && Engine->LoadMap(*Context, Map, Error);
			EXPECT_TRUE(bLoaded) << PivoraTest::ToUtf8(Error);
			return bLoaded ? Context->World() : nullptr;
		}

		/** Draws World's current state with the flags into the target and reads it back. */
		FPixels Render(UWorld* World, const FEngineShowFlags& ShowFlags)
		{
			FSceneViewFamilyContext Family(
			    FSceneViewFamily::ConstructionValues(Target.get(), World->Scene.Get(), ShowFlags));
			FSceneViewInitOptions Options;
			Options.ViewFamily = &Family;
			Options.ViewOrigin = FVector(-500, 0, 0);
			Options.ViewRotationMatrix = FSceneViewInitOptions::MakeViewRotationMatrix(FRotator::ZeroRotator);
			Options.ProjectionMatrix = FReversedZPerspectiveMatrix(PI / 4, float(TargetSize), float(TargetSize), 10.0f);
			Options.SetViewRectangle(FIntRect(0, 0, TargetSize, TargetSize));
			Family.Views.Add(new FSceneView(Options));
			FSceneInterface::SendWorldSnapshots(GFrameCounter);
			GetRendererModule().BeginRenderingViewFamily(nullptr, &Family);

			FPixels Pixels;
			FRHITexture2D* Texture = Target->GetRenderTargetTexture();
			ENQUEUE_RENDER_COMMAND(ReadTestPixels)
			(
			    [Texture, &Pixels](FRHICommandListImmediate& RHICmdList)
			    {
				    RHICmdList.SubmitCommandsAndFlushGPU();
				    Pixels.Width = Texture->GetSizeX();
				    EXPECT_TRUE(RHIReadTexture2DPixels(Texture, Pixels.Bytes));
			    });
			FlushRenderingCommands();
			return Pixels;
		}

		UGameEngine* Engine = nullptr;
		std::unique_ptr<FTextureRenderTarget> Target;
	};

	/** The places of the Flags level read back, each in front of one thing (see Fixtures/Content/Maps/Flags.umap). */
	enum class EPlace
	{
		/** A lit white box, nearer than the fog's start. */
		Lit,
		/** An unlit pure red box, nearer than the fog's start: no flag but StaticMeshes changes it. */
		Primary,
		/** The unlit far wall, in the fog. */
		Wall,
		/** Half-opaque blue glass, nearer than the fog's start, over the wall. */
		Glass,
		/** An unlit bar drawn after tonemapping, beyond the fog's start, coloured in the levels a frame marker uses. */
		Mark,
		/** A green box hidden in game, in front of the wall. */
		Ghost,
		Count
	};

	const char* const PlaceNames[] = {"Lit", "Primary", "Wall", "Glass", "Mark", "Ghost"};
	const FIntPoint Places[] = {{5, 5}, {26, 5}, {16, 3}, {8, 23}, {26, 26}, {16, 16}};
	static_assert(UE_ARRAY_COUNT(PlaceNames) == size_t(EPlace::Count) &&
	                  UE_ARRAY_COUNT(Places) == size_t(EPlace::Count),
	              "one name and one pixel per place");

	const FColor MarkLevels(4 * 17, 8 * 17, 12 * 17);

	struct FFlagCase
	{
		const char* Name;
		std::function<void(FEngineShowFlags&)> Change;
		/** The places whose pixel the change alters; every other place keeps its pixel. */
		std::vector<EPlace> Changed;
		/** What the changed pixels are, given the game view's (On) and the changed view's (Off) pixels. */
		std::function<void(const FPixels& On, const FPixels& Off)> Check;
	};

	void PrintTo(const FFlagCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	int32 Sum(const FColor& Color)
	{
		return int32(Color.R) + int32(Color.G) + int32(Color.B);
	}

	const std::vector<EPlace> ToneCurved = {EPlace::Lit, EPlace::Wall, EPlace::Glass, EPlace::Ghost};

	/** Without the tone curve the lit box keeps its shade (the curve brightens tones above mid grey) and the red box
	 * and the bar keep their colours. */
	void CheckWithoutToneCurve(const FPixels& On, const FPixels& Off)
	{
		const FColor Shade = Off.At(Places[int32(EPlace::Lit)]);
		EXPECT_LT(Shade.R, On.At(Places[int32(EPlace::Lit)]).R);
		EXPECT_GT(Shade.R, 128);
	}

	class ShowFlagRenderingTest : public RendererTest, public ::testing::WithParamInterface<FFlagCase>
	{
	};

	TEST_P(ShowFlagRenderingTest, AFlagChangesThePixelsItIsAboutAndNoOthers)
	{
		const FFlagCase& Case = GetParam();
		UWorld* World = Play(TEXT("/Game/Maps/Flags"));
		ASSERT_NE(World, nullptr);
		FEngineShowFlags Changed(ESFIM_Game);
		Case.Change(Changed);
		const FPixels On = Render(World, FEngineShowFlags(ESFIM_Game));
		const FPixels Off = Render(World, Changed);

		for (int32 Place = 0; Place < int32(EPlace::Count); ++Place)
		{
			const bool bChanged =
			    std::find(Case.Changed.begin(), Case.Changed.end(), EPlace(Place)) != Case.Changed.end();
			const FColor Before = On.At(Places[Place]);
			const FColor After = Off.At(Places[Place]);
			if (bChanged)
			{
				EXPECT_NE(Before, After) << PlaceNames[Place] << " stays " << Describe(Before);
			}
			else
			{
				EXPECT_EQ(Before, After) << PlaceNames[Place] << " changes from " << Describe(Before) << " to "
				                         << Describe(After);
			}
		}
		Case.Check(On, Off);
	}

	INSTANTIATE_TEST_SUITE_P(
	    Flags, ShowFlagRenderingTest,
	    ::testing::Values(
	        FFlagCase{"Fog",
	                  [](FEngineShowFlags& Flags) { Flags.SetFog(false); },
	                  {EPlace::Wall, EPlace::Glass, EPlace::Ghost},
	                  [](const FPixels& On, const FPixels& Off)
	                  {
		                  // The white fog brightens what lies beyond its start.
		                  EXPECT_LT(Sum(Off.At(Places[int32(EPlace::Wall)])), Sum(On.At(Places[int32(EPlace::Wall)])));
	                  }},
	        FFlagCase{"Lighting",
	                  [](FEngineShowFlags& Flags) { Flags.SetLighting(false); },
	                  {EPlace::Lit},
	                  [](const FPixels& On, const FPixels& Off)
	                  { EXPECT_EQ(Off.At(Places[int32(EPlace::Lit)]), FColor(255, 255, 255)) << "its base colour"; }},
	        FFlagCase{"DirectionalLights",
	                  [](FEngineShowFlags& Flags) { Flags.SetDirectionalLights(false); },
	                  {EPlace::Lit},
	                  [](const FPixels& On, const FPixels& Off)
	                  { EXPECT_LT(Off.At(Places[int32(EPlace::Lit)]).R, On.At(Places[int32(EPlace::Lit)]).R); }},
	        FFlagCase{"DirectLighting",
	                  [](FEngineShowFlags& Flags) { Flags.SetDirectLighting(false); },
	                  {EPlace::Lit},
	                  [](const FPixels& On, const FPixels& Off)
	                  { EXPECT_LT(Off.At(Places[int32(EPlace::Lit)]).R, On.At(Places[int32(EPlace::Lit)]).R); }},
	        FFlagCase{"PostProcessing", [](FEngineShowFlags& Flags) { Flags.SetPostProcessing(false); }, ToneCurved,
	                  CheckWithoutToneCurve},
	        FFlagCase{"Tonemapper", [](FEngineShowFlags& Flags) { Flags.SetTonemapper(false); }, ToneCurved,
	                  CheckWithoutToneCurve},
	        FFlagCase{"ToneCurve", [](FEngineShowFlags& Flags) { Flags.SetToneCurve(false); }, ToneCurved,
	                  CheckWithoutToneCurve},
	        FFlagCase{"Translucency",
	                  [](FEngineShowFlags& Flags) { Flags.SetTranslucency(false); },
	                  {EPlace::Glass},
	                  [](const FPixels& On, const FPixels& Off)
	                  {
		                  // Without the blue glass the wall behind it shows, redder.
		                  EXPECT_GT(Off.At(Places[int32(EPlace::Glass)]).R, On.At(Places[int32(EPlace::Glass)]).R);
	                  }},
	        FFlagCase{"StaticMeshes",
	                  [](FEngineShowFlags& Flags) { Flags.SetStaticMeshes(false); },
	                  {EPlace::Lit, EPlace::Primary, EPlace::Wall, EPlace::Glass, EPlace::Mark, EPlace::Ghost},
	                  [](const FPixels& On, const FPixels& Off)
	                  {
		                  for (const FIntPoint& Place : Places)
		                  {
			                  EXPECT_EQ(Off.At(Place), FColor(0, 0, 0)) << "only the clear colour";
		                  }
	                  }},
	        FFlagCase{"EditorInsteadOfGame",
	                  [](FEngineShowFlags& Flags)
	                  {
		                  Flags.SetEditor(true);
		                  Flags.SetGame(false);
	                  },
	                  {EPlace::Ghost},
	                  [](const FPixels& On, const FPixels& Off) {
		                  EXPECT_EQ(Off.At(Places[int32(EPlace::Ghost)]), FColor(0, 255, 0)) << "hidden in game only";
	                  }}),
	    [](const ::testing::TestParamInfo<FFlagCase>& Info) { return std::string(Info.param.Name); });

	TEST_F(RendererTest, AGameViewDrawsEveryStageAndTheBarKeepsItsLevelsThroughFogAndToneCurve)
	{
		UWorld* World = Play(TEXT("/Game/Maps/Flags"));
		ASSERT_NE(World, nullptr);
		const FPixels Pixels = Render(World, FEngineShowFlags(ESFIM_Game));
		EXPECT_EQ(Pixels.At(Places[int32(EPlace::Mark)]), MarkLevels);
		EXPECT_EQ(Pixels.At(Places[int32(EPlace::Primary)]), FColor(255, 0, 0));
		EXPECT_NE(Pixels.At(Places[int32(EPlace::Ghost)]), FColor(0, 255, 0)) << "hidden in game";

		// The same bar drawn with the scene is fogged and tone-curved.
		UShapeComponent* Bar =
		    FindObjectFast<UShapeComponent>(FindObjectFast<AActor>(World->PersistentLevel, TEXT("Mark")), TEXT("Bar"));
		ASSERT_NE(Bar, nullptr);
		Bar->bAfterTonemapping = false;
		EXPECT_NE(Render(World, FEngineShowFlags(ESFIM_Game)).At(Places[int32(EPlace::Mark)]), MarkLevels);
	}

	TEST_F(RendererTest, WithoutRenderingTheTargetKeepsWhatItHeld)
	{
		UWorld* World = Play(TEXT("/Game/Maps/Flags"));
		ASSERT_NE(World, nullptr);
		FEngineShowFlags Empty(ESFIM_Game);
		Empty.SetStaticMeshes(false);
		Render(World, Empty);
		FEngineShowFlags NoRendering(ESFIM_Game);
		NoRendering.SetRendering(false);
		const FPixels Pixels = Render(World, NoRendering);
		for (const FIntPoint& Place : Places)
		{
			EXPECT_EQ(Pixels.At(Place), FColor(0, 0, 0));
		}
	}

	/** Within 1 of each channel: a blend's rounding. */
	void ExpectNear(const FColor& Actual, const FColor& Expected, const char* What)
	{
		EXPECT_LE(FMath::Abs(int32(Actual.R) - int32(Expected.R)), 1) << What << ": " << Describe(Actual);
		EXPECT_LE(FMath::Abs(int32(Actual.G) - int32(Expected.G)), 1) << What << ": " << Describe(Actual);
		EXPECT_LE(FMath::Abs(int32(Actual.B) - int32(Expected.B)), 1) << What << ": " << Describe(Actual);
	}

	/** Panes: a half-opaque red pane listed before a larger half-opaque green one behind it, and an opaque blue post
	 * in front of the lower part of both, over the black clear colour. */
	TEST_F(RendererTest, TranslucentShapesBlendFromTheFarthestAndOnlyWhereNothingOpaqueIsInFront)
	{
		UWorld* World = Play(TEXT("/Game/Maps/Panes"));
		ASSERT_NE(World, nullptr);
		FEngineShowFlags Flags(ESFIM_Game);
		Flags.SetPostProcessing(false);
		const FPixels Pixels = Render(World, Flags);
		ExpectNear(Pixels.At({16, 16}), FColor(128, 64, 0), "red over green over black");
		ExpectNear(Pixels.At({16, 8}), FColor(0, 128, 0), "green over black above the red pane");
		EXPECT_EQ(Pixels.At({16, 23}), FColor(0, 0, 255)) << "the post hides the green pane behind it";
	}
} // namespace
