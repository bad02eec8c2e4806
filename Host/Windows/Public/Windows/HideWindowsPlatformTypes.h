// Stands in for the engine's header that hides Windows type names again; the host has nothing to hide, so it is empty.
