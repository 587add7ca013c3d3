#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCellRange.h"

#include <QList>
#include <QPointer>
#include <QUndoCommand>
#include <QVector>

class ZDataContentTable;

// The alignment of the selected columns: it records the selection and the columns' alignments when
// made; each step puts that selection back first. The section is held guarded. GUI thread.
class VNSetColumnAlignmentCommand : public QUndoCommand
{
public:
    static constexpr int UndoText = 11641;

    VNSetColumnAlignmentCommand(ZDataContentTable* section, int alignment);

    void redo() override;
    void undo() override;

private:
    QPointer<ZDataContentTable> mSection;
    int mAlignment;
    QVector<ZTableSupport::CellRange> mSelection;
    QList<int> mOldAlignments;
};
