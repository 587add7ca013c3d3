/*
 * Sets a text box to the new or the old alignment; a push onto a QUndoStack calls redo at once,
 * and the skip flag uses up that call so that later redos apply.
 */
#include "CrossPlatform/pages/UndoAlignmentCommand.h"
#include "CrossPlatform/pages/VNTextEdit.h"

UndoAlignmentCommand::UndoAlignmentCommand(VNTextEdit* textBox, int newAlignment, int oldAlignment)
    : mTextBox(textBox)
    , mNewAlignment(newAlignment)
    , mOldAlignment(oldAlignment)
{
}

void UndoAlignmentCommand::redo()
{
    if (mSkipNextRedo) {
        mSkipNextRedo = false;
        return;
    }
    if (mTextBox)
        mTextBox->SetParagraphAlignment(Qt::Alignment(mNewAlignment));
}

void UndoAlignmentCommand::undo()
{
    if (mTextBox)
        mTextBox->SetParagraphAlignment(Qt::Alignment(mOldAlignment));
}
