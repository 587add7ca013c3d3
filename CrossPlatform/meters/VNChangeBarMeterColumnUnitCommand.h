#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QList>
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class VNBarMeter;

// The unit of every column and of the value axis. Holds the meter by a guarded pointer: once it is gone the
// command does nothing. Never merges.
class VNChangeBarMeterColumnUnitCommand : public QUndoCommand
{
public:
    static constexpr int TextId = 13292;

    VNChangeBarMeterColumnUnitCommand(VNBarMeter* meter, int oldUnit, int newUnit);

    void redo() override;
    void undo() override;

private:
    QPointer<VNBarMeter> mMeter;
    int mOldUnit;
    int mNewUnit;
};
