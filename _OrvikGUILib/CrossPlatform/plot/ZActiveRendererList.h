#pragma once

#include <QList>

#include <memory>

class ZRenderSet;
class ZTwoDimensionDataRender;

// The renderers of a render set that were active when an undo step was made; those deleted since
// are left out when the step asks for them. Main thread only.
class ZActiveRendererList
{
public:
    void Take(const ZRenderSet& renderSet);
    QList<ZTwoDimensionDataRender*> Living() const;
    const QList<ZTwoDimensionDataRender*>& GetRenderers() const { return mRenderers; }

private:
    QList<ZTwoDimensionDataRender*> mRenderers;
    QList<std::weak_ptr<void>> mLifetimes;
};
