#pragma once

#include <QPointer>
#include <QUndoCommand>

#include <memory>

class VNDataMeter;

// Turns the meter's AutoScale on or off.
// Redone after, and undone before, the state command that puts the meter back; it refers to the
// display without owning it and does nothing once it is gone. Main thread only.
class VNMeterUndoAutoScale : public QUndoCommand
{
public:
    VNMeterUndoAutoScale(QUndoCommand* stateCommand, VNDataMeter* display, bool autoScale);
    ~VNMeterUndoAutoScale() override;

    void redo() override;
    void undo() override;

private:
    std::unique_ptr<QUndoCommand> mStateCommand;
    QPointer<VNDataMeter> mDisplay;
    bool mAutoScale;
};
