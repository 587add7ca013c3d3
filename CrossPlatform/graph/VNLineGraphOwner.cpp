/*
 * Handles what plot areas, render sets and tools report to the graph, and creates and looks up
 * tools and renderers for them. Reports about data lead to UpdatePlottedDataKind, which classifies
 * the Y tokens of the plot areas in mPlottedDataKind, and a changed kind refreshes the properties.
 * Lookups by token walk from plot areas through render sets to renderers, while lookups by axis
 * filter the tool list. The active plot area, held as mActiveIndex, decides where the tool
 * commands create their tools.
 */
#include "CrossPlatform/graph/VNLineGraph.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddingListener.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

namespace {

// Whether a renderer draws the data a token names: a measurement-wide token names every run.
bool RendererShowsToken(const ZTwoDimensionDataRender* renderer, const ZDataToken& token)
{
    // The data source type is not compared. A token for run 2 matches only renderers of run 2,
    // while a measurement-wide token with the same EUID matches those of runs 1, 2 and 3.
    const ZDataToken shown = renderer->GetDataToken();
    if (shown.GetEUID() != token.GetEUID())
        return false;
    return token.IsMeasurementWide() || shown.GetDataSetID() == token.GetDataSetID();
}

// Keeps the selection tools that list the axis among their selecting axes and pass the test, in
// the order of the tool list. Being in the following list alone is not enough. With firstOnly the
// search ends at the first match, so the result holds at most one tool.
template <typename Wanted>
QList<ZGraphSelectionTool*> SelectionToolsMatching(
    const QList<ZGraphTool*>& tools, ZLinearAxis* axis, Wanted wanted, bool firstOnly)
{
    QList<ZGraphSelectionTool*> found;
    for (ZGraphTool* tool : tools) {
        auto* selection = qobject_cast<ZGraphSelectionTool*>(tool);
        if (!selection)
            continue;
        QList<ZLinearAxis*> selecting;
        QList<ZLinearAxis*> following;
        selection->GetAxisLists(selecting, following);
        if (!selecting.contains(axis) || !wanted(*selection))
            continue;
        found << selection;
        if (firstOnly)
            break;
    }
    return found;
}

} // namespace

// IsPlotAreaActive answers false for a lone plot area, so focus on it goes through
// SetActivePlotArea each time. Lost focus, an area already active or one of another graph only
// refreshes the property states.
void VNLineGraph::PlotAreaFocusChanged(ZPlotArea* plotArea, bool hasFocus)
{
    if (hasFocus && !IsPlotAreaActive(plotArea) && IndexOfPlotArea(plotArea) >= 0) {
        SetActivePlotArea(plotArea);
        UpdatePropertyStates(7);
    } else {
        UpdatePropertyStates(8);
    }
}

void VNLineGraph::PlotAreaActivated(ZPlotArea* plotArea)
{
    SetActivePlotArea(plotArea);
    UpdatePropertyStates(7);
}

// GetActivePlotArea falls back to the last plot area, so with none active the reports of the last
// one count here.
void VNLineGraph::ActiveRendererChanged(ZPlotArea* plotArea, const ZDataToken&, bool)
{
    if (plotArea && plotArea == GetActivePlotArea())
        UpdatePropertyStates(13);
}

// During a drag, or with a single plot area, no plot area counts as active, whatever mActiveIndex
// holds.
bool VNLineGraph::IsPlotAreaActive(const ZPlotArea* plotArea) const
{
    if (GetDragState() != 0 || mPlotAreas.size() == 1)
        return false;
    const int index = IndexOfPlotArea(plotArea);
    return index >= 0 && index == mActiveIndex;
}

void VNLineGraph::RenderSetInputLoaded(ZPlotArea* plotArea, const ZDataToken& token)
{
    PlotAreaDataChanged(plotArea, token);
}

