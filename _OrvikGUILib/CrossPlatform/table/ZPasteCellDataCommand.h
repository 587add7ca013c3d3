#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

class ZDataContentTable;

// Pastes the clipboard's text into the content table. The paste itself runs only in the first redo,
// which records the overwritten cells, the selection after and the pasted cells; later redos and the
// undos write the recorded cells back. GUI thread.
class ZPasteCellDataCommand : public ZTableSelectionCommand
{
public:
    ZPasteCellDataCommand(ZDataContentTable* table, const QString& text);

    void redo() override;
    void undo() override;

    const ZTableSection::CellTable& GetOverwrittenCells() const { return mOverwritten; }

private:
    ZTableSection::CellTable mOverwritten;
    QVector<ZTableSupport::CellRange> mSelectionAfter;
    ZTableSection::CellTable mPasted;
    bool mExecuted = false;
};
