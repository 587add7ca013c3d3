#pragma once
#include <QPointer>
#include <QUndoCommand>

#include <memory>

class VNDataMeter;
class ZMeter;

// The base of the commands that give the meter more or fewer tick marks: the state command that puts
// the meter back on undo, and the display and meter it refers to without owning them. Main thread only.
class VNMeterUndoTickMarks : public QUndoCommand
{
public:
    VNMeterUndoTickMarks(VNDataMeter* display, QUndoCommand* stateCommand, ZMeter* meter);
    ~VNMeterUndoTickMarks() override;

    void redo() override = 0;
    void undo() override = 0;

protected:
    // The state saved, the ticks changed one way, and the display told.
    void ChangeTicks(bool more);
    void RestoreTicks();

    std::unique_ptr<QUndoCommand> mStateCommand;
    QPointer<ZMeter> mMeter;
    QPointer<VNDataMeter> mDisplay;
};
