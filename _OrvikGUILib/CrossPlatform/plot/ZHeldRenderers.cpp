/*
 * Moves held renderers between a shown list and a parked list as their data set is deleted or
 * restored, and lets go of a renderer that is removed. The flags to give back sit in a hash keyed
 * by renderer pointer, filled by NoteSavedStates and read by RestoreSavedStates.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZHeldRenderers.h"

#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <utility>

ZHeldRenderers::~ZHeldRenderers()
{
    // Not told back: the lists are emptied before each renderer goes.
    for (QList<ZTwoDimensionDataRender*>* list : { &mRenderers, &mParkedRenderers }) {
        for (ZTwoDimensionDataRender* renderer : std::exchange(*list, {})) {
            renderer->SetOwner(nullptr);
            renderer->SetCurveFitOwner(nullptr);
            delete renderer;
        }
    }
}

void ZHeldRenderers::OnRendererDataSetDeleted(ZTwoDimensionDataRender* renderer)
{
    if (mRenderers.removeOne(renderer))
        mParkedRenderers.append(renderer);
}

void ZHeldRenderers::OnRendererDataSetRestored(ZTwoDimensionDataRender* renderer)
{
    if (mParkedRenderers.removeOne(renderer))
        mRenderers.append(renderer);
}

void ZHeldRenderers::OnRendererRemoved(ZTwoDimensionDataRender* renderer, ZDataToken)
{
    // A removed renderer is let go, not deleted. Its hash entry goes too, so a later renderer at
    // the same address cannot inherit its flags.
    if (renderer && (mRenderers.removeOne(renderer) || mParkedRenderers.removeOne(renderer))) {
        mSavedStates.remove(renderer);
        renderer->SetOwner(nullptr);
        renderer->SetCurveFitOwner(nullptr);
    }
}

void ZHeldRenderers::NoteSavedStates()
{
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        // The first note wins: a second call must not replace flags taken before the deletion
        // events.
        if (!mSavedStates.contains(renderer))
            mSavedStates.insert(renderer, { renderer->GetSavedShowRenderer(), renderer->GetSavedActive() });
    }
}

void ZHeldRenderers::RestoreSavedStates() const
{
    for (ZTwoDimensionDataRender* renderer : mRenderers) {
        const auto found = mSavedStates.constFind(renderer);
        if (found != mSavedStates.constEnd())
            renderer->SetSavedState(found->first, found->second);
    }
}
