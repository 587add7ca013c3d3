#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QUndoCommand>
#include <QUuid>

namespace ZData {
class IDataSource;
}

// Sets the measurements whose values give a data source's upper and lower error bars, and sets the
// old ones back on undo (text 11807). Each step first reads what the source holds then, so that a redo
// after an undo restores what was current at the undo. It lives below the data panel, which pushes it
// too, because the measurement defaults adapter pushes it. It finds the source again by its EUID on
// each step; without one it does nothing. Main thread.
class ChangeErrorMeasurementUndoCmd : public QUndoCommand
{
public:
    static constexpr int UndoText = 11807;

    ChangeErrorMeasurementUndoCmd(
        ZData::IDataSource* source, const ZDataToken& newMaximum, const ZDataToken& newMinimum);

    void redo() override;
    void undo() override;

private:
    void Apply(const ZDataToken& maximum, const ZDataToken& minimum);

    QUuid mSourceEUID;
    ZDataToken mNewMaximum;
    ZDataToken mNewMinimum;
    ZDataToken mOldMaximum;
    ZDataToken mOldMinimum;
};
