/*
 * Sends redo and undo through one helper, so both directions select and write the cell alike and
 * differ only in the text.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZEditCellTextCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

ZEditCellTextCommand::ZEditCellTextCommand(ZTableSection* section, int row, int column, const QString& before,
    const QString& after, const QString& text)
    : ZTableSelectionCommand(section, text)
    , mRow(row)
    , mColumn(column)
    , mBefore(before)
    , mAfter(after)
{
}

void ZEditCellTextCommand::Apply(const QString& cellText)
{
    // The section may be gone by the time a step runs; the step then does nothing.
    if (!SectionAlive())
        return;
    Section()->SelectCell(mRow, mColumn, false);
    Section()->SetCellText(mRow, mColumn, cellText);
}

void ZEditCellTextCommand::redo()
{
    Apply(mAfter);
}

void ZEditCellTextCommand::undo()
{
    Apply(mBefore);
}
