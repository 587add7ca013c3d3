#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetAddRemoveCurveFit.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

ZRedoUndoRenderSetAddRemoveCurveFit::ZRedoUndoRenderSetAddRemoveCurveFit(
    ZRenderSet* renderSet, int fitKind, bool add, bool show, const QString& text)
    : QUndoCommand(text)
    , mRenderSet(renderSet)
    , mRenderSetLifetime(renderSet ? renderSet->GetLifetime() : std::weak_ptr<void>())
    , mFitKind(fitKind)
    , mAdd(add)
    , mShow(show)
{
    if (mRenderSet)
        mRenderers.Take(*mRenderSet);
}

void ZRedoUndoRenderSetAddRemoveCurveFit::Apply(bool add)
{
    // The undo stack may keep the command after the pane with its render sets is gone.
    if (!mRenderSet || mRenderSetLifetime.expired())
        return;
    if (add)
        mRenderSet->AddCurveFit(mRenderers.Living(), mFitKind, mShow);
    else
        mRenderSet->RemoveCurveFit(mRenderers.Living(), mFitKind, mShow);
}

void ZRedoUndoRenderSetAddRemoveCurveFit::redo()
{
    Apply(mAdd);
}

void ZRedoUndoRenderSetAddRemoveCurveFit::undo()
{
    Apply(!mAdd);
}
