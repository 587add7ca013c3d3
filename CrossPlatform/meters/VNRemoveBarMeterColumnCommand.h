#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QList>
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class VNBarMeter;
class VNBarMeterColumn;

// One column less; while done the command holds the column and deletes it with itself. Holds the meter by a
// guarded pointer: once it is gone the command does nothing. Never merges.
class VNRemoveBarMeterColumnCommand : public QUndoCommand
{
public:
    static constexpr int TextId = 13295;

    VNRemoveBarMeterColumnCommand(VNBarMeter* meter, int column, const ZDataToken& token);
    ~VNRemoveBarMeterColumnCommand() override;

    void redo() override;
    void undo() override;

private:
    QPointer<VNBarMeter> mMeter;
    QPointer<VNBarMeterColumn> mHeld;
    int mColumn;
    ZDataToken mToken;
};
