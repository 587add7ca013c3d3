/*
 * Clears the data set checks on redo and restores them on undo from a map copied at construction,
 * before the first redo changes any check; a null display gives an empty map.
 */
#include "CrossPlatform/graph/UndoDeselectAllDataSets.h"

#include "CrossPlatform/graph/VNMultiRunDisplay.h"
#include "framework/core/language/ZResourceManager.h"

UndoDeselectAllDataSets::UndoDeselectAllDataSets(VNMultiRunDisplay* display)
    : MultiRunDisplayCommand(display, ZResourceManager::GetString(13465))
    , mSnapshot(display ? display->CheckedMapWithoutAll() : QMap<int, bool>())
{
}

void UndoDeselectAllDataSets::undo()
{
    if (VNMultiRunDisplay* display = Display())
        display->RestoreDataSetChecks(mSnapshot);
}

void UndoDeselectAllDataSets::redo()
{
    if (VNMultiRunDisplay* display = Display())
        display->SetAllDataSetsShown(false);
}
