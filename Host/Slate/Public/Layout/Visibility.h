// Stands in for Slate's EVisibility: whether a widget is drawn, takes space and can be clicked.
#pragma once

#include "CoreMinimal.h"

struct EVisibility
{
	/** Drawn and clickable. */
	static SLATECORE_API const EVisibility Visible;
	/** Not drawn and takes no space. */
	static SLATECORE_API const EVisibility Collapsed;
	/** Not drawn but takes its space. */
	static SLATECORE_API const EVisibility Hidden;
	/** Drawn; neither it nor its children can be clicked. */
	static SLATECORE_API const EVisibility HitTestInvisible;
	/** Drawn; it cannot be clicked, its children can. */
	static SLATECORE_API const EVisibility SelfHitTestInvisible;

	EVisibility() : Value(EValue::Visible) {}

	bool operator==(const EVisibility& Other) const { return Value == Other.Value; }
	bool operator!=(const EVisibility& Other) const { return Value != Other.Value; }

	bool IsVisible() const { return Value != EValue::Collapsed && Value != EValue::Hidden; }
	bool IsHitTestVisible() const { return Value == EValue::Visible; }
	bool AreChildrenHitTestVisible() const { return Value == EValue::Visible || Value == EValue::SelfHitTestInvisible; }

	SLATECORE_API FString ToString() const;

private:
	enum class EValue : uint8
	{
		Visible,
		Collapsed,
		Hidden,
		HitTestInvisible,
		SelfHitTestInvisible
	};

	explicit EVisibility(EValue InValue) : Value(InValue) {}

	EValue Value;
};
