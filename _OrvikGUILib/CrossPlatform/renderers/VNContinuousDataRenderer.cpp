#include "_OrvikGUILib/CrossPlatform/renderers/VNContinuousDataRenderer.h"

VNContinuousDataRenderer::VNContinuousDataRenderer(QGraphicsItem* parent, ZData::IDataBundle2D* bundle,
    ITwoDimensionDataRendererOwner* owner, ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea,
    ZTwoDimensionDataRenderAggregator* aggregator, int scrollOnStart, bool show)
    : VNTwoDimensionDataRender(
        parent, bundle, owner, nullptr, xAxis, yAxis, plotArea, aggregator, scrollOnStart != 0, show)
{
}
