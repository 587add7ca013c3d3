#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QList>
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class VNBarMeter;

// Every column without its measurement; undo brings each back in the connected column's run and unit. Holds
// the meter by a guarded pointer: once it is gone the command does nothing. Never merges.
class VNClearBarMeterColumnDataCommand : public QUndoCommand
{
public:
    static constexpr int TextId = 13297;

    VNClearBarMeterColumnDataCommand(VNBarMeter* meter, const ZDataToken& connectedToken,
        const QList<QUuid>& measurements, int connectedIndex);

    void redo() override;
    void undo() override;

private:
    QPointer<VNBarMeter> mMeter;
    ZDataToken mConnectedToken;
    QList<QUuid> mMeasurements;
    int mConnectedIndex;
};
