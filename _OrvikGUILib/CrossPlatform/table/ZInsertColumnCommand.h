#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZBaseColumnCommand.h"

// Inserts columns after the selected ones (one at the end without a selection) and selects them;
// undo removes them and gives the selection back. GUI thread.
class ZInsertColumnCommand : public ZBaseColumnCommand
{
public:
    ZInsertColumnCommand(ZTableSection* section, bool trackCurrentCell, const QString& text);

    void redo() override;
    void undo() override;

private:
    QVector<ZTableSupport::CellRange> mSelectionAfter;
};
