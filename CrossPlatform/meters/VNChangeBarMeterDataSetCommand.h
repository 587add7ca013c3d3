#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QList>
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class VNBarMeter;

// The run that every column of the meter shows. Holds the meter by a guarded pointer: once it is gone the
// command does nothing. Never merges.
class VNChangeBarMeterDataSetCommand : public QUndoCommand
{
public:
    static constexpr int TextId = 13293;

    VNChangeBarMeterDataSetCommand(VNBarMeter* meter, const ZDataToken& oldToken, const ZDataToken& newToken);

    void redo() override;
    void undo() override;

private:
    QPointer<VNBarMeter> mMeter;
    ZDataToken mOldToken;
    ZDataToken mNewToken;
};
