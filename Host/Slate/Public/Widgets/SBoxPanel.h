// Stands in for Slate's box panels: SHorizontalBox and SVerticalBox, rows or columns of slots that are sized to their
// content (AutoWidth, AutoHeight) or share what is left (FillWidth, FillHeight).
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWidget.h"

/** How a box slot takes its space. */
struct FSizeParam
{
	// Auto sizes a slot to its content; Stretch shares the space that is left, weighted by Value.
	enum ESizeRule
	{
		SizeRule_Auto,
		SizeRule_Stretch
	};

	// A slot on which neither Auto nor Fill is called keeps these defaults: stretch, with a
	// coefficient of 1.
	ESizeRule SizeRule = SizeRule_Stretch;
	// Written by Fill and left alone by Auto, so it has a meaning only together with
	// SizeRule_Stretch.
	float Value = 1.0f;
};

class SLATE_API SBoxPanel : public SWidget
{
public:
	/** A slot of a box: the part every box shares. */
	class FSlot : public FSlotBase
	{
	public:
		EHorizontalAlignment HAlignment = HAlign_Fill;
		EVerticalAlignment VAlignment = VAlign_Fill;
		FMargin SlotPadding;
		FSizeParam SizeParam;
		// Stays 0 until Max is called.
		float MaxSize = 0.0f;
	};

	// Points at the member itself, so the pointer must not outlive the box.
	virtual FChildren* GetChildren() override { return &Children; }
	int32 NumSlots() const { return Children.Num(); }
	// SlotIndex must be in 0 to NumSlots() - 1; there is no check here that turns a bad index into
	// a null result.
	const FSlot& GetSlot(int32 SlotIndex) const { return Children[SlotIndex]; }
	/** Removes the slot holding the widget; the index it had, or INDEX_NONE. */
	int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget);
	void ClearChildren() { Children.Empty(); }

protected:
	// The derived boxes cast the returned reference back to their own slot type, so this has to
	// return the very slot it was given.
	FSlot& AddSlotInternal(FSlot* Slot);
	FSlot& InsertSlotInternal(FSlot* Slot, int32 Index);

	// Holds the slots by their shared base type; each box puts in its own FSlot through AddSlot
	// and InsertSlot.
	TPanelChildren<FSlot> Children;
};

/** The slot calls of one box type, returning that box's slot type. */
template <typename SlotType> class TBoxSlot : public SBoxPanel::FSlot
{
public:
	// Returns the slot rather than the widget, so further slot calls can follow the brackets.
	SlotType& operator[](const TSharedRef<SWidget>& InWidget)
	{
		AttachWidget(InWidget);
		return Me();
	}
	// Lets the caller keep a pointer to the slot and change it after the declaration; the pointer
	// does not keep the slot alive.
	SlotType& Expose(SlotType*& OutVarToInit)
	{
		OutVarToInit = &Me();
		return Me();
	}
	SlotType& HAlign(EHorizontalAlignment InAlignment)
	{
		HAlignment = InAlignment;
		return Me();
	}
	SlotType& VAlign(EVerticalAlignment InAlignment)
	{
		VAlignment = InAlignment;
		return Me();
	}
	SlotType& Padding(const FMargin& InPadding)
	{
		SlotPadding = InPadding;
		return Me();
	}
	SlotType& Padding(float Uniform) { return Padding(FMargin(Uniform)); }
	// Padding(4, 2) gives 4 on the left and right and 2 at the top and bottom.
	SlotType& Padding(float Horizontal, float Vertical) { return Padding(FMargin(Horizontal, Vertical)); }
	SlotType& Padding(float Left, float Top, float Right, float Bottom)
	{
		return Padding(FMargin(Left, Top, Right, Bottom));
	}

protected:
	// The cast is not checked at run time: it holds because SlotType itself derives from
	// TBoxSlot<SlotType>, as both FSlot classes below do.
	SlotType& Me() { return static_cast<SlotType&>(*this); }
	// Changes the rule only: after Fill(2) and then Auto(), Value is still 2 but the rule is Auto.
	SlotType& Auto()
	{
		SizeParam.SizeRule = FSizeParam::SizeRule_Auto;
		return Me();
	}
	SlotType& Fill(float StretchCoefficient)
	{
		SizeParam.SizeRule = FSizeParam::SizeRule_Stretch;
		SizeParam.Value = StretchCoefficient;
		return Me();
	}
	// Independent of the size rule, so it can be combined with Auto or Fill in either order.
	SlotType& Max(float InMaxSize)
	{
		MaxSize = InMaxSize;
		return Me();
	}
};

class SLATE_API SHorizontalBox : public SBoxPanel
{
public:
	class FSlot : public TBoxSlot<FSlot>
	{
	public:
		FSlot& AutoWidth() { return Auto(); }
		FSlot& FillWidth(float StretchCoefficient) { return Fill(StretchCoefficient); }
		FSlot& MaxWidth(float InMaxWidth) { return Max(InMaxWidth); }
	};

	// Makes the slot on the heap and hands it out by reference; it belongs to whatever the
	// declaration passes it to.
	static FSlot& Slot() { return *(new FSlot()); }

	SLATE_BEGIN_ARGS(SHorizontalBox) {}
	SLATE_SUPPORTS_SLOT(SHorizontalBox::FSlot)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	// The static_cast relies on AddSlotInternal returning the same FSlot that is created here.
	FSlot& AddSlot() { return static_cast<FSlot&>(AddSlotInternal(new FSlot())); }
	FSlot& InsertSlot(int32 Index) { return static_cast<FSlot&>(InsertSlotInternal(new FSlot(), Index)); }
};

class SLATE_API SVerticalBox : public SBoxPanel
{
public:
	class FSlot : public TBoxSlot<FSlot>
	{
	public:
		FSlot& AutoHeight() { return Auto(); }
		FSlot& FillHeight(float StretchCoefficient) { return Fill(StretchCoefficient); }
		FSlot& MaxHeight(float InMaxHeight) { return Max(InMaxHeight); }
	};

	static FSlot& Slot() { return *(new FSlot()); }

	SLATE_BEGIN_ARGS(SVerticalBox) {}
	SLATE_SUPPORTS_SLOT(SVerticalBox::FSlot)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	FSlot& AddSlot() { return static_cast<FSlot&>(AddSlotInternal(new FSlot())); }
	FSlot& InsertSlot(int32 Index) { return static_cast<FSlot&>(InsertSlotInternal(new FSlot(), Index)); }
};
