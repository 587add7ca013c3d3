/*
 * Records the section's ranges at construction and hands them back through SetSelectionRanges,
 * which leaves the selection alone if the recording is empty.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(tableSelectionCommandLog, "velmarin.table.commands")

ZTableSelectionCommand::ZTableSelectionCommand(ZTableSection* section, const QString& text)
    : QUndoCommand(text)
    , mSection(section)
{
    if (section)
        mSelection = section->GetSelectionRanges();
}

bool ZTableSelectionCommand::SectionAlive()
{
    if (mSection)
        return true;
    qCWarning(tableSelectionCommandLog) << "table command" << text() << "has lost its table: nothing to do";
    // QUndoStack deletes an obsolete command after its undo or redo, so the warning is not
    // repeated for it.
    setObsolete(true);
    return false;
}

bool ZTableSelectionCommand::RestoreSelection()
{
    if (!SectionAlive())
        return false;
    RestoreSelection(mSelection);
    return true;
}

void ZTableSelectionCommand::RestoreSelection(const QVector<ZTableSupport::CellRange>& ranges)
{
    // Quiet on a missing section; the version without arguments checks and logs first.
    if (mSection)
        mSection->SetSelectionRanges(ranges, false);
}
