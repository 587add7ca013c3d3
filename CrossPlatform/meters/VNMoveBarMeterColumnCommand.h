#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QList>
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class VNBarMeter;

// A column moved to another position. Holds the meter by a guarded pointer: once it is gone the command does
// nothing. Never merges.
class VNMoveBarMeterColumnCommand : public QUndoCommand
{
public:
    static constexpr int TextId = 13296;

    VNMoveBarMeterColumnCommand(VNBarMeter* meter, int from, int to, const ZDataToken& token);

    void redo() override;
    void undo() override;

private:
    QPointer<VNBarMeter> mMeter;
    int mFrom;
    int mTo;
    ZDataToken mToken;
};