void VNLineGraph::PlotAreaDataChanged(ZPlotArea* plotArea, const ZDataToken& token)
{
    (void)plotArea;
    UpdatePropertyStates(10);
    const int type = token.GetDataSourceType();
    // The first such data to arrive while the list's state is off turns the state on and checks
    // each named entry. Once the state is on, later arrivals leave the person's checks alone.
    if ((type == 1014 || type == 1016) && !mAvailableDataSets.mState) {
        // Changes are made on a copy, so that SetAvailableDataSets still finds the old list in
        // place and receives the new one whole.
        ZCheckListWithStateType all = mAvailableDataSets;
        for (int entry = 0; entry < all.mNames.size(); ++entry)
            all.mChecks[entry] = true;
        all.mState = true;
        SetAvailableDataSets(all);
    }
    if (mSimplifiedMode)
        emit NotifyDisplayMeasurementChanged();
}

void VNLineGraph::DataTokenNotification(const ZDataToken& token)
{
    UpdatePropertyStates(11);
    (void)token;
}

// Asking for an unknown index adds it to the map, which is why this method is not const.
int VNLineGraph::CurveFitTypeOfIndex(int index)
{
    // An index without an entry is remembered as type 0.
    return mCurveFitIndexMap[index];
}

// Appends to the given types without clearing them; the keys of the checks are menu indexes, not
// fit types.
void VNLineGraph::GetSelectedCurveFitTypes(const ZCheckListWithStateType& menu, QVector<int>& types)
{
    for (auto check = menu.mChecks.cbegin(); check != menu.mChecks.cend(); ++check) {
        if (check.value())
            types << CurveFitTypeOfIndex(check.key());
    }
}

// Replaces the six checks by position, minimum at 0 through tabular at 5, and keeps the present
// state of the list. With only mean true, entry 2 alone is checked.
void VNLineGraph::ApplyStatisticsChecks(
    bool minimum, bool maximum, bool mean, bool deviation, bool count, bool tabular)
{
    ZCheckListWithStateType list;
    BuildStatisticsList(list);
    list.mChecks.clear();
    list.mState = mStatisticsList.mState;
    const bool checks[] = { minimum, maximum, mean, deviation, count, tabular };
    for (int entry = 0; entry < 6; ++entry)
        list.mChecks[entry] = checks[entry];
    SetStatistics(list);
}

void VNLineGraph::SetAreaUnderCurveFlag(bool on)
{
    mAreaUnderCurve = on;
    UpdateProperties(false);
}

// Replaces whatever the caller's vector held.
void VNLineGraph::GetAllowedToolKinds(QVector<int>& kinds) const
{
    kinds = { 0, 3 };
}

void VNLineGraph::CreateTool(int kind, const ZData::ZFindNearestPointEventArgs& request)
{
    CreateToolFromNearestPoint(kind, ActivePlotArea(), request);
}

// The base class returns nothing, so the tool count before and after tells whether a tool was
// made. Only kinds 10 and 11 go on to suspend interaction and switch off the tool mode of the plot
// areas; a creation that adds no tool leaves both untouched.
void VNLineGraph::CreateToolWithUndo(int kind, ZPlotArea* plotArea, const QVariant& argument)
{
    const int before = GetToolCount();
    VNSmartToolOwner::CreateToolWithUndo(kind, plotArea, argument);
    if ((kind != 10 && kind != 11) || GetToolCount() == before)
        return;
    mInteractionSuspended = true;
    for (VNPlotArea* each : mPlotAreas)
        each->SetToolMode(false);
}

// Like the other create commands below, it passes ActivePlotArea, which can be null, and not the
// fallback of GetActivePlotArea.
void VNLineGraph::OnCreateSmartTool()
{
    CreateToolWithUndo(2, ActivePlotArea(), QVariant());
}

void VNLineGraph::OnCreateSlopeTool()
{
    CreateToolWithUndo(3, ActivePlotArea(), QVariant());
}

void VNLineGraph::OnCreateSelection()
{
    CreateToolWithUndo(9, ActivePlotArea(), QVariant());
}

