/*
 * Takes the notices of render sets about their inputs, renderers and runs, and passes them to the
 * legend and to the display that owns the pane. Two flags steer this:
 * mSuppressRendererNotifications holds back the owner's notices of shown and active runs, and
 * mApplyingLegendChoice marks changes that began in the legend, so they are not written back to
 * it. Visibility changes made during a batch are collected and reported when it ends. The notices
 * about run and row changes at the end go only to an owner that is a VNLineGraph.
 */
#include "CrossPlatform/graph/VNPlotArea.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <algorithm>
#include <utility>

namespace {

// Token comparisons of renderers: the data source alone, or also the data set.
constexpr int CompareSource = 16;
constexpr int CompareSourceAndDataSet = 48;

// A measurement-wide token names every run of its source.
int CompareModeFor(const ZDataToken& token)
{
    return token.IsMeasurementWide() ? CompareSource : CompareSourceAndDataSet;
}

} // namespace

// Also runs for a source that comes back, through InputSourceUndeleted. Without a render set the
// legend is left alone, but the owner is still told.
void VNPlotArea::InputAdded(ZRenderSet* renderSet, const ZDataToken& token)
{
    if (renderSet)
        FeedLegend([&](VNDataLegend& legend) {
            legend.AddDataSource(LegendMeasurement(token), token, renderSet->GetRenderSetNumber());
        });
    if (IPlotAreaOwner* owner = GetOwner())
        owner->RenderSetInputAdded(this, renderSet, token);
}

void VNPlotArea::InputRemoved(ZRenderSet* renderSet, const ZDataToken& token)
{
    if (renderSet)
        FeedLegend([&](VNDataLegend& legend) {
            legend.RemoveDataSource(LegendMeasurement(token), token, renderSet->GetRenderSetNumber());
        });
    if (IPlotAreaOwner* owner = GetOwner())
        owner->RenderSetInputRemoved(this, renderSet, token);
}

void VNPlotArea::InputSourceDeleted(ZRenderSet* renderSet, ZData::IDataSource*, const ZDataToken& token)
{
    InputRemoved(renderSet, token);
    // The source went: the display's tools of its data stand still until it comes back.
    if (IPlotAreaOwner* owner = GetOwner())
        owner->TokenStateChanged(token);
}

void VNPlotArea::InputSourceUndeleted(ZRenderSet* renderSet, ZData::IDataSource*, const ZDataToken& token)
{
    // Mirrors the deletion: the input is entered again first, and the change of the token's state
    // is announced after it.
    InputAdded(renderSet, token);
    if (IPlotAreaOwner* owner = GetOwner())
        owner->TokenStateChanged(token);
}

void VNPlotArea::OnRendererVisibilityChanged(
    ZRenderSet* renderSet, const ZDataToken&, const ZDataToken& token, bool shown)
{
    ZTwoDimensionDataRender* hovered = GetHoverMarker();
    // A run that is no longer drawn must not stay the hover marker, which other code obtains
    // through GetHoverMarker.
    if (!shown && hovered && hovered->UsesDataToken(token, CompareSourceAndDataSet))
        ForgetHoverMarker(hovered);
    // Taken before the loop below, whose variable reuses the name renderSet. The key is that of
    // the sender, or 0 without one.
    const int key = renderSet ? renderSet->GetRenderSetNumber() : 0;
    // A null here skips the legend steps only; the owner's notices further down do not depend on
    // it.
    ZData::IDataMeasurement* measurement = mLegend ? LegendMeasurement(token) : nullptr;
    if (measurement)
        FeedLegend([&](VNDataLegend& legend) {
            if (shown)
                legend.AddDataSet(measurement, token, key);
            else
                legend.RemoveDataSet(measurement, token, key);
        });
    IPlotAreaOwner* owner = GetOwner();
    // The display keeps the lock of a run the same wherever the run is shown; what it changes may
    // change these lists.
    const QList<ZRenderSet*> renderSets = GetRenderSets();
    for (ZRenderSet* renderSet : renderSets) {
        const QList<ZTwoDimensionDataRender*> renderers = renderSet->GetRenderers();
        for (ZTwoDimensionDataRender* renderer : renderers) {
            const ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
            // Only renderers that are drawn pass on a lock. After a run is hidden, that leaves the
            // ones that still show it.
            if (!properties.mShowRenderer || !renderer->UsesDataToken(token, CompareModeFor(token)))
                continue;
            if (measurement)
                FeedLegend([&](VNDataLegend& legend) {
                    legend.SetDataSetLocked(measurement, token, key, properties.mLockRenderer);
                });
            if (owner)
                owner->RendererLockChanged(this, token, properties.mLockRenderer);
        }
    }
    // With an owner and no suppression the change is reported at once. Within a batch the token is
    // queued, once even if the run is hidden and shown again. Suppression outside a batch, as in
    // OnDataSetsActivated, drops the notice.
    if (owner && !mSuppressRendererNotifications)
        owner->DataSetShownChanged(token, shown);
    else if (mInRendererBatch && !mBatchVisibilityChanges.contains(token))
        mBatchVisibilityChanges.append(token);
}

