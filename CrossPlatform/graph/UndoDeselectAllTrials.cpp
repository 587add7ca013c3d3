/*
 * Clears the trial checks on redo and restores them from a map copied at construction, so the
 * command must be made before the checks change. TrialSelectionChanged comes last in both
 * directions, once the checks are final.
 */
#include "CrossPlatform/graph/UndoDeselectAllTrials.h"

#include "CrossPlatform/graph/VNMultiRunDisplay.h"
#include "framework/core/language/ZResourceManager.h"

UndoDeselectAllTrials::UndoDeselectAllTrials(VNMultiRunDisplay* display)
    : MultiRunDisplayCommand(display, ZResourceManager::GetString(13465))
    , mSnapshot(display ? display->TrialCheckedMapWithoutAll() : QMap<int, bool>())
{
}

void UndoDeselectAllTrials::undo()
{
    if (VNMultiRunDisplay* display = Display()) {
        display->RestoreTrialChecks(mSnapshot);
        display->TrialSelectionChanged();
    }
}

void UndoDeselectAllTrials::redo()
{
    if (VNMultiRunDisplay* display = Display()) {
        display->SetAllTrialsShown(false);
        display->TrialSelectionChanged();
    }
}
