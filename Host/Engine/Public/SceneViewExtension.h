// Stands in for the engine's scene view extensions: objects made through FSceneViewExtensions::NewExtension that
// take part in every view family a viewport client builds. The registry keeps only weak references, so an extension
// lives as long as its maker keeps it. For each family the client gathers the extensions that say they are active for
// its context (the viewport, the scene, and for nDisplay the nDisplay viewport the family draws) and each sets the
// family up before its views are made; the host calls no other extension point.
#pragma once

#include "CoreMinimal.h"

class FSceneInterface;
class FSceneViewFamily;
class FViewport;

/** What a family is being built for; a module may derive its own context (nDisplay does). */
struct ENGINE_API FSceneViewExtensionContext
{
	FSceneViewExtensionContext() = default;
	explicit FSceneViewExtensionContext(FViewport* InViewport) : Viewport(InViewport) {}
	explicit FSceneViewExtensionContext(FSceneInterface* InScene) : Scene(InScene) {}
	virtual ~FSceneViewExtensionContext() = default;

	/** The viewport the family draws into, or null. */
	FViewport* Viewport = nullptr;
	/** The scene the family shows, or null. */
	FSceneInterface* Scene = nullptr;
};

/** Takes part in the view families of viewport clients (game thread). */
class ENGINE_API ISceneViewExtension
{
public:
	virtual ~ISceneViewExtension() = default;

	/** Called on every gathered extension once per family, before its views are made. */
	virtual void SetupViewFamily(FSceneViewFamily& InViewFamily) = 0;
	/** Whether the extension takes part in a family built for Context. */
	virtual bool IsActiveThisFrame(const FSceneViewExtensionContext& Context) const { return true; }
};

using FSceneViewExtensionRef = TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>;

/** The registry of scene view extensions (game thread). */
class ENGINE_API FSceneViewExtensions
{
public:
	/** Makes an extension and registers it; the caller keeps it alive. */
	template <typename ExtensionType, typename... ArgTypes>
	static TSharedRef<ExtensionType, ESPMode::ThreadSafe> NewExtension(ArgTypes&&... Args)
	{
		TSharedRef<ExtensionType, ESPMode::ThreadSafe> Extension =
		    MakeShared<ExtensionType, ESPMode::ThreadSafe>(Forward<ArgTypes>(Args)...);
		Register(Extension);
		return Extension;
	}

	/** The live extensions active for Context, in the order they were made. */
	static TArray<FSceneViewExtensionRef> GatherActiveExtensions(const FSceneViewExtensionContext& Context);

private:
	static void Register(const FSceneViewExtensionRef& Extension);
};
