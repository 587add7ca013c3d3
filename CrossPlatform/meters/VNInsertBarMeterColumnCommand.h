#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QList>
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class VNBarMeter;
class VNBarMeterColumn;

// A new column after a column; while undone the command holds the column and deletes it with itself. Holds
// the meter by a guarded pointer: once it is gone the command does nothing. Never merges.
class VNInsertBarMeterColumnCommand : public QUndoCommand
{
public:
    static constexpr int TextId = 13294;

    VNInsertBarMeterColumnCommand(VNBarMeter* meter, int afterIndex);
    ~VNInsertBarMeterColumnCommand() override;

    void redo() override;
    void undo() override;

private:
    QPointer<VNBarMeter> mMeter;
    QPointer<VNBarMeterColumn> mHeld;
    int mAfterIndex;
};