void VNLineGraph::OnCreateAnnotation()
{
    CreateToolWithUndo(1, ActivePlotArea(), QVariant());
}

void VNLineGraph::OnCreateVerticalHandTool()
{
    CreateToolWithUndo(5, ActivePlotArea(), QVariant());
}

// Falls back to the last plot area when none is active, so null comes back only from a graph
// without plot areas.
ZPlotArea* VNLineGraph::GetActivePlotArea() const
{
    if (VNPlotArea* active = ActivePlotArea())
        return active;
    return mPlotAreas.isEmpty() ? nullptr : mPlotAreas.last();
}

void VNLineGraph::NearestPointFound(ZPlotArea*, const ZData::ZFindNearestPointEventArgs&, int)
{
}

// The tool is subscribed before it is added; the list test keeps a tool already there from being
// added twice.
void VNLineGraph::AdoptGraphTool(ZGraphTool* tool)
{
    if (!tool)
        return;
    SubscribeTool(tool);
    if (!GetTools().contains(tool))
        AddTool(tool);
}

// Active tools are enough here; the two lookups that follow also require a selection.
QList<ZGraphSelectionTool*> VNLineGraph::SelectionToolsFor(ZLinearAxis* axis) const
{
    return SelectionToolsMatching(
        GetTools(), axis, [](const ZGraphSelectionTool& tool) { return tool.IsActive(); }, false);
}

QList<ZGraphSelectionTool*> VNLineGraph::SelectionToolsWithSelectionFor(ZLinearAxis* axis) const
{
    return SelectionToolsMatching(
        GetTools(), axis,
        [](const ZGraphSelectionTool& tool) { return tool.IsActive() && tool.HasSelection(); }, false);
}

ZGraphSelectionTool* VNLineGraph::FirstSelectionToolWithSelectionFor(ZLinearAxis* axis) const
{
    const QList<ZGraphSelectionTool*> found = SelectionToolsMatching(
        GetTools(), axis,
        [](const ZGraphSelectionTool& tool) { return tool.IsActive() && tool.HasSelection(); }, true);
    return found.isEmpty() ? nullptr : found.first();
}

// Tests isEnabled instead of IsActive, so a tool that is not active can be found too.
ZGraphSelectionTool* VNLineGraph::FirstEnabledSelectionToolFor(ZLinearAxis* axis) const
{
    const QList<ZGraphSelectionTool*> found = SelectionToolsMatching(
        GetTools(), axis, [](const ZGraphSelectionTool& tool) { return tool.isEnabled(); }, true);
    return found.isEmpty() ? nullptr : found.first();
}

QList<ZTwoDimensionDataRender*> VNLineGraph::RenderersShowingToken(const ZDataToken& token) const
{
    QList<ZTwoDimensionDataRender*> renderers;
    for (VNPlotArea* plotArea : mPlotAreas) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
                if (RendererShowsToken(renderer, token))
                    renderers << renderer;
            }
        }
    }
    return renderers;
}

// Locking also shows a hidden renderer, and unlocking hides a shown one if another remains.
// Renderers already in the wanted state are skipped, so their visibility does not change.
void VNLineGraph::SetRenderersLocked(const ZDataToken& token, bool lock)
{
    for (VNPlotArea* plotArea : mPlotAreas) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            const QList<ZTwoDimensionDataRender*> renderers = renderSet->GetRenderers();
            for (ZTwoDimensionDataRender* renderer : renderers) {
                ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
                if (!RendererShowsToken(renderer, token) || properties.mLockRenderer == lock)
                    continue;
                properties.SetLockRenderer(lock);
                if (lock && !properties.mShowRenderer)
                    properties.SetShowRenderer(true);
                // The only shown renderer of a render set stays shown.
                else if (!lock && renderSet->GetShownRendererCount() >= 2)
                    properties.SetShowRenderer(false);
            }
        }
    }
}

