/*
 * Makes the bundles and renderers of the scope pane. CreateBundle gets a two-column bundle from
 * the repository and gives it the selection set of the pane's owner; CreateRenderer picks the
 * renderer class by whether the bundle's inputs are all valid, then applies look and axis settings
 * unless a load is running.
 */
#include "CrossPlatform/graph/VNScopeRenderSet.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNContinuousDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNScopeDataRenderer.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(scopeRenderSetLog, "velmarin.graph.scoperenderset")
}

VNScopeRenderSet::VNScopeRenderSet(VNPlotArea* plotArea, ITwoDimensionDataRenderAggregatorOwner* aggregator)
    : VNRenderSet(plotArea, aggregator)
{
}

ZTwoDimensionDataRender* VNScopeRenderSet::CreateRenderer(QGraphicsItem* dataArea,
    ZData::IDataBundle2D* bundle, ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea, bool loading,
    bool show)
{
    // A null bundle counts as not valid and gets the continuous renderer, as does a bundle with an
    // invalid input.
    const bool pointData = bundle && bundle->AreAllInputsValid();
    ZTwoDimensionDataRender* renderer = nullptr;
    if (pointData) {
        renderer = new VNScopeDataRenderer(
            dataArea, bundle, nullptr, this, this, xAxis, yAxis, plotArea, GetRendererAggregator(), 0, show);
    } else {
        renderer = new VNContinuousDataRenderer(
            dataArea, bundle, this, xAxis, yAxis, plotArea, GetRendererAggregator(), 0, show);
    }
    // While loading, the renderer is returned bare: neither the continuous look nor the bundle's
    // axis settings are applied here.
    if (loading)
        return renderer;
    if (!pointData)
        ApplyContinuousLook(renderer);
    TakeAxisSettings(bundle, xAxis, yAxis);
    return renderer;
}

ZData::IDataBundle2D* VNScopeRenderSet::CreateBundle()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return nullptr;
    ZData::IDataBundle* made = repository->CreateBundle2D(this);
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(made);
    if (!bundle) {
        // A bundle of another type is handed back to the repository, since no caller would receive
        // it.
        if (made)
            repository->DeleteBundle(made);
        qCWarning(scopeRenderSetLog) << "the repository made no two-column bundle for the scope";
        return nullptr;
    }
    VNPlotArea* pane = GetProductPlotArea();
    if (IPlotAreaOwner* display = pane ? pane->GetOwner() : nullptr) {
        QUuid selection;
        display->GetSelectionSetId(selection);
        bundle->SetSelectionSetId(selection);
    }
    return bundle;
}
