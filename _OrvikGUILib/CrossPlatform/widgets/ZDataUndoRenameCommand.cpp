/*
 * Hands the command text to QUndoCommand and keeps the new name.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameCommand.h"

ZDataUndoRenameCommand::ZDataUndoRenameCommand(const QString& text, const QString& newName)
    : QUndoCommand(text)
    , mNewName(newName)
{
}
