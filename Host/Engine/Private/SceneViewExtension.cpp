// The registry of scene view extensions.

#include "SceneViewExtension.h"

namespace
{
	/** Every registered extension, live or gone, in the order they were made (game thread). */
	TArray<TWeakPtr<ISceneViewExtension, ESPMode::ThreadSafe>>& KnownExtensions()
	{
		static TArray<TWeakPtr<ISceneViewExtension, ESPMode::ThreadSafe>> Extensions;
		return Extensions;
	}
} // namespace

void FSceneViewExtensions::Register(const FSceneViewExtensionRef& Extension)
{
	check(IsInGameThread());
	KnownExtensions().Add(Extension);
}

TArray<FSceneViewExtensionRef> FSceneViewExtensions::GatherActiveExtensions(const FSceneViewExtensionContext& Context)
{
	check(IsInGameThread());
	TArray<FSceneViewExtensionRef> Active;
	TArray<TWeakPtr<ISceneViewExtension, ESPMode::ThreadSafe>>& Extensions = KnownExtensions();
	for (int32 Index = 0; Index < Extensions.Num();)
	{
		const TSharedPtr<ISceneViewExtension, ESPMode::ThreadSafe> Extension = Extensions[Index].Pin();
		if (!Extension.IsValid())
		{
			Extensions.RemoveAt(Index);
			continue;
		}
		if (Extension->IsActiveThisFrame(Context))
		{
			Active.Add(Extension.ToSharedRef());
		}
		++Index;
	}
	return Active;
}
