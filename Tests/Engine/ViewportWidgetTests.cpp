// A level blueprint's viewport widgets: created and added to the viewport when the level begins play and taken out when
// it ends play. Malformed entries are among the level file cases of LevelFileTests.cpp.

#include "EngineTestEnvironment.h"
#include "OverlayTestWidget.h"

#include "Blueprint/GameViewportWidgets.h"
#include "Engine/GameEngine.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

using namespace EngineTest;

TEST(ViewportWidgets, LevelBlueprintAddsItsWidgetsWhenPlayBeginsAndTakesThemOutWhenItEnds)
{
	// Both entries mean the same class, one by its full script path and one by its short name, so
	// both ways of writing it are resolved here.
	WriteProjectFile(
	    "Content/Maps/Overlay.umap",
	    R"({ "blueprint": { "viewportWidgets": ["/Script/EngineTests.OverlayTestWidget", "OverlayTestWidget"] } })");
	UWorld* World = LoadMap(TEXT("/Game/Maps/Overlay"));
	ASSERT_NE(World, nullptr);
	ASSERT_TRUE(World->HasBegunPlay());
	ALevelScriptActor* Script = World->PersistentLevel->GetLevelScriptActor();
	ASSERT_NE(Script, nullptr);

	const TArray<UUserWidget*> Widgets = FGameViewportWidgets::GetWidgets();
	ASSERT_EQ(Widgets.Num(), 2) << "one widget per entry, the same class twice included";
	EXPECT_EQ(Widgets, Script->GetViewportWidgets());
	for (UUserWidget* Widget : Widgets)
	{
		EXPECT_EQ(Widget->GetClass(), UOverlayTestWidget::StaticClass());
		EXPECT_TRUE(Widget->IsInitialized());
		EXPECT_EQ(Widget->GetOuter(), World) << "CreateWidget with the world as owner";
	}
	// The class checks would also pass for one widget listed twice; this asks for two separate
	// instances.
	EXPECT_NE(Widgets[0], Widgets[1]);

	UGameplayStatics::OpenLevel(Script, FName(TEXT("Stage")));
	// OpenLevel only requests the travel, and the tick carries it out. After it, World and the
	// pointers in Widgets belong to the old world and must not be dereferenced; the next line
	// compares addresses.
	Tick();
	ASSERT_NE(GameContext().World(), World);
	EXPECT_EQ(FGameViewportWidgets::GetWidgets().Num(), 0) << "the old world's widgets left the screen with it";
}

TEST(ViewportWidgets, OnlyALevelBlueprintHasViewportWidgets)
{
	// A world has to be running first, so that the failed load further down has something to leave
	// in place.
	UWorld* Before = LoadMap(TEXT("/Game/Maps/Stage"));
	ASSERT_NE(Before, nullptr);
	// The parent class is LevelScriptActor, yet this is a blueprint asset and not a map's own
	// blueprint, so the field is unknown here.
	WriteProjectFile(
	    "Content/Blueprints/OverlayBase.uasset",
	    R"({ "blueprint": { "parent": "/Script/Engine.LevelScriptActor", "viewportWidgets": ["OverlayTestWidget"] } })");
	WriteProjectFile("Content/Maps/OverlayChild.umap",
	                 R"({ "blueprint": { "parent": "/Game/Blueprints/OverlayBase" } })");

	FString Error;
	EXPECT_FALSE(Engine().LoadMap(GameContext(), TEXT("/Game/Maps/OverlayChild"), Error));
	// The map itself has no bad field. The error has to name the parent's file, where the field is
	// written.
	EXPECT_NE(ToUtf8(Error).find("Blueprints/OverlayBase.uasset: blueprint.viewportWidgets: unknown field"),
	          std::string::npos)
	    << ToUtf8(Error);
	EXPECT_EQ(GameContext().World(), Before);
	EXPECT_EQ(FGameViewportWidgets::GetWidgets().Num(), 0);
}
