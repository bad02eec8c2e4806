// Stands in for the engine's Editor.h: the editor engine of the session (GEditor) and the editor's events.
#pragma once

#include "CoreMinimal.h"
#include "Editor/EditorEngine.h"

class UWorld;

struct UNREALED_API FEditorDelegates
{
	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnPreSaveWorld, uint32 /* SaveFlags */, UWorld* /* World */);
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnPostSaveWorld, uint32 /* SaveFlags */, UWorld* /* World */,
	                                       bool /* bSuccess */);
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnAssetsDeleted, const TArray<UClass*>& /* DeletedAssetClasses */);
	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnMapOpened, const FString& /* Filename */, bool /* bAsTemplate */);

	/** Before a world's package is written (UEditorEngine::SavePackage). */
	static FOnPreSaveWorld PreSaveWorld;
	/** After a world's package was written or failed to be. */
	static FOnPostSaveWorld PostSaveWorld;
	/** After assets were deleted (ObjectTools), with the class of each deleted asset, one entry per class. */
	static FOnAssetsDeleted OnAssetsDeleted;
	/** After a map was opened in the editor world context, with its level file. */
	static FOnMapOpened OnMapOpened;
};

/** The editor engine of an editor session; null in a game. */
extern UNREALED_API UEditorEngine* GEditor;
