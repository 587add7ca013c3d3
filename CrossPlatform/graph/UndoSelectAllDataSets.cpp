#include "CrossPlatform/graph/UndoSelectAllDataSets.h"

#include "CrossPlatform/graph/VNMultiRunDisplay.h"
#include "framework/core/language/ZResourceManager.h"

UndoSelectAllDataSets::UndoSelectAllDataSets(VNMultiRunDisplay* display)
    : MultiRunDisplayCommand(display, ZResourceManager::GetString(10446))
    , mSnapshot(display ? display->CheckedMapWithoutAll() : QMap<int, bool>())
    // A plot area that keeps only the newest run in view would hide each run as the next is shown.
    , mTurnOnAdding(display && !display->AddsNewDataSetsEverywhere())
{
}

void UndoSelectAllDataSets::undo()
{
    if (VNMultiRunDisplay* display = Display()) {
        if (mTurnOnAdding)
            display->ApplyAddNewDataSets(false);
        display->RestoreDataSetChecks(mSnapshot);
    }
}

void UndoSelectAllDataSets::redo()
{
    if (VNMultiRunDisplay* display = Display()) {
        if (mTurnOnAdding)
            display->ApplyAddNewDataSets(true);
        display->SetAllDataSetsShown(true);
    }
}
