#pragma once
#include <QUndoCommand>
#include <QUuid>

#include <cstdint>

namespace Korvel {
class IMeasurement;
}

// Sets one constant of a timer sensor; undo puts the old value back. The sensor is named by its EUID
// and the constant by its measurement id, both found again at every step; a constant that is gone makes
// the step do nothing. Main thread.
class TimerConstantChangeCommand : public QUndoCommand
{
public:
    TimerConstantChangeCommand(const QUuid& sensor, int32_t constantId, double newValue);

    void undo() override;
    void redo() override;

    double GetOldValue() const { return mOldValue; }
    double GetNewValue() const { return mNewValue; }

private:
    Korvel::IMeasurement* FindConstant() const;
    void Apply(double value);

    QUuid mSensor;
    int32_t mConstantId;
    // Read from the constant when it is found at construction.
    double mOldValue = 0.1;
    double mNewValue;
};
