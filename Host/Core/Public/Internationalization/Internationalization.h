// Stands in for the engine's Internationalization.h: the localisation macros NSLOCTEXT, LOCTEXT and INVTEXT.
#pragma once

#include "Internationalization/Text.h"
