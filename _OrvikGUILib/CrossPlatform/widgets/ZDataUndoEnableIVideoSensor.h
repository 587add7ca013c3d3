#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoEnableCommand.h"

#include <QUuid>

namespace Korvel {
class IVideoSensor;
}

// Enables or disables a video sensor. It keeps the camera's EUID and finds it in the hardware hub on
// each step; while no camera has that EUID it does nothing.
class ZDataUndoEnableIVideoSensor : public ZDataUndoEnableCommand
{
public:
    ZDataUndoEnableIVideoSensor(const QString& text, bool newState, Korvel::IVideoSensor* sensor);

    void undo() override;
    void redo() override;

private:
    QUuid mSensorEUID;
};
