/*
 * Carries both the new and the old state of the box, handed in at construction, as one undo step.
 */
#pragma once
#include "CrossPlatform/sensortools/GeigerCounterCommand.h"

// The sweep profile's stop-on-event box.
class GeigerCounterStopChangeCommand : public GeigerCounterCommand
{
public:
    GeigerCounterStopChangeCommand(GeigerCounterWidget* widget, bool newStop, bool oldStop);

    void redo() override;
    void undo() override;

private:
    void Apply(bool on);

    bool mNew;
    bool mOld;
};
