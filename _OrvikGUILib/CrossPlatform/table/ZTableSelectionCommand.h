#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCellRange.h"

#include <QPointer>
#include <QUndoCommand>
#include <QVector>

class ZTableSection;

// The base of the table commands that record their section's selection when they are made and put it
// back, without notification, before each redo and undo. Holds the section guarded: a command whose
// section is gone does nothing, says so in the log and becomes obsolete. GUI thread.
class ZTableSelectionCommand : public QUndoCommand
{
public:
    ZTableSelectionCommand(ZTableSection* section, const QString& text);

    const QVector<ZTableSupport::CellRange>& GetRecordedSelection() const { return mSelection; }

protected:
    ZTableSection* Section() const { return mSection.data(); }
    // False, with the command obsolete, when the section is gone.
    bool SectionAlive();
    // The recorded selection back; false when the section is gone.
    bool RestoreSelection();
    void RestoreSelection(const QVector<ZTableSupport::CellRange>& ranges);

private:
    QPointer<ZTableSection> mSection;
    QVector<ZTableSupport::CellRange> mSelection;
};
