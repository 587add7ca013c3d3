/*
 * Sets a menu action's check mark from the undo stack; the QPointer turns null when the action is
 * destroyed, so the command may outlive its menu.
 */
#include "CrossPlatform/datapanel/ChangeRunMenuVisibilityCmd.h"

#include "framework/core/language/ZResourceManager.h"

#include <QAction>

ChangeRunMenuVisibilityCmd::ChangeRunMenuVisibilityCmd(QAction* action, bool checked)
    : QUndoCommand(ZResourceManager::GetString(TextId))
    , mAction(action)
    , mChecked(checked)
{
}

void ChangeRunMenuVisibilityCmd::redo()
{
    if (mAction)
        mAction->setChecked(mChecked);
}

void ChangeRunMenuVisibilityCmd::undo()
{
    if (mAction && mAction->isCheckable())
        mAction->setChecked(!mChecked);
}
