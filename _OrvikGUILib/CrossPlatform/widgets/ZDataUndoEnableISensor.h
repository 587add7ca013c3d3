#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoEnableCommand.h"

#include <QUuid>

namespace Korvel {
class ISensor;
}

// Switches a hardware sensor on or off: its enabled flag and the user's choice together. It keeps the
// sensor's EUID and finds the sensor in the hardware hub on each step, so it works across the sensor being
// unplugged and plugged back in, and does nothing while no sensor has that EUID.
class ZDataUndoEnableISensor : public ZDataUndoEnableCommand
{
public:
    ZDataUndoEnableISensor(const QString& text, bool newState, Korvel::ISensor* sensor);

    const QUuid& GetSensorEUID() const { return mSensorEUID; }

    void undo() override;
    void redo() override;

private:
    void Apply(bool state);

    QUuid mSensorEUID;
};
