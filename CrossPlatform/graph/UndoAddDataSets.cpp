/*
 * Flips the display's adding switch between the value read at construction and the requested one,
 * then announces the change of available data sets; once Display() gives no display, both
 * directions do nothing.
 */
#include "CrossPlatform/graph/UndoAddDataSets.h"

#include "CrossPlatform/graph/VNMultiRunDisplay.h"

UndoAddDataSets::UndoAddDataSets(VNMultiRunDisplay* display, bool adds)
    : MultiRunDisplayCommand(display, QString())
    , mOldValue(display && display->GetAddsNewDataSets())
    , mNewValue(adds)
{
}

void UndoAddDataSets::undo()
{
    if (VNMultiRunDisplay* display = Display()) {
        display->SetAddNewDataSets(mOldValue);
        display->AvailableDataSetsChanged();
    }
}

void UndoAddDataSets::redo()
{
    if (VNMultiRunDisplay* display = Display()) {
        display->SetAddNewDataSets(mNewValue);
        display->AvailableDataSetsChanged();
    }
}
