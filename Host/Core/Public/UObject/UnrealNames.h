// Stands in for the engine's hard-coded names (EName); only NAME_None and a few common names are predefined.
#pragma once

#include "CoreTypes.h"

enum EName
{
	NAME_None = 0,
	NAME_Name,
	NAME_Object,
	NAME_Actor,
	NAME_Game,
	NAME_Editor,
	NAME_Default,
	NAME_MaxHardcodedNameIndex
};

#define NAME_NO_NUMBER_INTERNAL 0
#define NAME_INTERNAL_TO_EXTERNAL(x) ((x)-1)
#define NAME_EXTERNAL_TO_INTERNAL(x) ((x) + 1)
#define NAME_NO_NUMBER NAME_INTERNAL_TO_EXTERNAL(NAME_NO_NUMBER_INTERNAL)
#define NAME_SIZE 1024
