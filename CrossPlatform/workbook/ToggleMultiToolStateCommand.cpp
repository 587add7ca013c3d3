/*
 * Replays a click by toggling the button, so undo and redo differ only in the skipped first redo.
 */
#include "CrossPlatform/workbook/ToggleMultiToolStateCommand.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAbstractButton>

ToggleMultiToolStateCommand::ToggleMultiToolStateCommand(QAbstractButton* button)
    : QUndoCommand(ZResourceManager::GetString(10137))
    , mButton(button)
{
}

void ToggleMultiToolStateCommand::redo()
{
    if (mFirstExecution) {
        // A Qt undo stack calls redo at the push, when the button has already changed.
        mFirstExecution = false;
        return;
    }
    if (mButton)
        mButton->toggle();
}

void ToggleMultiToolStateCommand::undo()
{
    if (mButton)
        mButton->toggle();
}
