// The status overlay: a translucent panel with the plugin's icon, the title "Pivora Status" and the
// output and input lines of the status record. A project creates it and adds it to the viewport like
// any user widget; it shows each change of the status record once it ticks.

#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"

#include "PivoraStatusWidget.generated.h"

class UTextBlock;
class UTexture2D;

UCLASS()
class PIVORA_API UPivoraStatusWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	UPivoraStatusWidget(const FObjectInitializer& ObjectInitializer);

	virtual bool Initialize() override;

	// Keeps the icon texture and the two status lines alive as long as the widget.
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

protected:
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	// Shows the status record when it changed since a widget last showed it.
	void Refresh();

	UTextBlock* OutputTextBlock;
	UTextBlock* InputTextBlock;
	// The plugin's "Icon128" texture; null when the plugin's content lacks it.
	UTexture2D* IconTexture;
	FLinearColor BackgroundColor;
	FVector2D Position;
};
