#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QList>
#include <QUuid>
#include <QVector>

class QObject;
class ZAdapterToken;
class ZAvailableDataSetListItem;
class ZAxisUsage;
class ZCheckListWithStateType;
class ZGraphSelectionTool;
class ZGraphTool;
class ZLinearAxis;
class ZPlotArea;
class ZRenderSet;
class ZTwoDimensionDataRender;

namespace ZData {
class ZFindNearestPointEventArgs;
}

// The display that holds one or more plot areas (line graph, histogram, spectrum, scope), as its plot
// areas call it. Every call is skipped by a plot area that has no owner. Main thread only.
class IPlotAreaOwner
{
public:
    virtual ~IPlotAreaOwner() = default;

    // First step of the plot area's destructor.
    virtual void PlotAreaDestroyed(ZPlotArea*) { }
    // The three layout requests of a plot area that does not lay itself out.
    virtual void DependentAxisThicknessChanged(ZPlotArea* plotArea) = 0;
    virtual void IndependentAxisThicknessChanged(ZPlotArea* plotArea) = 0;
    virtual void PlotAreaLayoutChanged(ZPlotArea* plotArea) = 0;
    // Distances of the data area from the plot area's edges, equal in every plot area of the display.
    virtual void GetDataAreaInsets(double& left, double& right) = 0;
    virtual void PlotAreaFocusChanged(ZPlotArea* plotArea, bool hasFocus) = 0;
    virtual void RenderSetInputLoaded(ZPlotArea* plotArea, const ZDataToken& token) = 0;
    virtual void AxisMoved(ZPlotArea*, const ZAxisUsage& /*from*/, const ZAxisUsage& /*to*/) { }
    virtual void AxisRemoved(ZPlotArea*, const ZAxisUsage&) { }
    virtual void AxisAdded(ZPlotArea*, const ZAxisUsage&) { }
    virtual void DataRangesCollected(bool scaled) = 0;

    // The curve-fit menu: menu entries against curve-fit types.
    virtual int CurveFitMenuIndexToType(int menuIndex) = 0;
    virtual int CurveFitTypeToMenuIndex(int curveFitType) = 0;
    virtual int ConvertOldCurveFitMenuIndex(int menuIndex) = 0;
    virtual void InitCurveFitMenu(ZCheckListWithStateType& menu) = 0;
    virtual void GetSelectedCurveFitTypes(const ZCheckListWithStateType& menu, QVector<int>& types) = 0;

    // The display's mouse mode; 0 while no tool, move or drag gesture holds the pointer.
    virtual int GetMouseMode() const = 0;
    virtual bool IsHoverHighlightEnabled() const = 0;
    // While set, the product panes start no hover searches.
    virtual bool IsHoverBlocked() const { return false; }
    // While set, unlocking a run leaves its renderer shown.
    virtual bool GetModeFlag() const { return false; }
    // While set, a pane's first show keeps the legend as chosen instead of taking the setting.
    virtual bool GetLegendSettingFlag() const { return false; }
    virtual bool AcceptsIndependentAxisDrop() const { return true; }

    virtual void RelayTokenRequest(ZPlotArea*, int /*code*/, const ZDataToken&) { }
    virtual double RenderSetTokenRequest(ZPlotArea* plotArea, ZRenderSet* renderSet, const ZDataToken& token)
        = 0;
    virtual void RenderSetOwnerRequest(ZPlotArea* plotArea, ZRenderSet* renderSet, int request) = 0;
    virtual double RendererRequest(ZPlotArea* plotArea, ZTwoDimensionDataRender* renderer, int request) = 0;
    virtual double RenderSetQuery(const ZDataToken& token) = 0;

    virtual void IndependentMeasurementChanged(ZPlotArea* plotArea, const ZDataToken& token) = 0;
    virtual void IndependentUnitChanged(ZPlotArea* plotArea, int unit) = 0;
    virtual void ApplyIndependentAdapter(const ZAdapterToken& adapter) = 0;
    virtual void SetStatistics(const ZCheckListWithStateType& statistics) = 0;
    // Whether a range wholly on one side of zero is widened to reach it.
    virtual bool AutoScaleIncludesZero(bool dependent, bool independent) = 0;
    // Whether the axes follow new data only by widening ("larger only"): then they never narrow.
    virtual bool FollowingOnlyWidens() const { return false; }
    // Graph tools offered at a data point (0 text annotation, 2 coordinates, 3 slope) and made there
    // (1 text annotation, 2 coordinates, 3 slope).
    virtual void GetAllowedToolKinds(QVector<int>&) const { }
    virtual void CreateTool(int /*kind*/, const ZData::ZFindNearestPointEventArgs& /*request*/) { }
    // The display's auto-scale-from-zero option, which its panes show as theirs.
    virtual bool GetAutoScaleFromZero() const { return false; }
    virtual void SetAutoScaleFromZero(bool) { }
    // True for displays that show the independent axis over 0 to 2.5 always.
    virtual bool UsesFixedIndependentRange() const = 0;

    virtual void AddPlotArea() = 0;
    virtual void RemovePlotArea(ZPlotArea* plotArea) = 0;
    virtual double GetTimeAxisOffset() const = 0;
    virtual bool UsesSharedTimeBase() const = 0;
    // The selection set that new render-set bundles are bound to.
    virtual void GetSelectionSetId(QUuid& id) = 0;
    virtual void RenderSetRemoved(ZPlotArea* plotArea) = 0;
    virtual void RenderSetAdded(ZPlotArea* plotArea) = 0;
    // The point a hover search of the plot area settled on.
    virtual void NearestPointFound(
        ZPlotArea* plotArea, const ZData::ZFindNearestPointEventArgs& point, int distance)
        = 0;

