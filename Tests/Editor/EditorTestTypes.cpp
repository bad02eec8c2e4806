/*
 * Counts each undo notification after the base class has handled it.
 */
#include "EditorTestTypes.h"

void UEditorTestAsset::PostEditUndo()
{
	Super::PostEditUndo();
	++UndoNotifications;
}
