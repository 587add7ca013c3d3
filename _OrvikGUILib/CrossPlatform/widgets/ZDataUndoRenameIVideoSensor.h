#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameCommand.h"

namespace Korvel {
class IVideoSensor;
}

// Renames a video sensor. The sensor may be null; it must live as long as the command is on the stack.
class ZDataUndoRenameIVideoSensor : public ZDataUndoRenameCommand
{
public:
    ZDataUndoRenameIVideoSensor(const QString& text, const QString& newName, Korvel::IVideoSensor* sensor);

    void undo() override;
    void redo() override;

private:
    Korvel::IVideoSensor* mSensor; // not owned
};
