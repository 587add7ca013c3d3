/*
 * Pairs each renderer with a weak lifetime token at the same index. Take replaces both lists
 * together, and Living tests the token before handing out the pointer, so a deleted renderer is
 * never dereferenced. GetRenderers skips that test.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZActiveRendererList.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

void ZActiveRendererList::Take(const ZRenderSet& renderSet)
{
    mRenderers.clear();
    mLifetimes.clear();
    renderSet.GetActiveRenderers(mRenderers);
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers))
        mLifetimes.append(renderer->GetLifetime());
}

QList<ZTwoDimensionDataRender*> ZActiveRendererList::Living() const
{
    QList<ZTwoDimensionDataRender*> living;
    for (int index = 0; index < mRenderers.size(); ++index) {
        if (!mLifetimes.at(index).expired())
            living.append(mRenderers.at(index));
    }
    return living;
}
