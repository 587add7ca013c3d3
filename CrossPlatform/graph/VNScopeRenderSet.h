#pragma once

#include "CrossPlatform/graph/VNRenderSet.h"

// The render set of the scope pane: scope renderers that take nothing of the pane's look (no curve
// fits, area, font or lock), bundles without selection filtering, and bundles that may offset their
// time input and follow a replacing source. Main thread only.
class VNScopeRenderSet : public VNRenderSet
{
public:
    VNScopeRenderSet(VNPlotArea* plotArea, ITwoDimensionDataRenderAggregatorOwner* aggregator);

    ZTwoDimensionDataRender* CreateRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
        ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea, bool loading, bool show) override;
    ZData::IDataBundle2D* CreateBundle() override;

    // ZData::IDataBundleOwner
    bool WantsSnapshotTimeOffset() const override { return true; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }
};
