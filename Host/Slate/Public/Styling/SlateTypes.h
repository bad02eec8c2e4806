// Stands in for Slate's widget style types: the three states of a check box.
#pragma once

#include "CoreMinimal.h"

enum class ECheckBoxState : uint8
{
	Unchecked,
	Checked,
	Undetermined
};
