/*
 * Keeps the render set's lists in step with what happens to its renderers, and spreads appearance
 * changes over the runs of a measurement. A notice first updates the shown, parked and detached
 * lists where it concerns them, and then goes to the plot area with the render set as sender and
 * mostly the renderer's token in place of the renderer. Appearance changes arrive by the EUID of a
 * source: they are stored in its record and in the plot area's properties, and most of them then
 * in each renderer of that source. Without a plot area the bookkeeping still works and the
 * forwarding is skipped.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <algorithm>
#include <cmath>

// What the render set hears of its renderers and passes on to its plot area, and the appearance
// records it keeps for them.

void ZRenderSet::OnRendererCreated(ZTwoDimensionDataRender* renderer)
{
    if (!mActive || !renderer)
        return;
    // Adopted before the plot area is told, so that a plot area asking back meets a set that has
    // already taken the renderer in.
    Adopt(renderer);
    if (mPlotArea)
        mPlotArea->RendererChanged(this, renderer);
}

void ZRenderSet::OnRendererRemoved(ZTwoDimensionDataRender* renderer, ZDataToken)
{
    if (!renderer)
        return;
    // Two cases share this notice. With the render set still the owner, the pointer is wiped from
    // all three lists, and that happens even when the set is not active. With another owner, the
    // renderer is only moved from the shown or parked list to the detached one.
    if (renderer->GetOwner() == this) {
        // Whoever deletes it, no list may keep a destroyed renderer.
        mRenderers.removeAll(renderer);
        mParkedRenderers.removeAll(renderer);
        mDetachedRenderers.removeAll(renderer);
        return;
    }
    if (!mActive)
        return;
    // The second list is searched only if the first did not hold the renderer. One found in
    // neither is left alone, so a repeated notice does not add it to the detached list twice.
    if (!mRenderers.removeOne(renderer) && !mParkedRenderers.removeOne(renderer))
        return;
    Forget(renderer);
    LeaveAggregator(renderer);
    mDetachedRenderers.append(renderer);
}

void ZRenderSet::OnRendererDataSetDeleted(ZTwoDimensionDataRender* renderer)
{
    if (!mActive || !renderer)
        return;
    // Works in two stages. The first deletion moves a shown renderer to the parked list, from
    // where it can come back; another deletion while it is parked makes it forget its place in the
    // set and moves it on to the detached list.
    if (mRenderers.removeOne(renderer)) {
        mParkedRenderers.append(renderer);
    } else if (mParkedRenderers.removeOne(renderer)) {
        Forget(renderer);
        LeaveAggregator(renderer);
        // Still deleted with the render set, as a released renderer is.
        mDetachedRenderers.append(renderer);
    }
    if (!mPlotArea)
        return;
    // A shown run going away under "latest only" hands the view to the newest run left.
    if (renderer->GetSavedShowRenderer() && mPlotArea->GetBehaviorWhenNewDataSetAdded() == 1)
        ShowLatestDataSet(renderer->GetDataToken());
    // Told last, when the lists are settled and the view has already moved to another run where
    // that applies.
    mPlotArea->RendererRemoved(this, renderer, true);
}

void ZRenderSet::OnRendererDataSetRestored(ZTwoDimensionDataRender* renderer)
{
    // Only shown or parked renderers can come back. One that has gone on to the detached list is
    // ignored here.
    if (!renderer || (!mParkedRenderers.contains(renderer) && !mRenderers.contains(renderer)))
        return;
    // A shown run coming back under "latest only" is shown alone.
    if (mPlotArea && renderer->GetSavedShowRenderer() && mPlotArea->GetBehaviorWhenNewDataSetAdded() == 1) {
        // The token is widened from the one run to its whole measurement, so that the call below
        // hides all its runs. This is done before Adopt, while a parked renderer is not yet back
        // among the shown ones.
        ZDataToken wide;
        renderer->GetDataToken().MakeMeasurementWide(wide);
        SetTokenRenderersVisible(wide, false, false);
    }
    Adopt(renderer);
}

namespace {
// A notice may come without a renderer; the null token then stands in for it, so the forwarding
// methods need no check of their own.
ZDataToken TokenOf(const ZTwoDimensionDataRender* renderer)
{
    return renderer ? renderer->GetDataToken() : ZDataToken::Null();
}
} // namespace

void ZRenderSet::OnRendererDataChanged(ZTwoDimensionDataRender* renderer, int kind)
{
    if (mPlotArea)
        mPlotArea->OnRendererDataChanged(this, TokenOf(renderer), kind);
}

void ZRenderSet::OnRendererSelected(
    ZTwoDimensionDataRender* renderer, bool selected, bool picked, bool extend)
{
    if (mPlotArea)
        mPlotArea->OnRendererSelected(this, TokenOf(renderer), selected, picked, extend);
}

void ZRenderSet::OnRendererActiveChanged(ZTwoDimensionDataRender* renderer, bool active)
{
    if (!mPlotArea)
        return;
    mPlotArea->OnRendererActiveChanged(this, TokenOf(renderer), active);
    // The graph's tools work against the axis of the renderer made active last.
    ZLinearAxis* axis = mDependentAxis.data();
    // The selection is set first, so that a plot area which is also an axis customer hears of the
    // divisions with the new axis already selected. A plot area that is no customer is passed
    // over. The axis can be null in both calls.
    mPlotArea->SetSelectedDependentAxis(axis);
    if (auto* customer = dynamic_cast<ZLinearAxisCustomer*>(mPlotArea.get()))
        customer->AxisDivisionsChanged(axis);
}

void ZRenderSet::OnRendererVisibilityChanged(ZTwoDimensionDataRender* renderer, ZDataToken token, bool shown)
{
    if (mPlotArea)
        mPlotArea->OnRendererVisibilityChanged(this, TokenOf(renderer), token, shown);
    // Outside the plot area check, since the labels depend on the renderers alone; it comes after
    // the plot area has had its turn.
    RelabelStatistics();
}

void ZRenderSet::RelabelStatistics()
{
    // A statistic names its run while other runs are shown too: the labels follow what is shown.
    for (ZTwoDimensionDataRender* renderer : qAsConst(mRenderers)) {
        // The hook is called although the flag itself has not changed: it is used here to have the
        // statistics' labels made again.
        ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        if (properties.mShowSelectedStatistics)
            properties.ShowSelectedStatisticsChanged();
    }
}

void ZRenderSet::OnRendererSourceTypeChanging(ZTwoDimensionDataRender* renderer, int typeBefore,
    ZDataToken tokenBefore, int typeAfter, ZDataToken tokenAfter)
{
    if (mPlotArea) {
        mPlotArea->OnRendererSourceTypeChanging(
            this, TokenOf(renderer), typeBefore, tokenBefore, typeAfter, tokenAfter);
    }
}

void ZRenderSet::OnRendererDataSetRenamed(ZTwoDimensionDataRender* renderer, ZDataToken token)
{
    if (mPlotArea)
        mPlotArea->OnRendererDataSetRenamed(this, TokenOf(renderer), token);
    RelabelStatistics();
}

void ZRenderSet::OnRendererLockChanged(ZTwoDimensionDataRender* renderer, ZDataToken token, bool locked)
{
    if (mPlotArea)
        mPlotArea->OnRendererLockChanged(this, TokenOf(renderer), token, locked);
}

void ZRenderSet::OnStatisticsSelectionChanged(
    bool minimum, bool maximum, bool mean, bool standardDeviation, bool count, bool tabular)
{
    if (mPlotArea) {
        mPlotArea->OnStatisticsSelectionChanged(
            this, minimum, maximum, mean, standardDeviation, count, tabular);
    }
}

void ZRenderSet::OnRendererStatisticsItemsChanged(ZTwoDimensionDataRender* renderer, bool first, bool second)
{
    if (mPlotArea)
        mPlotArea->OnRendererStatisticsItemsChanged(this, TokenOf(renderer), first, second);
}

void ZRenderSet::CurveFitItemActivated(ZCurveFitDisplayItem* item, bool active)
{
    if (mPlotArea)
        mPlotArea->CurveFitItemActivated(this, item, active);
}

void ZRenderSet::CurveFitItemCreated(ZCurveFitDisplayItem* item, bool restoring)
{
    if (mPlotArea)
        mPlotArea->CurveFitItemCreated(this, item, restoring);
}

void ZRenderSet::CurveFitItemEnabledChanged(ZCurveFitDisplayItem* item, bool enabled)
{
    if (mPlotArea)
        mPlotArea->CurveFitItemEnabledChanged(this, item, enabled);
}

void ZRenderSet::CurveFitItemGoingAway(ZCurveFitDisplayItem* item)
{
    if (mPlotArea)
        mPlotArea->CurveFitItemGoingAway(this, item);
}

int ZRenderSet::GetShownRendererCount() const
{
    // Parked renderers are not counted, nor are those in the shown list whose own flag hides them.
    int count = 0;
    for (const ZTwoDimensionDataRender* renderer : mRenderers) {
        if (renderer->GetBasicProperties().mShowRenderer)
            ++count;
    }
    return count;
}

bool ZRenderSet::IsShowingCurveFits() const
{
    const ZDataRenderBasicProperties* plotArea = mPlotArea ? mPlotArea->GetBasicProperties() : nullptr;
    return plotArea && plotArea->GetShowCurveFits();
}

bool ZRenderSet::HoldsRenderer(ZTwoDimensionDataRender* renderer) const
{
    // A parked renderer gives false here, although the render set still keeps it.
    return mRenderers.contains(renderer);
}

ZDataRenderBasicProperties* ZRenderSet::GetSharedAppearance(const QUuid& euid) const
{
    // The source's own record comes first and the plot area's defaults second. The result is null
    // when there is neither, so callers have to check it.
    if (ZDataRenderBasicProperties* properties = GetRendererAppearance(euid))
        return properties;
    return mPlotArea ? mPlotArea->GetBasicProperties() : nullptr;
}

void ZRenderSet::GetActiveRenderers(QList<ZTwoDimensionDataRender*>& out) const
{
    // Appends to the caller's list without clearing it, so results of several render sets can be
    // gathered in one list.
    for (ZTwoDimensionDataRender* renderer : mRenderers) {
        if (renderer->GetBasicProperties().mActive)
            out.append(renderer);
    }
}

template <typename Value>
void ZRenderSet::StoreAppearance(const QUuid& euid, Value ZDataRenderBasicProperties::*member, Value value,
    void (ZDataRenderBasicProperties::*hook)())
{
    // The one path for appearance values that are plain members. Each record is compared on its
    // own: if a source's record already has size 5 and the plot area has 7, storing 5 runs the
    // hook of the plot area only. The value is written before the hook runs, so a hook that leads
    // back here finds nothing left to change. The renderers are gone through in any case, as one
    // of them may differ from its record.
    const std::array<ZDataRenderBasicProperties*, 2> records = AppearanceRecords(euid);
    if (!records[0])
        return;
    for (ZDataRenderBasicProperties* record : records) {
        if (record && !(record->*member == value)) {
            record->*member = value;
            (record->*hook)();
        }
    }
    ShareWithRenderers(euid, member, value, hook);
}

template <typename Value>
void ZRenderSet::ShareWithRenderers(const QUuid& euid, Value ZDataRenderBasicProperties::*member, Value value,
    void (ZDataRenderBasicProperties::*hook)())
{
    // Every run of the measurement shows its record's look, parked ones too for when they come back.
    // A renderer's hook may tell the render set again; it then finds the value stored and stops.
    for (const QList<ZTwoDimensionDataRender*>* list : { &mRenderers, &mParkedRenderers }) {
        // A copy of the list, cheap because Qt shares the contents: a hook may add or remove
        // renderers without upsetting the loop.
        const QList<ZTwoDimensionDataRender*> renderers = *list;
        for (ZTwoDimensionDataRender* renderer : renderers) {
            ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
            if (renderer->GetDataToken().GetEUID() == euid && !(properties.*member == value)) {
                properties.*member = value;
                (properties.*hook)();
            }
        }
    }
}

std::array<ZDataRenderBasicProperties*, 2> ZRenderSet::AppearanceRecords(const QUuid& euid) const
{
    // The plot area's own properties follow the newest run too: they are the defaults of new renderers.
    // Without a record of the source, nothing is stored.
    ZDataRenderBasicProperties* record = GetRendererAppearance(euid);
    // The plot area's entry is filled only if there is a record. A null first entry therefore
    // means that both are null, which is why callers can test the first alone.
    ZDataRenderBasicProperties* plotArea = record && mPlotArea ? mPlotArea->GetBasicProperties() : nullptr;
    return { record, plotArea };
}

void ZRenderSet::OnShowDataSymbolChanged(const QUuid& euid, bool show)
{
    StoreAppearance(euid, &ZDataRenderBasicProperties::mShowDataSymbol, show,
        &ZDataRenderBasicProperties::ShowDataSymbolChanged);
}

void ZRenderSet::OnDataSymbolSizeChanged(const QUuid& euid, int size)
{
    // The template takes its value type from the member and from the argument, and the two must
    // agree exactly. The cast sees to that, here and in the other methods that are given an int.
    StoreAppearance(euid, &ZDataRenderBasicProperties::mDataSymbolSize, int32_t(size),
        &ZDataRenderBasicProperties::DataSymbolSizeChanged);
}

void ZRenderSet::OnShowDataPointsChanged(const QUuid& euid, bool show)
{
    StoreAppearance(euid, &ZDataRenderBasicProperties::mShowDataPoints, show,
        &ZDataRenderBasicProperties::ShowDataPointsChanged);
}

void ZRenderSet::OnDataPointSizeChanged(const QUuid& euid, int size)
{
    StoreAppearance(euid, &ZDataRenderBasicProperties::mDataPointSize, int32_t(size),
        &ZDataRenderBasicProperties::DataPointSizeChanged);
}

void ZRenderSet::OnDataSymbolChanged(const QUuid& euid, const ZDataSymbol& symbol)
{
    // The symbol sits inside the record's symbol renderer and not in a plain member, so
    // StoreAppearance cannot reach it through a member pointer. Null entries are skipped one by
    // one, which also covers a source without a record.
    for (ZDataRenderBasicProperties* record : AppearanceRecords(euid)) {
        const ZDataSymbol* stored = record ? &record->mDataSymbolRenderer.Symbol() : nullptr;
        // The size follows the record's own symbol size: shape and colour alone say whether it changed.
        if (stored && (stored->GetShape() != symbol.GetShape() || stored->GetColor() != symbol.GetColor()))
            record->ApplySymbolToRenderer(symbol);
    }
}

void ZRenderSet::OnDataPointAppearanceChanged(const QUuid& euid, int appearance)
{
    StoreAppearance(euid, &ZDataRenderBasicProperties::mDataPointAppearance, int32_t(appearance),
        &ZDataRenderBasicProperties::DataPointAppearanceChanged);
}

void ZRenderSet::OnShowConnectingLinesChanged(const QUuid& euid, bool show)
{
    StoreAppearance(euid, &ZDataRenderBasicProperties::mShowConnectingLines, show,
        &ZDataRenderBasicProperties::ShowConnectingLinesChanged);
}

void ZRenderSet::OnLineThicknessSettingChanged(const QUuid& euid, int thickness)
{
    StoreAppearance(euid, &ZDataRenderBasicProperties::mLineThicknessSetting, int32_t(thickness),
        &ZDataRenderBasicProperties::LineThicknessSettingChanged);
}

void ZRenderSet::OnConnectingLineStyleChanged(const QUuid& euid, int style)
{
    StoreAppearance(euid, &ZDataRenderBasicProperties::mConnectingLineStyle, int32_t(style),
        &ZDataRenderBasicProperties::ConnectingLineStyleChanged);
}

// Not a number fails every less-than test, so it is asked for separately and ends at the least
// opacity too. Values over the greatest are cut down to it. Records and renderers are given this
// bounded value, not the one passed in.
void ZRenderSet::OnMasterOpacityChanged(const QUuid& euid, double opacity)
{
    // Below the least opacity a run would vanish: the least is stored instead.
    const double stored = opacity < ZDataRenderBasicProperties::MinimumMasterOpacity || std::isnan(opacity)
        ? ZDataRenderBasicProperties::MinimumMasterOpacity
        : std::min(opacity, ZDataRenderBasicProperties::MaximumMasterOpacity);
    const std::array<ZDataRenderBasicProperties*, 2> records = AppearanceRecords(euid);
    if (!records[0])
        return;
    for (ZDataRenderBasicProperties* record : records) {
        if (record && record->mMasterOpacity != opacity) {
            record->mMasterOpacity = stored;
            record->MasterOpacityChanged();
        }
    }
    ShareWithRenderers(euid, &ZDataRenderBasicProperties::mMasterOpacity, stored,
        &ZDataRenderBasicProperties::MasterOpacityChanged);
}

void ZRenderSet::OnApplyMasterOpacityChanged(const QUuid& euid, bool apply)
{
    StoreAppearance(euid, &ZDataRenderBasicProperties::mApplyMasterOpacity, apply,
        &ZDataRenderBasicProperties::ApplyMasterOpacityChanged);
}

void ZRenderSet::OnShowDependentUncertaintyChanged(const QUuid& euid, bool show)
{
    // Both uncertainty flags are reached through a getter and a setter, so they cannot take the
    // member pointer path. The order is the same as there: compare, store, then call the hook.
    for (ZDataRenderBasicProperties* record : AppearanceRecords(euid)) {
        if (record && record->GetShowDependentUncertainty() != show) {
            record->SetShowDependentUncertainty(show);
            record->ShowDependentUncertaintyChanged();
        }
    }
}

void ZRenderSet::OnShowIndependentUncertaintyChanged(const QUuid& euid, bool show)
{
    for (ZDataRenderBasicProperties* record : AppearanceRecords(euid)) {
        if (record && record->GetShowIndependentUncertainty() != show) {
            record->SetShowIndependentUncertainty(show);
            record->ShowIndependentUncertaintyChanged();
        }
    }
}
