#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"

VNMeasurementDataRenderer::VNMeasurementDataRenderer(QGraphicsItem* parent, ZData::IDataBundle2D* bundle,
    ZGraphVisualLayerer* layerer, ITwoDimensionDataRendererOwner* owner,
    ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea,
    ZTwoDimensionDataRenderAggregator* aggregator, int scrollOnStart, bool show)
    : ZTwoDimensionDataRender(
        parent, bundle, owner, curveFitOwner, xAxis, yAxis, plotArea, aggregator, scrollOnStart != 0, show)
    , mVisualLayerer(layerer)
{
}
