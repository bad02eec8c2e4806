// Stands in for nDisplay's scene view extension context: the context of a view family drawn for one nDisplay
// viewport, so that an extension can take part only in the families of the viewports it serves.
#pragma once

#include "CoreMinimal.h"
#include "SceneViewExtension.h"

/** A family drawn for the nDisplay viewport ViewportId. */
struct FDisplayClusterSceneViewExtensionContext : public FSceneViewExtensionContext
{
	FDisplayClusterSceneViewExtensionContext(FViewport* InViewport, const FString& InViewportId)
	    : FSceneViewExtensionContext(InViewport), ViewportId(InViewportId)
	{
	}

	/** The id of the nDisplay viewport the family draws. */
	FString ViewportId;
};
