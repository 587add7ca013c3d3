#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include <QPointer>
#include <QUndoCommand>

// Empties the selected cells of a section (Delete or Backspace): the selection and the cells' records
// are recorded when the command is made; redo clears them again, undo writes the records back, each
// after restoring the recorded selection. Holds its section guarded: a command whose section is gone
// does nothing and becomes obsolete. GUI thread.
class ZClearSelectionCommand : public QUndoCommand
{
public:
    ZClearSelectionCommand(ZTableSection* section, const QString& text);

    void redo() override;
    void undo() override;

private:
    bool SectionGone();

    QPointer<ZTableSection> mSection;
    QVector<ZTableSupport::CellRange> mSelection;
    ZTableSection::CellTable mCells;
};
