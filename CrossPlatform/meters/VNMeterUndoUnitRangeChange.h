#pragma once
#include "CrossPlatform/properties/ZDoubleType.h"

#include <QPointer>
#include <QUndoCommand>

#include <memory>

class VNDataMeter;

// Writes the low or the high end of the meter's range (bound 1 the minimum, 0 the maximum).
// Redone after, and undone before, the state command that puts the meter back; it refers to the
// display without owning it and does nothing once it is gone. Main thread only.
class VNMeterUndoUnitRangeChange : public QUndoCommand
{
public:
    VNMeterUndoUnitRangeChange(QUndoCommand* stateCommand, VNDataMeter* display, const ZDoubleType& oldValue,
        const ZDoubleType& newValue, int bound);
    ~VNMeterUndoUnitRangeChange() override;

    void redo() override;
    void undo() override;

private:
    void Apply(const ZDoubleType& value);
    std::unique_ptr<QUndoCommand> mStateCommand;
    QPointer<VNDataMeter> mDisplay;
    ZDoubleType mNewValue;
    ZDoubleType mOldValue;
    int mBound;
};
