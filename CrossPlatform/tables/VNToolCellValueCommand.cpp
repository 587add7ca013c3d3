/*
 * Merges a later write to the same cell by taking over only its new value, so the value undo
 * restores stays untouched.
 */
#include "CrossPlatform/tables/VNToolCellValueCommand.h"

bool VNToolCellValueCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const VNToolCellValueCommand*>(other);
    if (next == nullptr || GetSection() == nullptr || next->GetSection() != GetSection()
        || next->GetCell().row != GetCell().row || next->GetCell().column != GetCell().column)
        return false;
    SetNewValue(next->NewValue());
    return true;
}
