#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QPointer>
#include <QUndoCommand>

#include <memory>

class VNDataHeaderTable;

// A new user-entered measurement in a column. The first redo creates and names it (with realTime its
// data sets follow the runs) and binds the column to a data set of it; later redos bring the same
// measurement back from the deleted state the undo left it in, so it keeps its EUID and values. Undo
// clears the column and deletes the measurement keeping it for undo. The optional column-state command
// runs first on redo and last on undo and is owned. The header is held guarded. GUI thread.
class VNInsertUserEnteredDataCommand : public QUndoCommand
{
public:
    static constexpr int UndoText = 11621;

    VNInsertUserEnteredDataCommand(
        VNDataHeaderTable* header, int column, bool realTime, QUndoCommand* columnState, bool nameEntry);
    ~VNInsertUserEnteredDataCommand() override;

    void redo() override;
    void undo() override;

    const ZDataToken& GetNewToken() const { return mNewToken; }

private:
    void Create();

    QPointer<VNDataHeaderTable> mHeader;
    int mColumn;
    bool mRealTime;
    std::unique_ptr<QUndoCommand> mColumnState;
    bool mNameEntry;
    bool mFirstRedo = true;
    ZDataToken mPreviousToken;
    ZDataToken mNewToken;
};
