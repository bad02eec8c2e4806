// Stands in for the engine's ObjectTools.h: deleting assets. There is no dialog in this editor: a confirmation, when
// asked for, is taken as given.
#pragma once

#include "CoreMinimal.h"

class UObject;

namespace ObjectTools
{
	/**
	 * Deletes the assets whatever refers to them: each asset's package file is removed from disk, the asset registry
	 * is told, the asset and everything in its package are marked destroyed, and FEditorDelegates::OnAssetsDeleted is
	 * raised once with the deleted assets' classes (each class once). Answers how many assets were deleted; an object
	 * that is not directly in a package, and a level the edited world uses (its map or a loaded sub-level), are
	 * skipped with a Warning.
	 */
	UNREALED_API int32 ForceDeleteObjects(const TArray<UObject*>& InObjectsToDelete, bool ShowConfirmation = true);
} // namespace ObjectTools
