/*
 * Checks the trials on redo and puts back on undo the map of checks copied at construction, which
 * must come before the change. TrialSelectionChanged follows the last check in both directions, so
 * it sees the final selection.
 */
#include "CrossPlatform/graph/UndoSelectAllTrials.h"

#include "CrossPlatform/graph/VNMultiRunDisplay.h"
#include "framework/core/language/ZResourceManager.h"

UndoSelectAllTrials::UndoSelectAllTrials(VNMultiRunDisplay* display)
    : MultiRunDisplayCommand(display, ZResourceManager::GetString(10446))
    , mSnapshot(display ? display->TrialCheckedMapWithoutAll() : QMap<int, bool>())
{
}

void UndoSelectAllTrials::undo()
{
    if (VNMultiRunDisplay* display = Display()) {
        display->RestoreTrialChecks(mSnapshot);
        display->TrialSelectionChanged();
    }
}

void UndoSelectAllTrials::redo()
{
    if (VNMultiRunDisplay* display = Display()) {
        display->SetAllTrialsShown(true);
        display->TrialSelectionChanged();
    }
}
