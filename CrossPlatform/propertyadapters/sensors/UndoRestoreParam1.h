#pragma once
#include <QUndoCommand>
#include <QUuid>

namespace Korvel {
class IMeasurement;
class ISensor;
} // namespace Korvel

// Puts a sensor's first constant back to its datasheet value; undo gives back the value it had. The
// sensor is found again by its EUID each time, so a sensor that went away leaves the step doing
// nothing. Never merges. Main thread.
class UndoRestoreParam1 : public QUndoCommand
{
public:
    explicit UndoRestoreParam1(Korvel::ISensor* sensor);

    void redo() override;
    void undo() override;

private:
    Korvel::IMeasurement* FirstConstant() const;

    QUuid mSensor;
    double mSaved = 0;
};
