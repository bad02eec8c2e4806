#include "ReloadProbe.h"
