#pragma once
#include "CrossPlatform/sensortools/GeigerCounterCommand.h"

// Record once on (a measurement to watch) or off (the null EUID).
class GeigerCounterRecordOnceChangeCommand : public GeigerCounterCommand
{
public:
    GeigerCounterRecordOnceChangeCommand(
        GeigerCounterWidget* widget, const QUuid& newMeasurement, const QUuid& oldMeasurement);

    void redo() override;
    void undo() override;

private:
    void Apply(const QUuid& measurement);

    QUuid mNew;
    QUuid mOld;
};
