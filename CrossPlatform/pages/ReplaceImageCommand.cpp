/*
 * Swaps an element's picture and name together on undo and redo; the flag absorbs the redo that
 * QUndoStack makes as soon as a command is pushed.
 */
#include "CrossPlatform/pages/ReplaceImageCommand.h"
#include "CrossPlatform/pages/VNImageElement.h"
#include "framework/core/language/ZResourceManager.h"

ReplaceImageCommand::ReplaceImageCommand(VNImageElement* element, const QString& newName,
    const QPixmap& newPicture, const QString& oldName, const QPixmap& oldPicture)
    : QUndoCommand(ZResourceManager::GetString(10136))
    , mElement(element)
    , mNewName(newName)
    , mNewPicture(newPicture)
    , mOldName(oldName)
    , mOldPicture(oldPicture)
{
}

void ReplaceImageCommand::redo()
{
    if (mSkipNextRedo) {
        // Cleared at the first call, so a redo after an undo does replace the picture.
        mSkipNextRedo = false;
        return;
    }
    if (mElement)
        mElement->ReplaceImage(mNewPicture, mNewName);
}

void ReplaceImageCommand::undo()
{
    if (mElement)
        mElement->ReplaceImage(mOldPicture, mOldName);
}
