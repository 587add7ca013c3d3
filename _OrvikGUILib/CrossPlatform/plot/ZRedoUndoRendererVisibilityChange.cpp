#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRendererVisibilityChange.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"

ZRedoUndoRendererVisibilityChange::ZRedoUndoRendererVisibilityChange(
    ZDataRenderBasicProperties* target, bool visible)
    : ZRedoUndoBasicPropertyChange(target, ZDataRenderBasicProperties::KindShowRenderer, visible)
    , mOldActive(target ? target->mActive : false)
    , mNewActive(visible)
{
}

// The active flag is in place before the visibility changes: the owner reads both when it hears of
// the change (a graph enables its tools for its one active run shown).
void ZRedoUndoRendererVisibilityChange::redo()
{
    ZDataRenderBasicProperties* target = Target();
    if (target)
        target->mActive = mNewActive;
    ZRedoUndoBasicPropertyChange::redo();
    if (target)
        target->ActiveChanged();
}

void ZRedoUndoRendererVisibilityChange::undo()
{
    ZDataRenderBasicProperties* target = Target();
    if (target)
        target->mActive = mOldActive;
    ZRedoUndoBasicPropertyChange::undo();
    if (target)
        target->ActiveChanged();
}
