#pragma once
#include "CrossPlatform/graph/VNGraphDragDropHandler.h"
#include "CrossPlatform/graph/VNMultiPlotAreaDisplay.h"
#include "CrossPlatform/graph/VNMultiRunDisplay.h"
#include "CrossPlatform/graph/ZLineGraphUITextProvider.h"
#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZIntRangeWithStateType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "_OrvikGUILib/CrossPlatform/plot/IGraphBoundsOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"

#include <QGraphicsWidget>
#include <QMap>
#include <QPointer>
#include <QUuid>

#include <array>

class ICanvasListenerService;
class IEmbeddingListener;
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls
class IGraphObserver;
class Z2DCanvasRenderer;
class ZDataRenderBasicProperties;
class ZTwoDimensionDataRender;

// The graph a user puts on a workbook page: plot areas stacked top to bottom that share one data bundle
// and one horizontal measurement, each with its own vertical axes and render sets. It is the page's
// display content, its plot areas' owner, its tools' owner and a drop target for measurements. It
// always holds at least one plot area after construction. Main thread only.
class VNLineGraph : public QGraphicsWidget,
                    public IPlotAreaOwner,
                    public IEmbeddableContent,
                    public ZLineGraphUITextProvider,
                    public VNGraphDragDropHandler,
                    public VNMultiPlotAreaDisplay,
                    public VNMultiRunDisplay,
                    public VNSmartToolOwner,
                    public ZGraphVisualLayerer
{
    Q_OBJECT
    Q_PROPERTY(ZCheckListWithStateType PropAutoScale READ GetAutoScaleOptions WRITE SetPropAutoScale)
    Q_PROPERTY(
        ZListWithStateType AutoScalingBehaviors READ GetAutoScalingBehaviors WRITE SetAutoScalingBehaviors)
    Q_PROPERTY(ZCheckListWithStateType AvailableDataSets READ GetAvailableDataSets WRITE
            SetAvailableDataSetsProperty)
    Q_PROPERTY(
        ZCheckListWithStateType TrialFilterChecklist READ GetTrials WRITE SetTrialFilterChecklistProperty)
    Q_PROPERTY(ZCommand PropCreateSelection READ GetCommand NOTIFY NotifyCreateSelection)
    Q_PROPERTY(ZCheckListWithStateType Statistics READ GetStatisticsList WRITE SetStatisticsProperty)
    Q_PROPERTY(bool PropShowAreaUnderCurve READ GetAreaUnderCurveFlag WRITE SetPropShowAreaUnderCurve)
    Q_PROPERTY(ZCheckListWithStateType CurveFits READ CurveFitList WRITE SetCurveFitsProperty)
    Q_PROPERTY(ZListType PropCreateSmartTool READ GetSmartToolList WRITE SetPropCreateSmartTool)
    Q_PROPERTY(ZCommand PropCreateSlopeTool READ GetCommand NOTIFY NotifyCreateSlopeTool)
    Q_PROPERTY(ZCommand PropCommandCreateAnnotation READ GetCommand NOTIFY NotifyCreateAnnotation)
    Q_PROPERTY(ZIntRangeWithStateType SmoothingSlider READ GetSmoothingSlider WRITE SetSmoothingSlider)
    Q_PROPERTY(
        ZListType PropCreatePredictionTool READ GetPredictionToolList WRITE SetPropCreatePredictionTool)
    Q_PROPERTY(ZListType DataExclusionOperations READ GetExclusionOperations WRITE SetDataExclusionOperation)
    Q_PROPERTY(ZListType DataDeletionOperations READ GetDeletionOperations WRITE SetDataDeletionOperation)
    Q_PROPERTY(ZCommand PropInsertVerticalAxis READ GetCommand NOTIFY NotifyInsertVerticalAxis)
    Q_PROPERTY(ZCommand PropInsertXSynchronizedGraphArea READ GetCommand NOTIFY NotifyInsertPlotArea)
    Q_PROPERTY(ZCommand PropDeleteActiveElement READ GetCommand NOTIFY NotifyDeleteActiveElement)
    Q_PROPERTY(bool PropActivateMoveMode READ IsMoveMode WRITE SetPropActivateMoveMode)
    Q_PROPERTY(bool PropShowMirroredAxes READ GetShowMirroredAxes WRITE SetPropShowMirroredAxes)
    Q_PROPERTY(ZListType PropColorStrategy READ ColorStrategyListValue WRITE SetColorStrategyProperty)

public:
    // The entries of the property panel and tool bar that the state update enables, in this order.
    enum EnabledFlag {
        PropAutoScale,
        PropInsertVerticalAxis,
        PropInsertXSynchronizedGraphArea,
        PropDeleteActiveElement,
        PropActivateMoveMode,
        AvailableDataSets,
        PropCreateSelection,
        Statistics,
        PropShowAreaUnderCurve,
        PropCreateSmartTool,
        PropCreatePredictionTool,
        PropCreateSlopeTool,
        CurveFits,
        SmoothingSlider,
        AutoScalingBehaviors,
        PropShowMirroredAxes,
        ReservedFlag,
        PropCommandCreateAnnotation,
        DataExclusionOperations,
        DataExclusionOption1,
        DataExclusionOption2,
        DataExclusionOption3,
        DataDeletionOperations,
        DataDeletionOption1,
        DataDeletionOption2,
        EnabledFlagCount
    };
    // What the scene's focus item is to the graph.
    enum FocusKindValue {
        FocusNone,
        FocusSelectionTool,
        FocusPlotArea,
        FocusDataArea,
        FocusVerticalAxis,
        FocusHorizontalAxis,
        FocusLegend,
        FocusToolBox,
        FocusToolItem,
        FocusGraph
    };

    explicit VNLineGraph(QGraphicsItem* parent = nullptr);
    ~VNLineGraph() override;

    // Registered with the class-name factory under the graph's class name.
    static QObject* Create();

    bool IsEnabledFlag(EnabledFlag flag) const { return mEnabled[flag]; }
    const ZIntRangeWithStateType& GetSmoothingSlider() const { return mSmoothingSlider; }
    const ZCheckListWithStateType& GetStatisticsList() const { return mStatisticsList; }
    const ZCheckListWithStateType& GetAutoScaleOptions() const { return mAutoScaleOptions; }
    const ZListWithStateType& GetAutoScalingBehaviors() const { return mAutoScalingBehaviors; }
    const ZListType& GetSmartToolList() const { return mSmartToolList; }
    const ZListType& GetPredictionToolList() const { return mPredictionToolList; }
    const ZCheckListWithStateType& GetCurveFitList() const { return mCurveFitList; }
    IWorkbookItemContent* GetContainer() const { return mContainer; }
    bool IsInteractionSuspended() const { return mInteractionSuspended; }
    int GetStateUpdateCount() const { return mStateUpdateCount; }
    int GetAutoScaleCounter() const { return mAutoScaleCounter; }
    // The statistics entries 0 to 4 that are checked.
    QList<int> SelectedStatistics() const;

    // What the property panel and tool bar read and write. A list of the wrong length is refused with
    // a log line; the command entries are triggered through their notify signals.
    ZCommand GetCommand() const { return ZCommand(); }
    // The graph's list when it keeps the fits for the whole graph or has no active plot area, else
    // the active plot area's.
    ZCheckListWithStateType CurveFitList() const;
    const ZListType& GetExclusionOperations() const { return mExclusionOperations; }
    const ZListType& GetDeletionOperations() const { return mDeletionOperations; }
    ZListType ColorStrategyListValue() const { return ColorStrategyList(); }
    bool AutoScaleFromZeroChecked() const { return mAutoScaleOptions.mChecks.value(0, false); }
    void SetPropAutoScale(const ZCheckListWithStateType& value);
    // The option plainly: the list's switch off, its check and the graph's flag set.
    void ApplyAutoScaleFromZeroOption(bool fromZero);
    // The option as one undo step that scales the graph again.
    void ChangeAutoScaleFromZeroUndoable(bool fromZero);
    // What the smoothing commands set, plainly: the amount held to the slider's range, and the active
    // plot area smoothing by it while smoothing is on (by 0 while off).
    void ApplySmoothingAmount(int amount);
    void ApplySmoothingState(bool on);
    // The show-all-curve-fits switch of the active plot area.
    void SetShowAllCurveFits(bool show);
    void SetAutoScalingBehaviors(const ZListWithStateType& value);
    void SetAvailableDataSetsProperty(const ZCheckListWithStateType& value);
    void SetTrialFilterChecklistProperty(const ZCheckListWithStateType& value);
    void SetStatisticsProperty(const ZCheckListWithStateType& value);
    void SetPropShowAreaUnderCurve(bool on);
    void SetCurveFitsProperty(const ZCheckListWithStateType& value);
    // A click on one entry changes that fit on the active plot area; a change of the switch (even with
    // a check changed too) shows or hides all fits. One undo step either way.
    void SetCurveFits(const ZCheckListWithStateType& value);
    void SetPropCreateSmartTool(const ZListType& value);
    // The span of smoothing is odd: an even value goes to the next odd one not above the maximum.
    // Moving the slider while smoothing is off turns it on.
    void SetSmoothingSlider(const ZIntRangeWithStateType& value);
    void SetPropCreatePredictionTool(const ZListType& value);
    void SetDataExclusionOperation(const ZListType& value);
    void SetDataDeletionOperation(const ZListType& value);
    // While move mode is on only move mode itself can be used.
    void SetPropActivateMoveMode(bool on);
    void SetPropShowMirroredAxes(bool on) { ApplyMirroredAxes(on); }
    void SetColorStrategyProperty(const ZListType& value);
    // Every plot area but the last shows its horizontal axis only with mirrored axes on and follows
    // the last one's.
    void ApplyMirroredAxes(bool show) override;
    // The curve-fit entry of a type; -1 when no entry carries it.
    int CurveFitMenuIndex(int curveFitType) const;
    // An entry of the older 21-entry list to the current list; -1 for an index that list did not have.
    static int MapOldCurveFitIndex(int oldIndex);
    // The runs the active plot area shows in front (shown and active).
    int ActiveSeriesCount() const;
    int TotalSeriesCount() const;
    // The process-wide expression a new user-defined fit starts from.
    static QString RecentUserFitExpression();
    static void SetRecentUserFitExpression(const QString& expression);
    static bool IsRecentUserFitExpressionSet();

    // Graph commands; the full set comes with the graph's command handling.
    virtual bool BuildCurveFitList();
    // Whether the curve fits are chosen for the whole graph rather than per plot area.
    virtual bool UsesGraphCurveFitList() const { return false; }
    Q_INVOKABLE virtual QString GetMetaData(const QString& propertyName);
    // The graph's list alone, as a file opens.
    void SetCurveFitEntry(int index, bool checked);
    // The check in the active plot area's list (the graph's without one), which the plot area and the
    // graph then keep; no undo step.
    virtual void SetCurveFitChecked(int index, bool checked);
    virtual void CurveFitHook(bool) { }

    void SetSimplifiedMode(bool on);
    bool GetSimplifiedMode() const { return mSimplifiedMode; }
    // A drawing canvas over the active plot area's first render set, shown on canvas number mode and
    // listening to the workbook's canvas calls; null without a plot area or a bundle.
    virtual Z2DCanvasRenderer* CreateCanvasRenderer(int mode);
    Z2DCanvasRenderer* GetCanvasRenderer(int mode) const;
    ZDataToken HorizontalMeasurementToken() const;
    int FocusKind() const;
    void SetAutoScalingBehavior(int behavior);
    int GetAutoScalingBehavior() const { return mAutoScalingBehavior; }
    // What makes the axes follow the data beyond their growth with new rows: the way of following
    // chosen, a run that stops, shown runs that go or come back, rows of a shown run that change.
    enum class FollowEvent { Chosen, RunStopped, RunsChanged, RowsChanged };
    // By the chosen way of following, the axes fit the data of the shown runs or widen to take it in,
    // quietly (no undo step) and after the current turn of the event loop; requests meanwhile are one.
    void FollowData(FollowEvent event);

    // Recomputes which entries are enabled; nothing without a frame or while interaction is suspended.
    void UpdatePropertyStates(int reason);
    void UpdateDeleteEnabled();
    void PlotAreaAutoScaled();
    void LayoutPlotAreas() override;
    void SetActivePlotArea(ZPlotArea* plotArea);
    void RepaintActivePlotArea();
    void SetPlotAreaAxesInteractive(bool interactive);
    void InsertPlotAreaUndoable();
    void RemovePlotAreaUndoable(ZPlotArea* plotArea);
    int CurveFitTypeOfIndex(int index);
    const QMap<int, int>& GetCurveFitIndexMap() const { return mCurveFitIndexMap; }
    void BuildStatisticsList(ZCheckListWithStateType& list) const override;
    void StatisticsListCopy(ZCheckListWithStateType& list) const override { list = mStatisticsList; }
    void ApplyStatisticsChecks(
        bool minimum, bool maximum, bool mean, bool deviation, bool count, bool tabular) override;
    void SetAreaUnderCurveFlag(bool on) override;
    bool CheckedAvailableDataSets(QList<ZAvailableDataSetListItem>& items) const override
    {
        return VNMultiRunDisplay::CheckedAvailableDataSets(items);
    }
    bool CheckedTrials(QList<ZAvailableDataSetListItem>& items) const override
    {
        return VNMultiRunDisplay::CheckedTrials(items);
    }
    bool GetAreaUnderCurveFlag() const { return mAreaUnderCurve; }
    // What the property panel shows for a plot area: the adapter of every renderer, else the plot
    // area's own adapter, then the plot area itself.
    void PlotAreaPropertyObjects(VNPlotArea* plotArea, QList<QPair<QObject*, bool>>& objects);
    // The plot area whose legend is the widget or holds it; null for anything else.
    VNPlotArea* PlotAreaOfLegend(QGraphicsWidget* focus) const;
    // The renderers of every plot area that show the token.
    QList<ZTwoDimensionDataRender*> RenderersShowingToken(const ZDataToken& token) const;
    // Every render set and every independent axis of every plot area takes the adapter request.
    void ApplyToAllPlotAreas(const ZAdapterToken& adapter);
    // The undo steps that add or take away a plot area clear it on all plot areas.
    void ClearPlotAreaBehaviorFlags(bool flag) override;
    // 0 nothing plotted, 1 single values, 2 measurements, 3 data-parameter sources, 4 those mixed with
    // others. Recomputed from the renderers; the refresh also rebuilds the properties on a change.
    int GetPlottedDataKind() const { return mPlottedDataKind; }
    void UpdatePlottedDataKind();
    void UpdatePlottedKindAndRefresh();

    // IPlotAreaOwner
    void DependentAxisThicknessChanged(ZPlotArea*) override { LayoutPlotAreas(); }
    void IndependentAxisThicknessChanged(ZPlotArea*) override { LayoutPlotAreas(); }
    void PlotAreaLayoutChanged(ZPlotArea*) override { LayoutPlotAreas(); }
    void GetDataAreaInsets(double& left, double& right) override;
    void PlotAreaFocusChanged(ZPlotArea* plotArea, bool hasFocus) override;
    void RenderSetInputLoaded(ZPlotArea* plotArea, const ZDataToken& token) override;
    void DataRangesCollected(bool) override { PlotAreaAutoScaled(); }
    int CurveFitMenuIndexToType(int menuIndex) override { return CurveFitTypeOfIndex(menuIndex); }
    int CurveFitTypeToMenuIndex(int curveFitType) override { return CurveFitMenuIndex(curveFitType); }
    int ConvertOldCurveFitMenuIndex(int menuIndex) override { return MapOldCurveFitIndex(menuIndex); }
    void InitCurveFitMenu(ZCheckListWithStateType& menu) override { menu = mCurveFitList; }
    void GetSelectedCurveFitTypes(const ZCheckListWithStateType& menu, QVector<int>& types) override;
    int GetMouseMode() const override { return GetInteractionState(); }
    bool IsHoverHighlightEnabled() const override { return GetInteractionState() == 0; }
    double RenderSetTokenRequest(ZPlotArea*, ZRenderSet*, const ZDataToken&) override { return 0.0; }
    void RenderSetOwnerRequest(ZPlotArea*, ZRenderSet*, int) override { }
    double RendererRequest(ZPlotArea*, ZTwoDimensionDataRender*, int) override { return 0.0; }
    double RenderSetQuery(const ZDataToken&) override { return 0.0; }
    void IndependentMeasurementChanged(ZPlotArea*, const ZDataToken&) override { }
    void IndependentUnitChanged(ZPlotArea*, int) override { }
    void ApplyIndependentAdapter(const ZAdapterToken& adapter) override { ApplyToAllPlotAreas(adapter); }
    // Tabular statistics switch selected statistics on with them, and off with them when both were on.
    void SetStatistics(const ZCheckListWithStateType& statistics) override;
    void AnalysisSettingChanged(int kind, bool flag) override;
    void PlotAreaCurveFitsChanged(
        ZPlotArea* plotArea, const ZDataToken& token, const ZCheckListWithStateType& value) override;
    bool AutoScaleIncludesZero(bool, bool) override { return mAutoScaleFromZero; }
    bool FollowingOnlyWidens() const override;
    void GetAllowedToolKinds(QVector<int>& kinds) const override;
    // A tool at the point on the active plot area.
    void CreateTool(int kind, const ZData::ZFindNearestPointEventArgs& request) override;
    using ZSmartToolOwner::CreateTool;
    bool GetAutoScaleFromZero() const override { return mAutoScaleFromZero; }
    void SetAutoScaleFromZero(bool on) override { mAutoScaleFromZero = on; }
    bool UsesFixedIndependentRange() const override { return false; }
    using VNMultiPlotAreaDisplay::RemovePlotArea;
    void AddPlotArea() override { InsertPlotAreaUndoable(); }
    void RemovePlotArea(ZPlotArea* plotArea) override { RemovePlotAreaUndoable(plotArea); }
    double GetTimeAxisOffset() const override { return 0.0; }
    bool UsesSharedTimeBase() const override { return true; }
    // The bundles of the graph's runs share one selection set with its selection tools: the graph's.
    void GetSelectionSetId(QUuid& id) override { id = mIdentifier; }
    void RenderSetRemoved(ZPlotArea*) override { }
    void RenderSetAdded(ZPlotArea*) override { }
    void NearestPointFound(
        ZPlotArea* plotArea, const ZData::ZFindNearestPointEventArgs& point, int distance) override;
    QUuid GetGraphIdentifier() const override { return mIdentifier; }
    bool AllowsFirstRangeOption() const override { return mRangeOptions[0] && mPlottedDataKind != 3; }
    bool AllowsSecondRangeOption() const override
    {
        return mRangeOptions[1] && (mPlottedDataKind == 3 || mPlottedDataKind == 4);
    }
    bool IsPlotAreaActive(const ZPlotArea* plotArea) const override;
    void PlotAreaActivated(ZPlotArea* plotArea) override;
    // A run brought to the front (a legend click) or sent back: the tools follow the runs in front.
    void ActiveRendererChanged(ZPlotArea* plotArea, const ZDataToken& token, bool active) override;
    void PlotAreaDataChanged(ZPlotArea* plotArea, const ZDataToken& token) override;
    bool IsSimplifiedMode() const override { return mSimplifiedMode; }
    bool HasSeveralPlotAreas() const override { return mPlotAreas.size() > 1; }
    void DataTokenNotification(const ZDataToken& token) override;
    void SetRenderersLocked(const ZDataToken& token, bool lock) override;
    void NotifyEmbeddingListener() override;
    void AdoptGraphTool(ZGraphTool* tool) override;
    QList<ZGraphSelectionTool*> SelectionToolsFor(ZLinearAxis* axis) const override;
    QList<ZGraphSelectionTool*> SelectionToolsWithSelectionFor(ZLinearAxis* axis) const override;
    ZGraphSelectionTool* FirstSelectionToolWithSelectionFor(ZLinearAxis* axis) const override;
    ZGraphSelectionTool* FirstEnabledSelectionToolFor(ZLinearAxis* axis) const override;
    bool AddsNewDataSets() const override { return GetAddsNewDataSets(); }
    void RequestAutoScale() override { OnAutoScale(); }
    qint64 GetCreationTime() const override { return mCreationTime; }
    void DataSetShownChanged(const ZDataToken& token, bool shown) override;
    void RenderSetChanged(ZRenderSet* renderSet, int kind, const ZDataToken& token) override;
    void RefreshOtherGrids(ZPlotArea* plotArea) override;
    bool WantsDataAreaFrame() const override { return mReservedAfterCreationTime; }
    void ToolOwnerNotification(ZPlotArea* plotArea, int kind, const ZDataToken& token) override;
    void ForwardToToolOwner(int value) override { BroadcastToTools(value, false, true); }
    void PlotAreaStateChanged(ZPlotArea*, int reason) override { UpdatePropertyStates(reason); }
    void RendererStateChanged(ZPlotArea*, ZTwoDimensionDataRender*) override { UpdatePropertyStates(13); }
    void TokenStateChanged(const ZDataToken& token) override;
    void PlottedDataChanged() override;
    void InheritRendererLock(ZTwoDimensionDataRender* renderer) override;
    void ToolStateChanged() override { UpdatePropertyStates(16); }
    void NotifyObserverAdded(QObject* object, bool flag) override;
    void NotifyObserverRemoved(QObject* object, bool flag) override;

    // IEmbeddableContent
    // Fills the "VNLineGraph" element the workbook item made (or makes one under any other element).
    void Save(QDomElement& element) override;
    using ZSmartToolOwner::Save;
    // Reads a "VNLineGraph" element into a graph just made; move mode is off afterwards.
    void Load(QDomElement& element) override;
    void SetCurveFitEditor(QObject* editor) override { mCurveFitEditor = editor; }
    // The page's fit editor, that a fit's box opens on its fit; null off a page.
    QObject* GetCurveFitEditor() const { return mCurveFitEditor; }
    // Runs once on a graph just made: the title takes the stored title defaults, then the dragged
    // data is taken as by a drop.
    bool ApplyDroppedData(const QMimeData* data) override;
    // Every plot area knows whether its page is the workbook's current one.
    void PageShown() override;
    void PageHidden(bool pageAfterCurrent) override;
    // The page's removal suspends the plot areas' render sets, its undo resumes them.
    void OnPageRemoved() override { SuspendPlotAreas(); }
    void OnPageInserted() override;
    void SuspendPlotAreas() override;
    // Render sets without an identifier of their own take the graph's.
    void SetGraphIdentifier(const QUuid& id) override;
    void UpdateTools() override { RefreshTools(); }
    void SetGraphObserver(IGraphObserver* observer) override { mGraphObserver = observer; }
    // The page's data options: kept as the first range option. The run list's switch for new data sets
    // is the teacher's and stays as the plot areas follow it.
    void SetRespondToNewDataSets(bool respond) override { SetRangeOptionA(respond); }
    void SetPartsFlag(bool) override { }
    void OnItemRemoved() override { }
    // The page the graph sits on is its selection scope: its runs' bundles and its selection tools
    // select within it, as the page's other displays and the page's saved selections do.
    void SetPageId(const QUuid& pageId) override;
    void OnCreatedByUser(const QUuid&) override { }
    void RefreshProperties() override { UpdateProperties(true); }
    void ConnectToDataToken(const ZDataToken&) override { }
    void SetLocked(bool) override { }
    // What has the focus first (an axis and its plot area, a plot area, the focused tool), the graph
    // last; with nothing focused in a graph of one plot area, that plot area.
    void GetPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    // The canvases listen to the calls of the workbook that holds the item.
    void SetItemContent(IWorkbookItemContent* item) override;
    void SetReducedMode(bool reduced) override { SetSimplifiedMode(reduced); }
    void SetDataSource(const QString& sourceId) override { SetVerticalAxisMeasurement(sourceId); }
    void SetIndependentSource(const QString& sourceId) override { SetHorizontalAxisMeasurement(sourceId); }
    bool TakeTypedPair(const QString& horizontalId, const QString& verticalId) override;
    // A printed graph's legends list every run they show.
    void BeginPrint() override;
    void EndPrint() override;
    void ApplyAppearance() override { UpdateAppearance(); }
    void HoverLeft() override { }
    void SetEmbeddingListener(IEmbeddingListener* listener) override;
    void SetRangeOptionA(bool allowed) override { mRangeOptions[0] = allowed; }

    // VNGraphDragDropHandler
    QList<VNPlotArea*> DragPlotAreas() const override { return mPlotAreas; }
    void RepaintGraph() override { update(); }
    QRectF DragWidgetRect() const override { return rect(); }
    QGraphicsItem* DragGraphItem() override { return this; }
    VNLineGraph* DragGraph() override { return this; }
    QGraphicsWidget* DragFocusWidget() override { return focusWidget(); }

    // VNMultiPlotAreaDisplay
    QGraphicsItem* PlotAreaParentItem() override { return this; }
    IPlotAreaOwner* PlotAreaOwner() override { return this; }
    QRectF DisplayRect() const override { return rect(); }
    QGraphicsWidget* DisplayFocusWidget() override { return focusWidget(); }
    bool ContainerQuery(int first, int second) const override;
    VNPlotArea* CreatePlotAreaInstance(
        QGraphicsItem* parent, IPlotAreaOwner* owner, ZData::IDataBundle* bundle, bool flag) override;
    void PlotAreaAddedForTools(ZPlotArea* plotArea) override { AddPlotAreaToTools(plotArea); }
    void PlotAreaRemovedForTools(ZPlotArea* plotArea) override { RemovePlotAreaFromTools(plotArea); }
    void SetDisplayFont(const QFont& font) override;
    void PlotAreaLeft() override { UpdatePlottedKindAndRefresh(); }
    void PlotAreaReturned() override { UpdatePlottedKindAndRefresh(); }

    // IGraphBoundsOwner
    int GraphHeight() const override { return int(rect().height()); }
    int CheckedFrameBounds() const override;

    // VNMultiRunDisplay
    QList<VNPlotArea*> RunPlotAreas() const override { return mPlotAreas; }
    void AvailableDataSetsChanged() override { emit UpdateProperty(this, "AvailableDataSets", false); }
    // The state update rebuilds both lists.
    void TrialSelectionChanged() override { UpdatePropertyStates(3); }
    // Every tool hears of it.
    void DataSetVisibilityChanged(const QUuid& dataSet, bool shown) override
    {
        NotifyDataSetVisibility(dataSet, shown);
    }

    // The tool owner's display hooks. A prediction tool (kinds 10 and 11) suspends the other commands
    // until the prediction ends.
    void CreateToolWithUndo(int kind, ZPlotArea* plotArea, const QVariant& argument) override;
    // The selected plot area, else the last one.
    ZPlotArea* GetActivePlotArea() const override;
    void SetPredictionActive(bool active) override { SetInteractionSuspended(active); }
    void OnActivatePlotAreaRequest(QGraphicsWidget* widget, QPointF point) override;
    // The tool goes; the item may be edited again and the entries a placing tool disabled come back.
    void RemoveTool(ZGraphTool* tool) override;
    // A tool that gained the focus in another plot area makes that plot area the active one.
    void OnToolActivated(ToolFocusChangedEventArgs& arguments) override;
    void ActivatePlotAreaOf(QGraphicsItem* item);
    void SetInteractionSuspended(bool suspended);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void NotifyInsertVerticalAxis();
    void NotifyInsertPlotArea();
    void NotifyDeleteActiveElement();
    void NotifyCreateSmartTool();
    void NotifyCreateSlopeTool();
    void NotifyCreateSelection();
    void NotifyCreateAnnotation();
    void NotifyCreateVerticalHandTool();
    void NotifyCreateHorizontalHandTool();
    void NotifyDisplayMeasurementChanged();
    void ReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetaData);
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void UpdateProperties(bool rebuild) override;

