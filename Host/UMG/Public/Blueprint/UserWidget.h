// Stands in for UMG's UUserWidget: a widget made of a widget tree, created with CreateWidget, initialised once, ticked
// while it is in the viewport. The headless viewport has a DPI scale of 1, so a position given with the DPI scale
// removed is stored as given.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Layout/Geometry.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

#include "UserWidget.generated.h"

class UWidgetTree;
class UWorld;

/** A widget whose content is its widget tree. */
UCLASS(abstract)
class UMG_API UUserWidget : public UWidget
{
	GENERATED_BODY()

public:
	UUserWidget(const FObjectInitializer& ObjectInitializer);
	virtual ~UUserWidget();

	/** The widgets of this user widget; made by Initialize when missing. */
	UWidgetTree* WidgetTree = nullptr;

	/** Keeps the widget tree alive. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	/** Makes the widget tree when it is missing; true the first time only. */
	virtual bool Initialize();

	/** Called every frame while the widget is in the viewport (and whenever a test ticks it). */
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime);

	/** Adds the widget to the game viewport; a higher ZOrder is drawn above. */
	void AddToViewport(int32 ZOrder = 0);
	/** Takes the widget out of the viewport, or out of its parent panel. */
	virtual void RemoveFromParent() override;
	bool IsInViewport() const;

	/** Places the widget's top-left corner in the viewport. */
	void SetPositionInViewport(FVector2D Position, bool bRemoveDPIScale = true);
	/** The position last given to SetPositionInViewport, in viewport units. */
	FVector2D GetPositionInViewport() const { return PositionInViewport; }

	UWidgetTree* GetWidgetTree() const { return WidgetTree; }

	/** True once Initialize ran. */
	bool IsInitialized() const { return bInitialized; }

	/** Creates a user widget of Class in Outer and initialises it (CreateWidget and the widget tree use this). */
	static UUserWidget* CreateWidgetInstance(UObject* Outer, UClass* UserWidgetClass, FName WidgetName);

private:
	FVector2D PositionInViewport = FVector2D(0.0f, 0.0f);
	bool bInitialized = false;
};

/** Creates and initialises a user widget owned by a world, a widget, a widget tree or another object. */
template <typename WidgetT = UUserWidget, typename OwnerT = UObject>
WidgetT* CreateWidget(OwnerT* OwningObject, TSubclassOf<UUserWidget> UserWidgetClass = WidgetT::StaticClass(),
                      FName WidgetName = NAME_None)
{
	if (OwningObject == nullptr || UserWidgetClass.Get() == nullptr)
	{
		return nullptr;
	}
	return Cast<WidgetT>(UUserWidget::CreateWidgetInstance(OwningObject, UserWidgetClass.Get(), WidgetName));
}
