#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QPointer>
#include <QUndoCommand>

#include <memory>

class VNDataHeaderTable;

// A new calculation in a column. The first redo creates, names and files it and binds the column to
// it; later redos bring the same calculation back. Undo clears the column, deletes the calculation
// keeping it for undo and removes its expression. The optional column-state command runs first on
// redo and after the deletion on undo and is owned. The header is held guarded. GUI thread.
class VNInsertCalculationCommand : public QUndoCommand
{
public:
    static constexpr int UndoText = 11622;

    VNInsertCalculationCommand(
        VNDataHeaderTable* header, int column, QUndoCommand* columnState, bool nameEntry);
    ~VNInsertCalculationCommand() override;

    void redo() override;
    void undo() override;

    const ZDataToken& GetNewToken() const { return mNewToken; }

private:
    QPointer<VNDataHeaderTable> mHeader;
    int mColumn;
    std::unique_ptr<QUndoCommand> mColumnState;
    bool mNameEntry;
    bool mFirstRedo = true;
    ZDataToken mPreviousToken;
    ZDataToken mNewToken;
};
