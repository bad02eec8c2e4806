// Stands in for Slate's SNullWidget header: the widget that stands for "no widget" (declared with SWidget).
#pragma once

#include "Widgets/SWidget.h"
