/*
 * Adds or removes a curve fit of one kind on the renderers that were active when the command was
 * built. The render set and the renderers are held as plain pointers, each paired with a weak
 * lifetime that is tested before use. redo and undo only choose the direction, and Apply passes
 * the surviving renderers to the render set.
 */
#include "CrossPlatform/graph/VNRedoUndoRenderSetAddRemoveCurveFit.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

VNRedoUndoRenderSetAddRemoveCurveFit::VNRedoUndoRenderSetAddRemoveCurveFit(
    ZRenderSet* renderSet, int fitKind, bool add, bool show, const QString& text)
    : QUndoCommand(text)
    , mRenderSet(renderSet)
    , mRenderSetLifetime(renderSet ? renderSet->GetLifetime() : std::weak_ptr<void>())
    , mFitKind(fitKind)
    , mAdd(add)
    , mShow(show)
{
    // Filled once, so undo addresses the same renderers as redo even if the active ones have
    // changed since.
    if (mRenderSet)
        mRenderSet->GetActiveRenderers(mRenderers);
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers))
        mLifetimes.append(renderer->GetLifetime());
}

QList<ZTwoDimensionDataRender*> VNRedoUndoRenderSetAddRemoveCurveFit::LivingRenderers() const
{
    // Built anew for each call, because renderers may go between one redo or undo and the next.
    QList<ZTwoDimensionDataRender*> living;
    for (int index = 0; index < mRenderers.size(); ++index) {
        if (!mLifetimes.at(index).expired())
            living.append(mRenderers.at(index));
    }
    return living;
}

void VNRedoUndoRenderSetAddRemoveCurveFit::Apply(bool add)
{
    // The undo stack may keep the command after the pane with its render sets is gone.
    if (!mRenderSet || mRenderSetLifetime.expired())
        return;
    // Undoing an addition arrives here with add false and removes the fit; undoing a removal
    // arrives with add true and creates it again.
    if (add)
        mRenderSet->AddCurveFit(LivingRenderers(), mFitKind, mShow);
    else
        mRenderSet->RemoveCurveFit(LivingRenderers(), mFitKind, mShow);
}

void VNRedoUndoRenderSetAddRemoveCurveFit::redo()
{
    Apply(mAdd);
}

void VNRedoUndoRenderSetAddRemoveCurveFit::undo()
{
    Apply(!mAdd);
}