    // The display's identity, kept in its saved form.
    virtual QUuid GetGraphIdentifier() const { return QUuid(); }
    // Range options the plot areas offer only for some kinds of plotted data.
    virtual bool AllowsFirstRangeOption() const { return false; }
    virtual bool AllowsSecondRangeOption() const { return false; }
    // Whether the plot area is the display's current one among several.
    virtual bool IsPlotAreaActive(const ZPlotArea*) const { return false; }
    virtual void PlotAreaActivated(ZPlotArea*) { }
    // The data a plot area shows changed; the token names the data.
    virtual void PlotAreaDataChanged(ZPlotArea*, const ZDataToken&) { }
    virtual bool IsSimplifiedMode() const { return false; }
    virtual bool HasSeveralPlotAreas() const { return false; }
    virtual void DataTokenNotification(const ZDataToken&) { }
    // Locks (or unlocks) every renderer of every plot area that shows the token.
    virtual void SetRenderersLocked(const ZDataToken&, bool) { }
    virtual void NotifyEmbeddingListener() { }
    // Lists a tool that a plot area made and subscribes the display to its events.
    virtual void AdoptGraphTool(ZGraphTool*) { }
    // The display's selection tools on an axis: active ones, active ones with a selection, the first
    // active one with a selection, the first enabled one.
    virtual QList<ZGraphSelectionTool*> SelectionToolsFor(ZLinearAxis*) const { return {}; }
    virtual QList<ZGraphSelectionTool*> SelectionToolsWithSelectionFor(ZLinearAxis*) const { return {}; }
    virtual ZGraphSelectionTool* FirstSelectionToolWithSelectionFor(ZLinearAxis*) const { return nullptr; }
    virtual ZGraphSelectionTool* FirstEnabledSelectionToolFor(ZLinearAxis*) const { return nullptr; }
    virtual bool AddsNewDataSets() const { return false; }
    // The display scales every plot area, then the shared horizontal axis once.
    virtual void RequestAutoScale() { }
    // Seconds since the epoch at the display's creation; 0 for displays without it.
    virtual qint64 GetCreationTime() const { return 0; }
    virtual bool WantsDataAreaFrame() const { return false; }
    virtual QList<int> DefaultAxisRoles() const { return { 2, 0, 3 }; }
    // A run of the token was shown or hidden on a plot area.
    virtual void DataSetShownChanged(const ZDataToken&, bool) { }
    // What a product plot area's render sets report, passed on with the plot area in front: a run made
    // active or inactive, a run's lock, inputs added and removed, a renderer that changes its token and
    // a renderer taken out.
    virtual void ActiveRendererChanged(ZPlotArea*, const ZDataToken& /*token*/, bool /*active*/) { }
    virtual void RendererLockChanged(ZPlotArea*, const ZDataToken& /*token*/, bool /*locked*/) { }
    virtual void RenderSetInputAdded(ZPlotArea*, ZRenderSet*, const ZDataToken&) { }
    virtual void RenderSetInputRemoved(ZPlotArea*, ZRenderSet*, const ZDataToken&) { }
    virtual void RendererTokenReplaced(
        ZPlotArea*, ZRenderSet*, const ZDataToken& /*before*/, const ZDataToken& /*after*/)
    {
    }
    virtual void RendererTakenOut(ZPlotArea*, ZRenderSet*, ZTwoDimensionDataRender*) { }
    // The render set's renderers changed; kind says how.
    virtual void RenderSetChanged(ZRenderSet*, int, const ZDataToken&) { }
    // The grid lines of every other plot area follow a change of this one.
    virtual void RefreshOtherGrids(ZPlotArea*) { }
    // Passed on to the display's graph tools.
    virtual void ToolOwnerNotification(ZPlotArea*, int /*kind*/, const ZDataToken&) { }
    virtual void ForwardToToolOwner(int) { }
    // Something a plot area shows changed; the reason tells the display what to bring up to date.
    virtual void PlotAreaStateChanged(ZPlotArea*, int /*reason*/) { }
    // A data token's state changed (its source came or went).
    virtual void TokenStateChanged(const ZDataToken&) { }
    virtual void PlottedDataChanged() { }
    // A new renderer is locked when a shown renderer of the same data already is.
    virtual void InheritRendererLock(ZTwoDimensionDataRender*) { }
    virtual void ToolStateChanged() { }
    // An object that follows a plot area (a curve fit) came or went.
    virtual void NotifyObserverAdded(QObject*, bool) { }
    virtual void NotifyObserverRemoved(QObject*, bool) { }
    virtual void RendererStateChanged(ZPlotArea*, ZTwoDimensionDataRender*) { }

    // The display's statistics choice: a fresh list as a new display starts with it, a copy of the
    // current one, and the six checks (minimum, maximum, mean, deviation, count, tabular) made the
    // display's choice.
    virtual void BuildStatisticsList(ZCheckListWithStateType&) const { }
    virtual void StatisticsListCopy(ZCheckListWithStateType&) const { }
    virtual void ApplyStatisticsChecks(bool, bool, bool, bool, bool, bool) { }
    virtual void SetAreaUnderCurveFlag(bool) { }
    // The runs and trials chosen in the display's lists; false when a list is empty.
    virtual bool CheckedAvailableDataSets(QList<ZAvailableDataSetListItem>&) const { return false; }
    virtual bool CheckedTrials(QList<ZAvailableDataSetListItem>&) const { return false; }
    // An analysis setting of the plot area changed: 0 curve fits, 1 statistics, 2 area under curve.
    virtual void AnalysisSettingChanged(int, bool) { }
    // The plot area's curve fits for the token changed.
    virtual void PlotAreaCurveFitsChanged(ZPlotArea*, const ZDataToken&, const ZCheckListWithStateType&) { }
};