// Makes graph tools follow their data set's visibility. A tool must match in EUID, data set and
// source type; skipped tools and those already in the wanted state are left alone.
void VNLineGraph::DataSetShownChanged(const ZDataToken& token, bool shown)
{
    if (token.GetEUID().isNull())
        return;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository && repository->GetMeasurement(token.GetEUID()))
        UpdatePropertyStates(3);
    const QList<ZGraphTool*> tools = GetTools();
    for (ZGraphTool* tool : tools) {
        const ZDataToken& toolToken = tool->GetDataToken();
        const bool same = toolToken.GetEUID() == token.GetEUID()
            && toolToken.GetDataSetID() == token.GetDataSetID()
            && toolToken.GetDataSourceType() == token.GetDataSourceType();
        if (same && !tool->IsSkipped() && tool->IsShown() != shown)
            tool->SetShown(shown);
    }
}

// Tells each tool, for each input of the render set, whether the renderer of that Y token is
// shown. A null render set skips this but still refreshes kind and properties.
void VNLineGraph::RenderSetChanged(ZRenderSet* renderSet, int, const ZDataToken&)
{
    if (renderSet) {
        QVector<ZTwoDimensionDataRendererInputDefinition> definitions;
        renderSet->GetRendererInputDefinitions(definitions, false);
        const QList<ZGraphTool*> tools = GetTools();
        for (const ZTwoDimensionDataRendererInputDefinition& definition : qAsConst(definitions)) {
            ZTwoDimensionDataRender* renderer = definition.GetOwner();
            // An input without an owner counts as hidden.
            const bool visible = renderer && renderer->GetBasicProperties().mShowRenderer;
            for (ZGraphTool* tool : tools) {
                if (visible)
                    tool->RendererShownForToken(definition.GetYToken());
                else
                    tool->RendererHiddenForToken(definition.GetYToken());
            }
        }
    }
    UpdatePlottedKindAndRefresh();
    UpdateProperties(true);
}

// The given plot area is left out; a null one makes all of them refresh.
void VNLineGraph::RefreshOtherGrids(ZPlotArea* plotArea)
{
    for (VNPlotArea* other : mPlotAreas) {
        if (other != plotArea)
            other->GetDataArea()->RefreshGridlines();
    }
}

// Renderer adapters come before the plot area itself, which is appended last even when it has no
// renderers.
void VNLineGraph::PlotAreaPropertyObjects(VNPlotArea* plotArea, QList<QPair<QObject*, bool>>& objects)
{
    if (!plotArea)
        return;
    bool anyRenderer = false;
    for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
        for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            anyRenderer = true;
            // A product renderer offers its own adapter; the pane's stands in for the others.
            auto* product = dynamic_cast<VNTwoDimensionDataRender*>(renderer);
            // A product renderer without an adapter of its own also falls through to the plot
            // area's.
            QObject* adapter = product ? product->GetPropertyAdapter() : nullptr;
            if (!adapter)
                adapter
                    = plotArea->GetRendererAdapter(renderer->GetUniqueId(), &renderer->GetBasicProperties());
            if (adapter)
                objects.append({ adapter, true });
        }
    }
    // Without renderers the legend's chosen rows would name the sources; the legend is not there yet.
    if (!anyRenderer && plotArea->GetPaneAdapter())
        objects.append({ plotArea->GetPaneAdapter(), true });
    objects.append({ plotArea, true });
}

// The arguments do not matter: any notice leads to the kind being worked out again from the plot
// areas.
void VNLineGraph::ToolOwnerNotification(ZPlotArea* plotArea, int kind, const ZDataToken& token)
{
    (void)plotArea;
    (void)kind;
    (void)token;
    UpdatePlottedKindAndRefresh();
}

// The last notice goes out before the pointer is cleared. Replacing one listener directly by
// another sends the old one nothing.
void VNLineGraph::SetEmbeddingListener(IEmbeddingListener* listener)
{
    // A listener taken away hears a last notice.
    if (!listener && mEmbeddingListener)
        mEmbeddingListener->EmbeddingNotification(0);
    mEmbeddingListener = listener;
}

