#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRendererVisibilityChange.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"

ZRedoUndoRendererVisibilityChange::ZRedoUndoRendererVisibilityChange(
    ZDataRenderBasicProperties* target, bool visible)
    : ZRedoUndoBasicPropertyChange(target, ZDataRenderBasicProperties::KindShowRenderer, visible)
    , mOldActive(target ? target->mActive : false)
    , mNewActive(visible)
{
}

void ZRedoUndoRendererVisibilityChange::redo()
{
    ZRedoUndoBasicPropertyChange::redo();
    if (ZDataRenderBasicProperties* target = Target()) {
        target->mActive = mNewActive;
        target->ActiveChanged();
    }
}

void ZRedoUndoRendererVisibilityChange::undo()
{
    ZRedoUndoBasicPropertyChange::undo();
    if (ZDataRenderBasicProperties* target = Target()) {
        target->mActive = mOldActive;
        target->ActiveChanged();
    }
}