public slots:
    void OnAutoScale();
    void OnInsertVerticalAxis();
    void OnInsertPlotArea() { InsertPlotAreaUndoable(); }
    // The focused vertical axis goes from the plot area that holds it, unless it is that one's last.
    void OnRemoveVerticalAxis();
    void OnRemovePlotArea();
    // Deletes what has the focus: a tool through its owner, the active plot area, a vertical axis;
    // then the graph takes the focus back.
    void OnDeleteActiveElement();
    void OnCreateSmartTool();
    void OnCreateSlopeTool();
    void OnCreateSelection();
    void OnCreateAnnotation();
    void OnCreateVerticalHandTool();
    void OnCreateHorizontalHandTool() { }
    void UpdateAppearance();
    // One undo step: a move of the amount (merging with the moves before it), or the switch alone.
    void SmoothingSliderMoved(int position, bool stateChanged, bool valueChanged);

protected:
    // For the graphs built on this one: the graph's own curve-fit list, the panel's enabled flags and
    // the name of input 0 that the fits' equations show (empty without data).
    ZCheckListWithStateType& EditableCurveFitList() { return mCurveFitList; }
    void SetEnabledFlag(EnabledFlag flag, bool enabled) { mEnabled[size_t(flag)] = enabled; }
    QString CurveFitVariableName() const;

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    void Initialise();
    // A dragged data token goes to the first plot area's first vertical axis.
    bool TakeDroppedData(const QMimeData* data);
    void ApplyStartupSettings();
    bool PredictionToolApplies(VNPlotArea* plotArea) const;
    // After a tool was asked for, the menu shows no choice again and the panel reads it again.
    void EndToolMenuChoice(ZListType& menu, const char* property);
    void ReadBackSingleSeries(VNPlotArea* plotArea);
    void ReadBackStatistics(const ZDataRenderBasicProperties* properties);
    // How the axes follow the data (VNLineGraphFollowing.cpp).
    enum class FollowAction { None, Widen, Fit };
    static FollowAction FollowActionFor(int behavior, FollowEvent event);
    void ApplyFollowingScrollModes(VNPlotArea& plotArea) const;
    void SubscribeToController();
    void OnControllerStateChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);
    void StartFollowing();
    void ApplyFollowing(FollowAction action);
    void FollowRange(ZLinearAxis& axis, double low, double high, FollowAction action) const;
    void ReadStatisticsSelections(const QDomElement& graph);
    void ReadCurveFitSelections(const QDomElement& graph);
    void BuildOperationLists();

    std::array<bool, EnabledFlagCount> mEnabled {};
    bool mReservedFlag = false;
    bool mAutoScaleFromZero = false;
    qint64 mCreationTime = 0;
    bool mReservedAfterCreationTime = false;
    bool mSimplifiedMode = false;
    bool mAreaUnderCurve = false;
    bool mInteractionSuspended = false;
    bool mAutoScalingEnabled = true;
    ZIntRangeWithStateType mSmoothingSlider { 0, 100, 0, false };
    int mLastSmoothingValue = 0;
    int mAutoScalingBehavior = 0;
    ZListWithStateType mAutoScalingBehaviors;
    ZCheckListWithStateType mStatisticsList;
    ZCheckListWithStateType mAutoScaleOptions;
    ZCheckListWithStateType mCurveFitList;
    QMap<int, int> mCurveFitIndexMap;
    ZListType mSmartToolList;
    ZListType mPredictionToolList;
    int mPlottedDataKind = 0;
    ZListType mExclusionOperations;
    ZListType mDeletionOperations;
    QObject* mCurveFitEditor = nullptr;
    bool mRangeOptions[2] = { true, true };
    QUuid mIdentifier;
    int mAutoScaleCounter = 0;
    IWorkbookItemContent* mContainer = nullptr;
    IEmbeddingListener* mEmbeddingListener = nullptr;
    IGraphObserver* mGraphObserver = nullptr;
    // The container's workbook; asked each time, since the workbook may go before the graph.
    ICanvasListenerService* CanvasService() const;
    void AdoptCanvasRenderer(int mode, Z2DCanvasRenderer* renderer);
    void CanvasRendererGone(Z2DCanvasRenderer* renderer);

    std::array<Z2DCanvasRenderer*, 3> mCanvasRenderers {};
    int mStateUpdateCount = 0;
    bool mLayingOut = false;
    // The following asked for and not begun, the one whose ranges are being collected, whether a start
    // is posted, when the collection began (program time, ms), and a load under way.
    FollowAction mFollowPending = FollowAction::None;
    FollowAction mFollowing = FollowAction::None;
    bool mFollowPosted = false;
    qint64 mFollowBeganMs = 0;
    bool mOpening = false;
};
