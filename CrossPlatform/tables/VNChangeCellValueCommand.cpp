/*
 * Both directions of a cell edit go through one write step that differs only in the value it is
 * given, so undo and redo select and change the same cell.
 */
#include "CrossPlatform/tables/VNChangeCellValueCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "framework/core/language/ZResourceManager.h"

VNChangeCellValueCommand::VNChangeCellValueCommand(ZDataContentTable* section,
    const ZTableSupport::Cell& cell, const ZTextValue& oldValue, const ZTextValue& newValue)
    : QUndoCommand(ZResourceManager::GetString(UndoText))
    , mSection(section)
    , mCell(cell)
    , mOldValue(oldValue)
    , mNewValue(newValue)
{
}

ZDataContentTable* VNChangeCellValueCommand::GetSection() const
{
    return mSection.data();
}

void VNChangeCellValueCommand::Write(const ZTextValue& value)
{
    // The guarded pointer reads as null once the section is destroyed, so a command left on the
    // stack then does nothing.
    if (!mSection)
        return;
    mSection->SelectCell(mCell.row, mCell.column, false);
    mSection->SetCellValue(mCell.row, mCell.column, value);
}

void VNChangeCellValueCommand::redo()
{
    Write(mNewValue);
}

void VNChangeCellValueCommand::undo()
{
    Write(mOldValue);
}
