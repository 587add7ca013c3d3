#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameCommand.h"

#include <QUuid>

namespace Korvel {
class IVideoSensor;
}

// Renames a video sensor. It keeps the camera's EUID and finds it in the hardware hub on each step;
// while no camera has that EUID it does nothing.
class ZDataUndoRenameIVideoSensor : public ZDataUndoRenameCommand
{
public:
    ZDataUndoRenameIVideoSensor(const QString& text, const QString& newName, Korvel::IVideoSensor* sensor);

    void undo() override;
    void redo() override;

private:
    QUuid mSensorEUID;
};
