#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoEnableCommand.h"

namespace Korvel {
class IVideoSensor;
}

// Enables or disables a video sensor. The sensor may be null; it must live as long as the command is
// on the stack.
class ZDataUndoEnableIVideoSensor : public ZDataUndoEnableCommand
{
public:
    ZDataUndoEnableIVideoSensor(const QString& text, bool newState, Korvel::IVideoSensor* sensor);

    void undo() override;
    void redo() override;

private:
    Korvel::IVideoSensor* mSensor; // not owned
};