// Batches do not nest: the state is a single flag, so the first call with false ends the batch and
// reports what was collected.
void VNPlotArea::SetRendererBatch(ZRenderSet*, bool on)
{
    mInRendererBatch = on;
    SetSuppressRendererNotifications(on);
    if (on)
        return;
    // Emptied before the owner is called, so tokens queued by anything the owner sets off go into
    // a fresh list. Without an owner the collected tokens are dropped here.
    const QList<ZDataToken> changed = std::exchange(mBatchVisibilityChanges, {});
    IPlotAreaOwner* owner = GetOwner();
    if (!owner)
        return;
    const QList<ZRenderSet*> renderSets = GetRenderSets();
    for (const ZDataToken& token : changed) {
        // Worked out from the renderers as they are now, not from the changes themselves. A run
        // hidden and then shown within the batch is reported once, as shown; so is a run hidden in
        // one render set but still drawn in another.
        bool shown = false;
        for (ZRenderSet* renderSet : renderSets) {
            const QList<ZTwoDimensionDataRender*> renderers = renderSet->GetRenderers();
            shown = shown || std::any_of(renderers.begin(), renderers.end(), [&token](auto* renderer) {
                return renderer->GetBasicProperties().mShowRenderer
                    && renderer->UsesDataToken(token, CompareModeFor(token));
            });
        }
        owner->DataSetShownChanged(token, shown);
    }
}

void VNPlotArea::OnRendererLockChanged(
    ZRenderSet* renderSet, const ZDataToken& renderer, const ZDataToken& token, bool locked)
{
    // The legend entry goes by token while the owner is given the renderer's own token. Lock
    // changes are not held back by mSuppressRendererNotifications.
    ZData::IDataMeasurement* measurement = mLegend && renderSet ? LegendMeasurement(token) : nullptr;
    if (measurement)
        FeedLegend([&](VNDataLegend& legend) {
            legend.SetDataSetLocked(measurement, token, renderSet->GetRenderSetNumber(), locked);
        });
    if (IPlotAreaOwner* owner = GetOwner())
        owner->RendererLockChanged(this, renderer, locked);
}

void VNPlotArea::OnRendererActiveChanged(ZRenderSet* renderSet, const ZDataToken& renderer, bool active)
{
    // While a legend choice is being applied the legend already holds the selection, so marking
    // its cells again from here would interfere with it. The owner is still told below, unless
    // notices are suppressed.
    if (renderSet && !mApplyingLegendChoice && !mSuppressRendererNotifications && LegendMeasurement(renderer))
        FeedLegend([&](VNDataLegend& legend) {
            legend.SelectDataSetCells(renderer, renderSet->GetRenderSetNumber(), active);
        });
    IPlotAreaOwner* owner = GetOwner();
    if (owner && !mSuppressRendererNotifications)
        owner->ActiveRendererChanged(this, renderer, active);
}

void VNPlotArea::OnRendererSourceTypeChanging(ZRenderSet* renderSet, const ZDataToken&, int,
    const ZDataToken& tokenBefore, int, const ZDataToken& tokenAfter)
{
    if (renderSet) {
        const int key = renderSet->GetRenderSetNumber();
        // Old source out and new one in, both under the same key and in one feed. The owner
        // likewise gets a single replacement notice, not a removal and an addition.
        FeedLegend([&](VNDataLegend& legend) {
            legend.RemoveDataSource(LegendMeasurement(tokenBefore), tokenBefore, key);
            legend.AddDataSource(LegendMeasurement(tokenAfter), tokenAfter, key);
        });
    }
    if (IPlotAreaOwner* owner = GetOwner())
        owner->RendererTokenReplaced(this, renderSet, tokenBefore, tokenAfter);
}

