// Stands in for the engine's header that lets Windows type names through; they never clash here, so it includes them.
#include "Windows/WindowsHWrapper.h"
