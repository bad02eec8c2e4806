/*
 * Keeps one list of the user widgets in the viewport, sorted by ZOrder, and a viewport size, both
 * as function-local statics shared by all callers. Add keeps the list sorted, so GetWidgets and
 * TickWidgets simply walk it from front to back. The list also reports its widgets to the garbage
 * collector, which may null an entry.
 */
#include "Blueprint/GameViewportWidgets.h"

#include "Blueprint/UserWidget.h"
#include "UObject/GCObject.h"

namespace
{
	struct FViewportEntry
	{
		UUserWidget* Widget;
		int32 ZOrder;
	};

	// The viewport keeps the widgets in it alive; one that was destroyed on purpose leaves it.
	class FViewportEntries : public FGCObject
	{
	public:
		TArray<FViewportEntry> Entries;

		void AddReferencedObjects(FReferenceCollector& Collector) override
		{
			// The pointer is passed by reference, so the collector can null it in the entry
			// itself.
			for (FViewportEntry& Entry : Entries)
			{
				Collector.AddReferencedObject(Entry.Widget);
			}
			// Has to follow the loop: it drops the entries nulled there, so the tick never meets a
			// null widget.
			Entries.RemoveAll([](const FViewportEntry& Entry) { return Entry.Widget == nullptr; });
		}
		FString GetReferencerName() const override { return TEXT("FGameViewportWidgets"); }
	};

	TArray<FViewportEntry>& ViewportEntries()
	{
		static FViewportEntries Holder;
		return Holder.Entries;
	}

	FVector2D& ViewportSize()
	{
		static FVector2D Size(1280.0f, 720.0f);
		return Size;
	}
} // namespace

void FGameViewportWidgets::Add(UUserWidget* Widget, int32 ZOrder)
{
	if (Widget == nullptr)
	{
		return;
	}
	// Removing first keeps a widget from being listed twice and makes a second Add a move.
	Remove(Widget);
	TArray<FViewportEntry>& Entries = ViewportEntries();
	int32 InsertAt = Entries.Num();
	// Searches from the back and stops at an equal ZOrder: adding 5 to 0, 5, 10 goes in at index
	// 2, after the existing 5.
	while (InsertAt > 0 && Entries[InsertAt - 1].ZOrder > ZOrder)
	{
		--InsertAt;
	}
	Entries.Insert(FViewportEntry{Widget, ZOrder}, InsertAt);
}

bool FGameViewportWidgets::Remove(UUserWidget* Widget)
{
	return ViewportEntries().RemoveAll([Widget](const FViewportEntry& Entry) { return Entry.Widget == Widget; }) > 0;
}

bool FGameViewportWidgets::Contains(const UUserWidget* Widget)
{
	return ViewportEntries().ContainsByPredicate([Widget](const FViewportEntry& Entry)
	                                             { return Entry.Widget == Widget; });
}

TArray<UUserWidget*> FGameViewportWidgets::GetWidgets()
{
	TArray<UUserWidget*> Widgets;
	for (const FViewportEntry& Entry : ViewportEntries())
	{
		Widgets.Add(Entry.Widget);
	}
	return Widgets;
}

void FGameViewportWidgets::TickWidgets(float DeltaSeconds)
{
	// A copy, so that a widget may leave the viewport (or add another) while it ticks.
	for (UUserWidget* Widget : GetWidgets())
	{
		// Compares addresses only, so a widget that left the list during an earlier tick is
		// skipped without being touched.
		if (Contains(Widget))
		{
			// The extent is what remains to the right and below: at (100, 50) in a 1280 x 720
			// viewport it is 1180 x 670.
			const FGeometry Geometry(Widget->GetPositionInViewport(), ViewportSize() - Widget->GetPositionInViewport());
			Widget->NativeTick(Geometry, DeltaSeconds);
		}
	}
}

FVector2D FGameViewportWidgets::GetViewportSize()
{
	return ViewportSize();
}

void FGameViewportWidgets::SetViewportSize(FVector2D InViewportSize)
{
	ViewportSize() = InViewportSize;
}
