// The streams the server asked this node to render, in the order they were discovered. The module
// owns the pool from the end of engine initialisation until it shuts down.

#pragma once

#include "CoreMinimal.h"

class FPivoraStreamPool
{
};
