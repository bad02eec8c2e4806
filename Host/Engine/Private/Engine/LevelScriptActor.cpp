// The level script actor: the viewport widgets and drive bindings of its level blueprint.

#include "Engine/LevelScriptActor.h"

#include "Blueprint/UserWidget.h"
#include "Engine/World.h"
#include "UObject/GCObject.h"

ALevelScriptActor::ALevelScriptActor() : bInputEnabled(true)
{
	PrimaryActorTick.bCanEverTick = true;
}

void ALevelScriptActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	for (const FLevelDriveBinding& Binding : DriveBindings)
	{
		Binding.Apply(*this, DeltaSeconds);
	}
}

void ALevelScriptActor::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	ALevelScriptActor* This = (ALevelScriptActor*)InThis;
	Collector.AddReferencedObjects(This->ViewportWidgetClasses, This);
	Collector.AddReferencedObjects(This->ViewportWidgets, This);
	for (FLevelDriveBinding& Binding : This->DriveBindings)
	{
		Collector.AddReferencedObject(Binding.TargetCollection, This);
	}
	Super::AddReferencedObjects(InThis, Collector);
}

void ALevelScriptActor::BeginPlay()
{
	Super::BeginPlay();
	for (UClass* WidgetClass : ViewportWidgetClasses)
	{
		if (UUserWidget* Widget = CreateWidget<UUserWidget>(GetWorld(), WidgetClass))
		{
			Widget->AddToViewport();
			ViewportWidgets.Add(Widget);
		}
	}
}

void ALevelScriptActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The widgets belong to this world: they must not stay on screen (and tick) once it stops playing.
	for (UUserWidget* Widget : ViewportWidgets)
	{
		Widget->RemoveFromParent();
	}
	ViewportWidgets.Reset();
	Super::EndPlay(EndPlayReason);
}
