#pragma once

#include <QList>

class QPointF;
class ZPhysicalQuantity;
class ZRenderSetAggregator;
class ZTwoDimensionDataRender;

namespace ZData {
class ZFindNearestPointEventArgs;
}

// The requester of a render-set aggregator's questions (the plot area, a graph tool): told once every
// render set has answered. Main thread only.
class IRenderSetAggregatorOwner
{
public:
    virtual ~IRenderSetAggregatorOwner() = default;

    // item is null when no renderer answered with a point.
    virtual void NearestPointFound(ZRenderSetAggregator* aggregator, ZTwoDimensionDataRender* item,
        const ZData::ZFindNearestPointEventArgs& point, int distance)
        = 0;
    // Entry 0 the smallest, entry 1 the largest value reported; unset entries where none was.
    virtual void RangesCollected(ZRenderSetAggregator* aggregator,
        const QList<ZPhysicalQuantity>& independent, const QList<ZPhysicalQuantity>& dependent, bool complete,
        int reason)
        = 0;
};
