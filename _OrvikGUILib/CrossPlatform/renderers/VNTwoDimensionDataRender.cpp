/*
 * Puts the product's value boxes, shared appearance and property adapter on top of the base
 * renderer. The order of construction matters: the base's constructor can already make statistics
 * overlays, but virtual calls made there do not reach this class, so they are replaced first, then
 * the owner's appearance is taken over, then the adapter is made over the result. Later statistics
 * reach the boxes through the two overrides at the end.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/VNTwoDimensionDataRender.h"

#include "_OrvikGUILib/CrossPlatform/renderers/IRendererAdapterFactory.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNStatisticsSingleValueRenderer.h"
#include "framework/core/language/ZResourceManager.h"

#include <QObject>

VNTwoDimensionDataRender::VNTwoDimensionDataRender(QGraphicsItem* parent, ZData::IDataBundle2D* bundle,
    ITwoDimensionDataRendererOwner* owner, ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis,
    ZLinearAxis* yAxis, ZPlotArea* plotArea, ZTwoDimensionDataRenderAggregator* aggregator,
    bool scrollOnStart, bool show)
    : ZTwoDimensionDataRender(
        parent, bundle, owner, curveFitOwner, xAxis, yAxis, plotArea, aggregator, scrollOnStart, show)
{
    // Statistics shown as the base was built (a graph opened with its statistics) got the base's plain
    // markers, which draw their texts without a box: they are made again as this renderer's boxes.
    bool plain = false;
    for (bool independent : { false, true }) {
        for (int statistic = 0; statistic < StatisticSlotCount; ++statistic)
            plain = plain || GetStatisticsOverlay(independent, statistic);
    }
    if (plain) {
        // Deleting first empties the slots, so that showing the selection again makes the overlays
        // through CreateStatisticsOverlay, which now resolves to this class.
        DeleteStatisticsOverlays(true, true);
        ShowSelectedStatisticsChanged();
    }
    TakeOverOwnerBasicProperties();
    if (IRendererAdapterFactory* factory = IRendererAdapterFactory::Installed())
        mPropertyAdapter = factory->MakeRendererAdapter(
            &GetBasicProperties(), RendererAdapterKind, ZResourceManager::GetString(RendererAdapterNameText));
}

VNTwoDimensionDataRender::~VNTwoDimensionDataRender()
{
    // The adapter was made from a pointer to the basic properties, so it goes while they still
    // exist.
    mPropertyAdapter.reset();
}

bool VNTwoDimensionDataRender::TakeOverOwnerBasicProperties()
{
    ITwoDimensionDataRendererOwner* owner = GetOwner();
    ZDataRenderBasicProperties* kept = owner ? owner->GetSharedAppearance(GetDataToken().GetEUID()) : nullptr;
    if (!kept)
        return false;
    TakeOverBasicProperties(*kept);
    return true;
}

ZSingleValueRenderer* VNTwoDimensionDataRender::CreateStatisticsOverlay(bool independent, int statistic,
    const QString& label, double startValue, int placementKind, const QColor& colour)
{
    return new VNStatisticsSingleValueRenderer(parentItem(), this,
        independent ? GetIndependentAxis() : GetDependentAxis(), GetPlotArea(), label,
        ZDataValue::MakeSet(startValue), 0, placementKind, colour, mStatisticsOpacity, mFont, statistic);
}

int VNTwoDimensionDataRender::StatisticsPlacementKind(bool independent, int statistic) const
{
    // On a plot whose pixels grow downwards, a box 20 high at a line on pixel 100 gets its top at
    // 100 for the minimum and at 80 for the maximum, as long as it fits the plot there.
    if (!independent && statistic == StatisticMinimum)
        return ZSingleValueRenderer::LowerLimit;
    if (!independent && statistic == StatisticMaximum)
        return ZSingleValueRenderer::UpperLimit;
    return ZTwoDimensionDataRender::StatisticsPlacementKind(independent, statistic);
}
