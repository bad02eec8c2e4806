// Stands in for the engine's level script actor: the actor class that a level blueprint derives from; one instance
// lives in each level that has a level blueprint.
// Level blueprints have no graphs here: their map file lists the widgets they add to the viewport and the bindings
// (Engine/LevelBlueprintDrive.h) that write their variables into actors and components at each of their ticks.
#pragma once

#include "CoreMinimal.h"
#include "Engine/LevelBlueprintDrive.h"
#include "GameFramework/Actor.h"

class UUserWidget;

#include "LevelScriptActor.generated.h"

UCLASS()
class ENGINE_API ALevelScriptActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelScriptActor();

	/** Whether the level blueprint takes input. */
	UPROPERTY()
	uint8 bInputEnabled : 1;

	/** User widget classes created (owned by the world) and added to the viewport, in this order, when play begins. */
	TArray<UClass*> ViewportWidgetClasses;

	/** Applied in order at the end of every tick, so values written into the variables before the world ticks show in
	 * that frame. */
	TArray<FLevelDriveBinding> DriveBindings;

	virtual void Tick(float DeltaSeconds) override;

	/** The widgets made at BeginPlay; they leave the viewport when play ends. */
	const TArray<UUserWidget*>& GetViewportWidgets() const { return ViewportWidgets; }

	/** Keeps the widget classes, the widgets and the drive bindings' collections alive. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

protected:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	TArray<UUserWidget*> ViewportWidgets;
};
