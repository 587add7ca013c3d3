#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCellRange.h"

#include <QMap>
#include <QPointer>
#include <QUndoCommand>
#include <QVector>

class ZDataContentTable;
namespace ZData {
class IDataBundlenD;
}

// Removes the data highlights of the columns of the section's first selected range; undo creates one
// highlight per column again over the rows of the last one it removed there. The section is held
// guarded and the bundle is the section's; without them the command does nothing. GUI thread.
class VNClearDataHighlightCommand : public QUndoCommand
{
public:
    static constexpr int UndoText = 11626;

    VNClearDataHighlightCommand(ZDataContentTable* section, ZData::IDataBundlenD* bundle);

    void redo() override;
    void undo() override;

private:
    QPointer<ZDataContentTable> mSection;
    QVector<ZTableSupport::CellRange> mRanges;
    QMap<int, ZSelection> mRemoved;
};
