// Stands in for the engine's FCoreDelegates: process-wide events of the engine's start-up, frame and shutdown.
// The engine loop raises OnBeginFrame and OnEndFrame on the game thread around every frame, OnBeginFrameRT and
// OnEndFrameRT on the rendering thread around that frame's render commands, OnPostEngineInit once the engine and its
// map are up, and OnPreExit then OnExit at shutdown.
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"

DECLARE_MULTICAST_DELEGATE(FSimpleMulticastDelegate);

class CORE_API FCoreDelegates
{
public:
	/** Start of every frame, before anything else of it (game thread). */
	static FSimpleMulticastDelegate OnBeginFrame;
	/** End of every frame, after everything else of it (game thread). */
	static FSimpleMulticastDelegate OnEndFrame;
	/** Start of a frame's render commands (rendering thread). */
	static FSimpleMulticastDelegate OnBeginFrameRT;
	/** End of a frame's render commands (rendering thread). */
	static FSimpleMulticastDelegate OnEndFrameRT;
	/** The engine is initialised and its first map loaded. */
	static FSimpleMulticastDelegate OnPostEngineInit;
	/** The engine loop finished its initialisation. */
	static FSimpleMulticastDelegate OnFEngineLoopInitComplete;
	/** Shutdown starts; modules are still loaded. */
	static FSimpleMulticastDelegate OnPreExit;
	/** The engine is shut down; modules are about to be unloaded. */
	static FSimpleMulticastDelegate OnExit;
};
