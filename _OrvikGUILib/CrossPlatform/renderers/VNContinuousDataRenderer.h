#pragma once

#include "_OrvikGUILib/CrossPlatform/renderers/VNTwoDimensionDataRender.h"

// The product renderer of computed data (model curves, calculations over a range): a line without
// points or symbols unless the file says otherwise. It takes no curve fits.
class VNContinuousDataRenderer : public VNTwoDimensionDataRender
{
public:
    VNContinuousDataRenderer(QGraphicsItem* parent, ZData::IDataBundle2D* bundle,
        ITwoDimensionDataRendererOwner* owner, ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea,
        ZTwoDimensionDataRenderAggregator* aggregator, int scrollOnStart, bool show);

    // Statistics labels of computed data; the count and the label patterns stay the base's.
    QString GetMinimumText() const override;
    QString GetMaximumText() const override;
    QString GetMeanText() const override;
    QString GetStandardDeviationText() const override;
};
