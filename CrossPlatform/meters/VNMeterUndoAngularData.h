#pragma once

#include <QPointer>
#include <QUndoCommand>

#include <memory>

class VNDataMeter;

// Shows the meter's data at their own angle, or on a linear scale again.
// Redone after, and undone before, the state command that puts the meter back; it refers to the
// display without owning it and does nothing once it is gone. Main thread only.
class VNMeterUndoAngularData : public QUndoCommand
{
public:
    VNMeterUndoAngularData(QUndoCommand* stateCommand, VNDataMeter* display, bool angular);
    ~VNMeterUndoAngularData() override;

    void redo() override;
    void undo() override;

private:
    std::unique_ptr<QUndoCommand> mStateCommand;
    QPointer<VNDataMeter> mDisplay;
    bool mAngular;
};
