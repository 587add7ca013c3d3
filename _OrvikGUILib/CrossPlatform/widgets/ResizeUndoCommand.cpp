/*
 * Moves a graphics widget between two stored geometries as an undo step; undo and redo share one
 * path and differ in the rectangle they pass.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ResizeUndoCommand.h"
#include "framework/core/language/ZResourceManager.h"

#include <QGraphicsWidget>

ResizeUndoCommand::ResizeUndoCommand(
    QGraphicsWidget* target, const QRectF& oldGeometry, const QRectF& newGeometry)
    : QUndoCommand(ZResourceManager::GetString(10131))
    , mOldGeometry(oldGeometry)
    , mNewGeometry(newGeometry)
    , mTarget(target)
{
}

void ResizeUndoCommand::Apply(const QRectF& geometry)
{
    if (!mTarget)
        return;
    mTarget->setGeometry(geometry);
    if (!mTarget->isVisible())
        mTarget->show();
}

void ResizeUndoCommand::redo()
{
    // Pushing a command on a QUndoStack calls redo at once, so this call just clears the flag.
    if (mFirstExecution) {
        mFirstExecution = false;
        return;
    }
    Apply(mNewGeometry);
}

void ResizeUndoCommand::undo()
{
    Apply(mOldGeometry);
}