void VNPlotArea::RendererRemoved(ZRenderSet* renderSet, ZTwoDimensionDataRender* renderer, bool)
{
    // Let go before the owner hears of the removal, so that the pane no longer offers this
    // renderer as its marker by then.
    ForgetHoverMarker(renderer);
    if (renderSet && renderer) {
        const ZDataToken token = renderer->GetDataToken();
        FeedLegend([&](VNDataLegend& legend) {
            legend.RemoveDataSet(LegendMeasurement(token), token, renderSet->GetRenderSetNumber());
        });
    }
    if (IPlotAreaOwner* owner = GetOwner())
        owner->RendererTakenOut(this, renderSet, renderer);
}

// Applies a legend selection in two passes: first active renderers that do not fit every item are
// made inactive, then each item's renderers are activated. The first test keeps the pane from
// re-entering while it does this.
void VNPlotArea::OnDataSetsActivated(const QVector<VNDataLegend::VNDataSetActivationItem>& items)
{
    if (mSuppressRendererNotifications || mApplyingLegendChoice)
        return;
    mApplyingLegendChoice = true;
    // The render sets' own notices of the runs made inactive stay with the pane.
    mSuppressRendererNotifications = true;
    ZDataToken lastDeactivated;
    bool deactivated = false;
    const QList<ZRenderSet*> renderSets = GetRenderSets();
    for (ZRenderSet* renderSet : renderSets) {
        const QList<ZTwoDimensionDataRender*> renderers = renderSet->GetRenderers();
        for (ZTwoDimensionDataRender* renderer : renderers) {
            if (!renderer->mActive)
                continue;
            // Without the isEmpty test, all_of would be true for an empty selection and everything
            // would stay active. With runs 1 and 2 of one source selected, a renderer of run 1
            // fails on the second item, is made inactive and is activated again below; with run 1
            // alone it simply stays active.
            const bool usesAll
                = !items.isEmpty() && std::all_of(items.begin(), items.end(), [renderer](const auto& item) {
                      return renderer->UsesDataToken(item.token, CompareModeFor(item.token));
                  });
            if (usesAll)
                continue;
            renderer->mActive = false;
            renderer->ActiveChanged();
            lastDeactivated = renderer->GetDataToken();
            deactivated = true;
        }
    }
    // Lifted before the activations so that their notices reach the owner. mApplyingLegendChoice
    // stays set and keeps them from the legend.
    mSuppressRendererNotifications = false;
    for (const VNDataLegend::VNDataSetActivationItem& item : items) {
        // Fetched anew for each item, because the previous activation may have changed the list.
        // An item whose key fits no render set is skipped.
        const QList<ZRenderSet*>& current = GetRenderSets();
        const auto found = std::find_if(current.begin(), current.end(),
            [&item](const ZRenderSet* renderSet) { return renderSet->GetRenderSetNumber() == item.key; });
        if (found != current.end())
            (*found)->ActivateRenderersForToken(item.token);
    }
    mApplyingLegendChoice = false;
    IPlotAreaOwner* owner = GetOwner();
    // An empty selection activates nothing, so the owner would hear nothing. One notice with the
    // last run made inactive stands for all of them.
    if (items.isEmpty() && deactivated && owner)
        owner->ActiveRendererChanged(this, lastDeactivated, false);
    update();
}

void VNPlotArea::DataSetRemoved(ZRenderSet*, const ZDataToken&, bool)
{
    // The cast gives null for any other kind of owner, and for none, and the notice then ends
    // here.
    if (auto* graph = dynamic_cast<VNLineGraph*>(GetOwner()))
        graph->FollowData(VNLineGraph::FollowEvent::RunsChanged);
}

void VNPlotArea::DataSetUndeleted(ZRenderSet*, const ZDataToken&)
{
    if (auto* graph = dynamic_cast<VNLineGraph*>(GetOwner()))
        graph->FollowData(VNLineGraph::FollowEvent::RunsChanged);
}

void VNPlotArea::OnRendererDataChanged(ZRenderSet*, const ZDataToken&, int kind)
{
    // Only a change of rows makes the graph follow; other kinds are dropped.
    if (kind != ITwoDimensionDataRendererOwner::DataChangeRows)
        return;
    if (auto* graph = dynamic_cast<VNLineGraph*>(GetOwner()))
        graph->FollowData(VNLineGraph::FollowEvent::RowsChanged);
}
