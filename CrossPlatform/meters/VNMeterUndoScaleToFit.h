#pragma once

#include <QPointer>
#include <QUndoCommand>

#include <memory>

class VNDataMeter;

// Fits the meter's range to the statistics of its input, once; undone by the meter's saved state.
// Redone after, and undone before, the state command that puts the meter back; it refers to the
// display without owning it and does nothing once it is gone. Main thread only.
class VNMeterUndoScaleToFit : public QUndoCommand
{
public:
    VNMeterUndoScaleToFit(QUndoCommand* stateCommand, VNDataMeter* display);
    ~VNMeterUndoScaleToFit() override;

    void redo() override;
    void undo() override;

private:
    std::unique_ptr<QUndoCommand> mStateCommand;
    QPointer<VNDataMeter> mDisplay;
};
