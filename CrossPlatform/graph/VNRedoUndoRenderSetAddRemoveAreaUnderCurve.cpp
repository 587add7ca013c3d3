/*
 * Sets the area flag on a pane and its renderers and calls each one's change handler. The
 * constructor fixes the list of renderers, so redo and undo work on the same ones and runs added
 * later are not touched.
 */
#include "CrossPlatform/graph/VNRedoUndoRenderSetAddRemoveAreaUnderCurve.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

VNRedoUndoRenderSetAddRemoveAreaUnderCurve::VNRedoUndoRenderSetAddRemoveAreaUnderCurve(
    VNRenderSet* renderSet, bool show, const QString& text)
    : QUndoCommand(text)
    , mPlotArea(renderSet ? renderSet->GetProductPlotArea() : nullptr)
    , mShow(show)
{
    if (renderSet)
        renderSet->GetActiveRenderers(mRenderers);
    // Entry i of mLifetimes belongs to entry i of mRenderers, so the two lists must stay the same
    // length and in the same order.
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers))
        mLifetimes.append(renderer->GetLifetime());
}

void VNRedoUndoRenderSetAddRemoveAreaUnderCurve::Apply(bool show)
{
    if (mPlotArea) {
        // The reference selects the pane's basic-properties base, where the flag and its handler
        // are reached.
        ZDataRenderBasicProperties& own = *mPlotArea;
        own.mShowAreaUnderCurve = show;
        own.ShowAreaUnderCurveChanged();
    }
    for (int index = 0; index < mRenderers.size(); ++index) {
        // The expiry test comes before the pointer is used, as a deleted renderer leaves its
        // address in the list.
        if (mLifetimes.at(index).expired())
            continue;
        ZTwoDimensionDataRender* renderer = mRenderers.at(index);
        renderer->mShowAreaUnderCurve = show;
        renderer->ShowAreaUnderCurveChanged();
    }
}

void VNRedoUndoRenderSetAddRemoveAreaUnderCurve::redo()
{
    Apply(mShow);
}

void VNRedoUndoRenderSetAddRemoveAreaUnderCurve::undo()
{
    Apply(!mShow);
}
