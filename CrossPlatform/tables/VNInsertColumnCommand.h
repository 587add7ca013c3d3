#pragma once
#include <QPointer>
#include <QUndoCommand>

#include <memory>

class VNSaveColumnCommand;
class ZDataContentTable;
class ZDataHeaderTable;
class ZInsertColumnCommand;

// Inserts empty columns after the selected ranges (one at the end without a selection). Undo first
// records the new columns' state, so that redo gives them back what they held before the undo. Both
// sections are held guarded. GUI thread.
class VNInsertColumnCommand : public QUndoCommand
{
public:
    static constexpr int UndoText = 11628;

    VNInsertColumnCommand(ZDataHeaderTable* header, ZDataContentTable* content, bool keepCurrentRow);
    ~VNInsertColumnCommand() override;

    void redo() override;
    void undo() override;

private:
    QPointer<ZDataHeaderTable> mHeader;
    QPointer<ZDataContentTable> mContent;
    std::unique_ptr<ZInsertColumnCommand> mInsert;
    std::unique_ptr<VNSaveColumnCommand> mColumnState;
};