void VNLineGraph::NotifyEmbeddingListener()
{
    if (mEmbeddingListener)
        mEmbeddingListener->EmbeddingNotification(0);
}

// The one setting goes to the render sets and also to the bundle of each horizontal axis, where a
// plot area has one.
void VNLineGraph::ApplyToAllPlotAreas(const ZAdapterToken& adapter)
{
    // Bundles take an adapter request by its category in the chain.
    const ZAdapterSetting setting(adapter.GetKind(), adapter.GetCategory(), adapter.GetParameter1(),
        adapter.GetParameter2(), adapter.GetParameter3());
    for (VNPlotArea* plotArea : mPlotAreas) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets())
            renderSet->SetIndependentAdapter(setting);
        if (ZLinearAxis* axis = plotArea->GetIndependentAxis())
            axis->ForwardToBundle(setting);
    }
}

// Writes the given value, so true sets the flag and only false clears it.
void VNLineGraph::ClearPlotAreaBehaviorFlags(bool flag)
{
    for (VNPlotArea* plotArea : mPlotAreas)
        plotArea->mPlotAreaFlag = flag;
}

// The first Y token of a known type sets the kind, and a later one may turn it into the mixed kind
// 4, which ends the search. Type 1005 gives 2, and 1015 after it gives 4. Tokens of other types
// are passed over, and 0 remains when none is known.
void VNLineGraph::UpdatePlottedDataKind()
{
    auto isSingleValue = [](int type) { return type == 100 || type == 101; };
    auto isDataParameter = [](int type) { return type >= 1014 && type <= 1017; };
    // This range contains the data parameter types, so the first choice of a kind tests those
    // earlier: 1015 gives 3, not 2.
    auto isMeasurement = [](int type) { return type >= 1000 && type <= 1017; };
    int kind = 0;
    for (VNPlotArea* plotArea : mPlotAreas) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            QVector<ZTwoDimensionDataRendererInputDefinition> definitions;
            renderSet->GetRendererInputDefinitions(definitions, false);
            for (const ZTwoDimensionDataRendererInputDefinition& definition : qAsConst(definitions)) {
                const int type = definition.GetYToken().GetDataSourceType();
                if (kind == 0) {
                    if (isSingleValue(type))
                        kind = 1;
                    else if (isDataParameter(type))
                        kind = 3;
                    else if (isMeasurement(type))
                        kind = 2;
                } else if ((kind == 1 || kind == 2) && isDataParameter(type)) {
                    mPlottedDataKind = 4;
                    return;
                } else if (kind == 3 && (isSingleValue(type) || isMeasurement(type))) {
                    mPlottedDataKind = 4;
                    return;
                }
            }
        }
    }
    mPlottedDataKind = kind;
}

// The old kind is kept for comparison, so properties refresh only when the kind really changed.
void VNLineGraph::UpdatePlottedKindAndRefresh()
{
    const int before = mPlottedDataKind;
    UpdatePlottedDataKind();
    if (mPlottedDataKind != before)
        UpdateProperties(true);
}

// False means the graph was left untouched, either because it has more or fewer than one plot area
// or because an axis already shows a measurement.
bool VNLineGraph::TakeTypedPair(const QString& horizontalId, const QString& verticalId)
{
    // Only a graph that shows nothing yet: one plot area, no measurement on any of its axes.
    if (GetPlotAreas().size() != 1)
        return false;
    QVector<ZDataToken> dependents;
    ZDataToken independent;
    GetPlotAreas().first()->GetDependentTokens(dependents, independent);
    if (!dependents.isEmpty() || !independent.GetEUID().isNull())
        return false;
    // Across first: taken first, the vertical one would bring its own run's index across.
    SetHorizontalAxisMeasurement(horizontalId);
    SetVerticalAxisMeasurement(verticalId);
    // True says that both ids were handed to the axes, not that a measurement was found for them.
    return true;
}
