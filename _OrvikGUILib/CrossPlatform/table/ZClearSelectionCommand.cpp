/*
 * Replays a clear on a section from what was recorded at construction. The selection is set before
 * the cells are touched, because ClearSelectedCells takes no cells of its own and acts on what is
 * selected.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZClearSelectionCommand.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(clearSelectionCommandLog, "velmarin.table.commands")

ZClearSelectionCommand::ZClearSelectionCommand(ZTableSection* section, const QString& text)
    : QUndoCommand(text)
    , mSection(section)
{
    if (section) {
        mSelection = section->GetSelectionRanges();
        section->CollectSelectedCells(mCells);
    }
}

bool ZClearSelectionCommand::SectionGone()
{
    if (mSection)
        return false;
    qCWarning(clearSelectionCommandLog) << "clearing cells of a table that is gone: nothing to do";
    // QUndoStack drops an obsolete command once its undo or redo returns.
    setObsolete(true);
    return true;
}

void ZClearSelectionCommand::redo()
{
    if (SectionGone())
        return;
    mSection->SetSelectionRanges(mSelection, false);
    mSection->ClearSelectedCells();
}

void ZClearSelectionCommand::undo()
{
    if (SectionGone())
        return;
    mSection->SetSelectionRanges(mSelection, false);
    mSection->RestoreCells(mCells);
}
