/*
 * Keeps the target state; mOldState stays false unless a subclass sets it.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoEnableCommand.h"

ZDataUndoEnableCommand::ZDataUndoEnableCommand(const QString& text, bool newState)
    : QUndoCommand(text)
    , mNewState(newState)
{
}
