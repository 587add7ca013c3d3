#pragma once

class ZTwoDimensionDataRenderAggregator;

// The plot area's collector over its render sets, as a render set's renderer aggregator sees it: the
// aggregator registers itself when made and leaves when destroyed. Main thread only.
class ITwoDimensionDataRenderAggregatorOwner
{
public:
    virtual ~ITwoDimensionDataRenderAggregatorOwner() = default;

    // Makes the entry that receives this aggregator's answers and gives it to the aggregator (SetUser).
    virtual void AddManagedRenderSet(ZTwoDimensionDataRenderAggregator* aggregator) = 0;
    virtual void RemoveManagedRenderSet(ZTwoDimensionDataRenderAggregator* aggregator) = 0;
};
