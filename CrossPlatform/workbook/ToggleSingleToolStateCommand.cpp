/*
 * Moves the open state between two buttons: the one to close toggles silently and the one to open
 * toggles with signals.
 */
#include "CrossPlatform/workbook/ToggleSingleToolStateCommand.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAbstractButton>
#include <QSignalBlocker>

namespace {
void ToggleQuietly(QAbstractButton* button)
{
    if (!button)
        return;
    const QSignalBlocker blocker(button);
    button->toggle();
}
} // namespace

ToggleSingleToolStateCommand::ToggleSingleToolStateCommand(
    QAbstractButton* button, QAbstractButton* previousButton)
    : QUndoCommand(ZResourceManager::GetString(10137))
    , mButton(button)
    , mPreviousButton(previousButton)
{
}

void ToggleSingleToolStateCommand::redo()
{
    if (mFirstExecution) {
        mFirstExecution = false;
        return;
    }
    // With A open before B, undo closes B quietly and opens A aloud; redo closes A quietly and
    // opens B aloud.
    ToggleQuietly(mPreviousButton);
    if (mButton)
        mButton->toggle();
}

void ToggleSingleToolStateCommand::undo()
{
    // No tool to return to: the button toggles with its signals, since nothing else would announce
    // the closing.
    if (!mPreviousButton) {
        if (mButton)
            mButton->toggle();
        return;
    }
    ToggleQuietly(mButton);
    mPreviousButton->toggle();
}
