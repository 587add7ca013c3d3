#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QList>
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class VNBarMeter;

// A column's measurement, and the run of the whole meter when the new measurement names another one. Holds
// the meter by a guarded pointer: once it is gone the command does nothing. Never merges.
class VNChangeBarMeterColumnDataCommand : public QUndoCommand
{
public:
    static constexpr int TextId = 13291;

    VNChangeBarMeterColumnDataCommand(VNBarMeter* meter, int column, const ZDataToken& oldToken,
        const ZDataToken& newToken, const QUuid& storedRun);

    void redo() override;
    void undo() override;

private:
    QPointer<VNBarMeter> mMeter;
    int mColumn;
    bool mRunChanged = false;
    ZDataToken mOldToken;
    ZDataToken mNewToken;
    QUuid mStoredRun;
};
