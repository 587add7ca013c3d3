#pragma once

#include <QList>

class ZPhysicalQuantity;
class ZTwoDimensionDataRender;

namespace ZData {
class ZFindNearestPointEventArgs;
}

// Receives the combined answers of one renderer aggregator once every awaited renderer has answered.
// Main thread only.
class ITwoDimensionDataRenderAggregatorUser
{
public:
    virtual ~ITwoDimensionDataRenderAggregatorUser() = default;

    // renderer is null when no renderer answered with a point.
    virtual void NearestPointFound(
        ZTwoDimensionDataRender* renderer, const ZData::ZFindNearestPointEventArgs& point, int distance)
        = 0;
    // Each list holds the minimum and the maximum, or nothing when no renderer had data.
    virtual void RangesReported(
        const QList<ZPhysicalQuantity>& independent, const QList<ZPhysicalQuantity>& dependent, int reason)
        = 0;
};
