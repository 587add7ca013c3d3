#pragma once
#include "CrossPlatform/sensortools/GeigerCounterCommand.h"

// A new tube-voltage profile; choosing the sweep switches record once off, and undo gives it back with
// the hub's previous record-once measurement.
class GeigerCounterProfileChangeCommand : public GeigerCounterCommand
{
public:
    GeigerCounterProfileChangeCommand(GeigerCounterWidget* widget, int newProfile, int oldProfile,
        bool recordOnceWasOn, const QUuid& oldRecordOnce);

    void redo() override;
    void undo() override;

private:
    int mNew;
    int mOld;
    bool mRecordOnceWasOn;
    QUuid mOldRecordOnce;
};
