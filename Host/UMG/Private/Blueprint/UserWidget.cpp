/*
 * Creates user widgets, initialises them once and moves them in and out of the viewport.
 * CreateWidgetInstance checks the class, makes the object and calls Initialize, which supplies a
 * widget tree if there is none. A widget sits either in a parent panel or in the viewport, and
 * RemoveFromParent handles both.
 */
#include "Blueprint/UserWidget.h"

#include "Blueprint/GameViewportWidgets.h"
#include "Blueprint/WidgetTree.h"
#include "UObject/GCObject.h"
#include "UMGLog.h"

UUserWidget::UUserWidget(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

UUserWidget::~UUserWidget()
{
	// The viewport list holds plain pointers, so the entry must go before this object does.
	FGameViewportWidgets::Remove(this);
}

bool UUserWidget::Initialize()
{
	if (bInitialized)
	{
		return false;
	}
	bInitialized = true;
	// A tree that was assigned before Initialize is kept.
	if (WidgetTree == nullptr)
	{
		WidgetTree = NewObject<UWidgetTree>(this, TEXT("WidgetTree"), RF_Transient);
	}
	return true;
}

void UUserWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime) {}

void UUserWidget::AddToViewport(int32 ZOrder)
{
	if (GetParent() != nullptr)
	{
		UE_LOG(LogUMG, Warning,
		       TEXT("The widget '%s' already has a parent widget. It can't also be added to the viewport!"),
		       *GetName());
		return;
	}
	FGameViewportWidgets::Add(this, ZOrder);
}

void UUserWidget::RemoveFromParent()
{
	// The viewport is tried first; only a widget that was not in it is taken out of a parent
	// panel.
	if (!FGameViewportWidgets::Remove(this))
	{
		Super::RemoveFromParent();
	}
}

bool UUserWidget::IsInViewport() const
{
	return FGameViewportWidgets::Contains(this);
}

void UUserWidget::SetPositionInViewport(FVector2D Position, bool bRemoveDPIScale)
{
	// The headless viewport's DPI scale is 1: removing it leaves the position unchanged.
	PositionInViewport = Position;
}

UUserWidget* UUserWidget::CreateWidgetInstance(UObject* Outer, UClass* UserWidgetClass, FName WidgetName)
{
	// NewObject below is typed as UUserWidget, so any other class has to be refused here.
	if (Outer == nullptr || UserWidgetClass == nullptr || !UserWidgetClass->IsChildOf(UUserWidget::StaticClass()))
	{
		return nullptr;
	}
	if (UserWidgetClass->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogUMG, Error, TEXT("Abstract widget class %s cannot be created"), *UserWidgetClass->GetName());
		return nullptr;
	}
	UUserWidget* Widget = NewObject<UUserWidget>(Outer, UserWidgetClass, WidgetName, RF_Transactional);
	Widget->Initialize();
	return Widget;
}

void UUserWidget::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UUserWidget* This = (UUserWidget*)InThis;
	// Without this the collector would not learn from here that the tree is in use.
	Collector.AddReferencedObject(This->WidgetTree, This);
	Super::AddReferencedObjects(InThis, Collector);
}
