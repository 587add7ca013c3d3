#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetCurveFitVisibility.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

ZRedoUndoRenderSetCurveFitVisibility::ZRedoUndoRenderSetCurveFitVisibility(
    ZRenderSet* renderSet, bool visible, const QString& text)
    : QUndoCommand(text)
    , mRenderSet(renderSet)
    , mRenderSetLifetime(renderSet ? renderSet->GetLifetime() : std::weak_ptr<void>())
    , mVisible(visible)
{
    if (mRenderSet)
        mRenderers.Take(*mRenderSet);
}

void ZRedoUndoRenderSetCurveFitVisibility::Apply(bool visible)
{
    if (!mRenderSet || mRenderSetLifetime.expired())
        return;
    mRenderSet->SetCurveFitVisibility(mRenderers.Living(), visible);
}

void ZRedoUndoRenderSetCurveFitVisibility::redo()
{
    Apply(mVisible);
}

void ZRedoUndoRenderSetCurveFitVisibility::undo()
{
    Apply(!mVisible);
}
