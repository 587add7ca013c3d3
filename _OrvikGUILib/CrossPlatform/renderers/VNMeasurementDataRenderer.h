#pragma once

#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

class ZGraphVisualLayerer;

// The product renderer of point data (recorded or entered runs). Its curve-fit boxes come with the
// curve-fit display; until then it makes none, as the base renderer does.
class VNMeasurementDataRenderer : public ZTwoDimensionDataRender
{
public:
    VNMeasurementDataRenderer(QGraphicsItem* parent, ZData::IDataBundle2D* bundle,
        ZGraphVisualLayerer* layerer, ITwoDimensionDataRendererOwner* owner,
        ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea,
        ZTwoDimensionDataRenderAggregator* aggregator, int scrollOnStart, bool show);

    // Null until the pane keeps one.
    ZGraphVisualLayerer* GetVisualLayerer() const { return mVisualLayerer; }

private:
    ZGraphVisualLayerer* mVisualLayerer = nullptr;
};
