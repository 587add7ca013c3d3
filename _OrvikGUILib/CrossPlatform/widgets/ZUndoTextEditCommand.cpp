/*
 * Passes each undo and redo on to the text editor while it exists, swallowing the first redo
 * because an undo stack runs redo as it takes a command.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoTextEditCommand.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"

ZUndoTextEditCommand::ZUndoTextEditCommand(ZTextEdit* editor, int id, const QString& text)
    : QUndoCommand(text)
    , mId(id)
    , mEditor(editor)
{
}

ZUndoTextEditCommand::~ZUndoTextEditCommand() = default;

void ZUndoTextEditCommand::undo()
{
    if (mEditor)
        mEditor->undo();
}

void ZUndoTextEditCommand::redo()
{
    if (mSkipFirstRedo) {
        mSkipFirstRedo = false;
        return;
    }
    if (mEditor)
        mEditor->redo();
}
