/*
 * Passes its arguments to the base renderer and replaces four of the base's statistic names with
 * fixed ones.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/VNContinuousDataRenderer.h"

// The null argument is the curve fit owner's place. Any nonzero scrollOnStart, negative ones
// included, counts as true.
VNContinuousDataRenderer::VNContinuousDataRenderer(QGraphicsItem* parent, ZData::IDataBundle2D* bundle,
    ITwoDimensionDataRendererOwner* owner, ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea,
    ZTwoDimensionDataRenderAggregator* aggregator, int scrollOnStart, bool show)
    : VNTwoDimensionDataRender(
        parent, bundle, owner, nullptr, xAxis, yAxis, plotArea, aggregator, scrollOnStart != 0, show)
{
}

QString VNContinuousDataRenderer::GetMinimumText() const
{
    // A literal and not a resource lookup, so the text does not change with the language.
    return QStringLiteral("_Minimum_");
}

QString VNContinuousDataRenderer::GetMaximumText() const
{
    return QStringLiteral("_Maximum_");
}

QString VNContinuousDataRenderer::GetMeanText() const
{
    return QStringLiteral("_Mean_");
}

QString VNContinuousDataRenderer::GetStandardDeviationText() const
{
    return QStringLiteral("_Standard Deviation_");
}
