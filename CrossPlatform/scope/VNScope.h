/*
 * Ties together the plot areas, the trigger control and the page that hosts them. Plot areas
 * report back through the IPlotAreaOwner callbacks, which mostly lead to a new layout, a refresh
 * of the run list, a hand-over of traces to the trigger or a check of the level axis. The page
 * drives the scope through IEmbeddableContent, whose calls switch the trigger and the active flag
 * and save or load the scope. Commands arrive as Qt properties: a ZCommand property holds no state
 * of its own, while the others read and write it. Many of the short overrides are fixed answers.
 */
#pragma once
#include "CrossPlatform/graph/VNGraphDragDropHandler.h"
#include "CrossPlatform/graph/VNMultiPlotAreaDisplay.h"
#include "CrossPlatform/graph/VNMultiRunDisplay.h"
#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/scope/IVNScopeTriggerControlOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"

#include <QGraphicsWidget>
#include <QUuid>
#include <QVector>

#include <array>

class VNScopeTriggerControl;

// The oscilloscope display of a workbook page: stacked plot areas over a short time window around a
// trigger point, whose traces the trigger of the experiment controller frames. It owns its trigger
// handle, which owns the trigger settings; the traces' data come from the controller. Commands that
// need a plot area act on the active one. Main thread only.
class VNScope : public QGraphicsWidget,
                public IPlotAreaOwner,
                public IEmbeddableContent,
                public VNGraphDragDropHandler,
                public VNMultiPlotAreaDisplay,
                public VNMultiRunDisplay,
                public IVNScopeTriggerControlOwner,
                public VNSmartToolOwner,
                public ZGraphVisualLayerer
{
    Q_OBJECT
    Q_PROPERTY(ZCommand PropAutoScale READ GetCommand NOTIFY NotifyAutoScale)
    Q_PROPERTY(ZListWithStateType PropTriggerSettings READ GetTriggerSettings WRITE SetTriggerSettings)
    Q_PROPERTY(bool PropOneShotTrace READ IsOneShotTrace WRITE OnOneShotTrace)
    Q_PROPERTY(bool PropAutomaticMode READ IsAutomaticMode WRITE OnAutomaticMode)
    Q_PROPERTY(ZCheckListWithStateType AvailableDataSets READ GetAvailableDataSets WRITE SetAvailableDataSets)
    Q_PROPERTY(ZCommand PropIncrementTraceOffset READ GetCommand NOTIFY NotifyIncrementTraceOffset)
    Q_PROPERTY(ZCommand PropZeroTraceOffset READ GetCommand NOTIFY NotifyZeroTraceOffset)
    Q_PROPERTY(ZCommand PropDecrementTraceOffset READ GetCommand NOTIFY NotifyDecrementTraceOffset)
    Q_PROPERTY(ZCommand PropSmartTool READ GetCommand NOTIFY NotifySmartTool)
    Q_PROPERTY(ZCommand PropTransferTraceData READ GetCommand NOTIFY NotifyTransferTraceData)
    Q_PROPERTY(ZCommand PropIncrementDataPointCount READ GetCommand NOTIFY NotifyIncrementDataPointCount)
    Q_PROPERTY(ZCommand PropDecrementDataPointCount READ GetCommand NOTIFY NotifyDecrementDataPointCount)
    Q_PROPERTY(ZCommand PropAddNewTrace READ GetCommand NOTIFY NotifyAddNewTrace)
    Q_PROPERTY(ZCommand PropDeleteActiveElement READ GetCommand NOTIFY NotifyDeleteActiveElement)
    Q_PROPERTY(bool PropActivateMoveMode READ IsMoveMode WRITE OnActivateMoveMode)

public:
    // One enabled flag per property, in the order of the properties.
    enum CommandFlag {
        AutoScaleFlag,
        TriggerSettingsFlag,
        OneShotTraceFlag,
        AutomaticModeFlag,
        AvailableDataSetsFlag,
        IncrementTraceOffsetFlag,
        ZeroTraceOffsetFlag,
        DecrementTraceOffsetFlag,
        SmartToolFlag,
        TransferTraceDataFlag,
        IncrementDataPointCountFlag,
        DecrementDataPointCountFlag,
        AddNewTraceFlag,
        DeleteActiveElementFlag,
        ActivateMoveModeFlag,
        // Has to stay last: its value, 15 with the flags above, is the size of mCommandFlags. A
        // new flag goes before it and needs a row in the table that GetMetaData searches.
        CommandFlagCount
    };
    static constexpr int ScopeSnapshotGroup = 9;

    explicit VNScope(QGraphicsItem* parent = nullptr);
    ~VNScope() override;

    // Registered with the class-name factory under the scope's class name.
    static QObject* Create();

    // Can be null; the scope's own methods test it before each use, and callers need to do the
    // same.
    VNScopeTriggerControl* GetTriggerControl() const { return mTriggerControl; }
    // The index is not range checked, so CommandFlagCount, one past the last element, must not be
    // passed.
    bool IsCommandEnabled(CommandFlag flag) const { return mCommandFlags[size_t(flag)]; }
    // Shared by the ZCommand properties: reading one yields the same default value whichever
    // command it is. What tells the commands apart is the NOTIFY signal named in each property.
    ZCommand GetCommand() const { return ZCommand(); }
    ZListWithStateType GetTriggerSettings() const;
    void SetTriggerSettings(const ZListWithStateType& value);
    bool IsOneShotTrace() const;
    const QUuid& GetDisplayIdentifier() const { return mDisplayIdentifier; }
    // Returns the tool bar and menu description of one property as XML. It is invokable so that
    // property UI can call it by name through the meta-object, without knowing this class.
    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    // IVNScopeTriggerControlOwner
    bool IsActive() const override { return mActive; }
    // Serves two readers: the trigger control through its owner interface, and the
    // PropAutomaticMode property.
    bool IsAutomaticMode() const override { return mAutomaticMode; }
    // Only stores the flag. The trigger is not told, which is why PageShown applies the trigger
    // settings itself after calling this.
    void SetActive(bool active) { mActive = active; }

    // IPlotAreaOwner
    void DependentAxisThicknessChanged(ZPlotArea*) override { LayoutPlotAreas(); }
    void IndependentAxisThicknessChanged(ZPlotArea*) override { LayoutPlotAreas(); }
    void PlotAreaLayoutChanged(ZPlotArea*) override { LayoutPlotAreas(); }
    void GetDataAreaInsets(double& left, double& right) override;
    void PlotAreaFocusChanged(ZPlotArea*, bool) override { }
    // Refreshes the run list only; unlike the render set callbacks further down, it hands no
    // bundles to the trigger.
    void RenderSetInputLoaded(ZPlotArea*, const ZDataToken&) override { RunsChanged(); }
    // Moving, adding or removing an axis can change which one comes first on the left, and that
    // axis carries the trigger level. The axis usages are not looked at: FollowLevelAxis looks the
    // axis up afresh and ignores plot areas other than the first.
    void AxisMoved(ZPlotArea* plotArea, const ZAxisUsage&, const ZAxisUsage&) override
    {
        FollowLevelAxis(plotArea);
    }
    void AxisRemoved(ZPlotArea* plotArea, const ZAxisUsage&) override { FollowLevelAxis(plotArea); }
    void AxisAdded(ZPlotArea* plotArea, const ZAxisUsage&) override { FollowLevelAxis(plotArea); }
    // The flag is ignored: either value goes on to AutoScaleCompleted.
    void DataRangesCollected(bool) override { AutoScaleCompleted(); }
    // Curve fits play no part in the scope. These callbacks give fixed answers or leave their
    // arguments as they came, and an old menu index is handed back unconverted, so 4 stays 4.
    int CurveFitMenuIndexToType(int) override { return 0; }
    int CurveFitTypeToMenuIndex(int) override { return -1; }
    int ConvertOldCurveFitMenuIndex(int menuIndex) override { return menuIndex; }
    void InitCurveFitMenu(ZCheckListWithStateType&) override { }
    void GetSelectedCurveFitTypes(const ZCheckListWithStateType&, QVector<int>&) override { }
    int GetMouseMode() const override { return GetDragState(); }
    bool IsHoverHighlightEnabled() const override { return false; }
    // Requests and queries from render sets and renderers get 0.0 or no reaction; the scope keeps
    // nothing from them.
    double RenderSetTokenRequest(ZPlotArea*, ZRenderSet*, const ZDataToken&) override { return 0.0; }
    void RenderSetOwnerRequest(ZPlotArea*, ZRenderSet*, int) override { }
    double RendererRequest(ZPlotArea*, ZTwoDimensionDataRender*, int) override { return 0.0; }
    double RenderSetQuery(const ZDataToken&) override { return 0.0; }
    void IndependentMeasurementChanged(ZPlotArea*, const ZDataToken&) override { }
    void IndependentUnitChanged(ZPlotArea*, int unit) override;
    void ApplyIndependentAdapter(const ZAdapterToken&) override { }
    void SetStatistics(const ZCheckListWithStateType&) override { }
    bool AutoScaleIncludesZero(bool, bool) override { return false; }
    bool UsesFixedIndependentRange() const override { return false; }
    using VNMultiPlotAreaDisplay::RemovePlotArea;
    void AddPlotArea() override;
    // The using line above keeps the base class overloads of RemovePlotArea callable; this
    // override alone would hide them from callers that hold a VNScope.
    void RemovePlotArea(ZPlotArea* plotArea) override;
    double GetTimeAxisOffset() const override { return 0.0; }
    bool UsesSharedTimeBase() const override { return true; }
    // Overwrites whatever the caller passed in with a null identifier, so the scope belongs to no
    // selection set.
    void GetSelectionSetId(QUuid& id) override { id = QUuid(); }
    // Callbacks that can change which bundles are drawn run TracesChanged, which refreshes the run
    // list and also updates the trigger's bundles. Callbacks about the data inside a bundle, such
    // as PlotAreaDataChanged, need only RunsChanged. A new callback has to pick the right one, or
    // the trigger keeps framing the old set of traces.
    void RenderSetRemoved(ZPlotArea*) override { TracesChanged(); }
    void RenderSetAdded(ZPlotArea*) override { TracesChanged(); }
    void NearestPointFound(ZPlotArea* plotArea, const ZData::ZFindNearestPointEventArgs& point, int) override;
    // The same value as GetDisplayIdentifier, so it changes when SetPageId gives the scope a new
    // identifier.
    QUuid GetGraphIdentifier() const override { return mDisplayIdentifier; }
    bool HasSeveralPlotAreas() const override { return mPlotAreas.size() > 1; }
    QList<int> DefaultAxisRoles() const override { return { 2 }; }
    void RenderSetInputAdded(ZPlotArea*, ZRenderSet*, const ZDataToken&) override { TracesChanged(); }
    void RenderSetInputRemoved(ZPlotArea*, ZRenderSet*, const ZDataToken&) override { TracesChanged(); }
    void RendererTokenReplaced(ZPlotArea*, ZRenderSet*, const ZDataToken&, const ZDataToken&) override
    {
        TracesChanged();
    }
    void RendererTakenOut(ZPlotArea*, ZRenderSet*, ZTwoDimensionDataRender*) override { TracesChanged(); }
    void RenderSetChanged(ZRenderSet*, int, const ZDataToken&) override { TracesChanged(); }
    void PlotAreaDataChanged(ZPlotArea*, const ZDataToken&) override { RunsChanged(); }
    void DataSetShownChanged(const ZDataToken& token, bool shown) override;

    // IEmbeddableContent
    void Save(QDomElement& element) override;
    using ZSmartToolOwner::Save;
    void Load(QDomElement& element) override;
    void SetCurveFitEditor(QObject*) override { }
    // Refuses data offered through the page interface. Drops made on the scope itself take another
    // way, through dropEvent to the drag and drop handler.
    bool ApplyDroppedData(const QMimeData*) override { return false; }
    // The page shown makes the scope active; hidden, inactive.
    void PageShown() override;
    // Clears the flag but leaves the trigger active; only leaving the page or removing the item
    // parks it.
    void PageHidden(bool) override { SetActive(false); }
    // Leaving the page parks the trigger, coming back activates it again.
    void OnPageRemoved() override { Detach(); }
    void OnPageInserted() override;
    void SetRespondToNewDataSets(bool respond) override { SetAddNewDataSets(respond); }
    void SetPartsFlag(bool) override { }
    void OnItemRemoved() override { Detach(); }
    // The item's identifier: the display identifier; the trigger becomes live again.
    void SetPageId(const QUuid& pageId) override;
    void OnCreatedByUser(const QUuid&) override { }
    void RefreshProperties() override { }
    void ConnectToDataToken(const ZDataToken&) override { }
    void SetLocked(bool) override { }
    void GetPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    void SetItemContent(IWorkbookItemContent*) override { }
    void SetReducedMode(bool) override { }
    void SetDataSource(const QString& sourceId) override { SetVerticalAxisMeasurement(sourceId); }
    void SetIndependentSource(const QString& sourceId) override { SetHorizontalAxisMeasurement(sourceId); }
    void BeginPrint() override { }
    void EndPrint() override { }
    void ApplyAppearance() override { UpdateAppearance(); }
    void HoverLeft() override { }
    bool HasMorePrintPages() override { return false; }
    bool HandlesFastMonitor() override { return false; }
    void UpdateTools() override { RefreshTools(); }

    // VNGraphDragDropHandler
    QList<VNPlotArea*> DragPlotAreas() const override { return ScopePlotAreas(); }
    void RepaintGraph() override { update(); }
    QRectF DragWidgetRect() const override { return rect(); }
    QGraphicsItem* DragGraphItem() override { return this; }
    // No VNLineGraph stands behind the scope, so the handler gets null here and the scope itself
    // from DragGraphItem.
    VNLineGraph* DragGraph() override { return nullptr; }
    QGraphicsWidget* DragFocusWidget() override { return focusWidget(); }

    // VNMultiPlotAreaDisplay
    QString GetOwnerName() const override { return QStringLiteral("VNScope"); }
    QGraphicsItem* PlotAreaParentItem() override { return this; }
    IPlotAreaOwner* PlotAreaOwner() override { return this; }
    QRectF DisplayRect() const override { return rect(); }
    QGraphicsWidget* DisplayFocusWidget() override { return focusWidget(); }
    VNPlotArea* CreatePlotAreaInstance(
        QGraphicsItem* parent, IPlotAreaOwner* owner, ZData::IDataBundle* bundle, bool flag) override;
    void PlotAreaAddedForTools(ZPlotArea* plotArea) override { AddPlotAreaToTools(plotArea); }
    void PlotAreaRemovedForTools(ZPlotArea* plotArea) override { RemovePlotAreaFromTools(plotArea); }
    void LayoutPlotAreas() override;

    // IGraphBoundsOwner
    int GraphHeight() const override { return int(rect().height()); }
    int CheckedFrameBounds() const override { return 0; }

    // VNMultiRunDisplay: the active plot area.
    QList<VNPlotArea*> RunPlotAreas() const override { return ScopePlotAreas(); }

    ZPlotArea* GetActivePlotArea() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

signals:
    // The Notify signals are named in the ZCommand properties above. The meta-object compiler
    // matches them by name, so a signal and its property have to be renamed together.
    void NotifyAutoScale();
    void NotifySmartTool();
    void NotifyTransferTraceData();
    void NotifyAddNewTrace();
    void NotifyIncrementTraceOffset();
    void NotifyZeroTraceOffset();
    void NotifyDecrementTraceOffset();
    void NotifyIncrementDataPointCount();
    void NotifyDecrementDataPointCount();
    void NotifyDeleteActiveElement();
    void ReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetaData);
    // The property name is a plain string that the compiler does not check against the Q_PROPERTY
    // lines. Take care with AvailableDataSets, which unlike the others has no Prop prefix.
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    // Overrides a virtual function of a base class, so a call made through that base raises this
    // signal too.
    void UpdateProperties(bool rebuild) override;

public slots:
    void OnAutoScale();
    void OnSmartTool();
    void OnOneShotTrace(bool currentState);
    // The direction lies in the kind, not in the sign: increment and decrement both pass 0.5 and
    // differ in kind 2 against kind 3. Zeroing passes kind 0 with an amount of 0.0.
    void OnIncrementTraceOffset() { ShiftTraceOffsets(2, 0.5); }
    void OnZeroTraceOffset() { ShiftTraceOffsets(0, 0.0); }
    void OnDecrementTraceOffset() { ShiftTraceOffsets(3, 0.5); }
    // Here the sign gives the direction: one command passes 10 steps, the other -10.
    void OnIncrementDataPointCount() { ChangeDataPointCount(10.0); }
    void OnDecrementDataPointCount() { ChangeDataPointCount(-10.0); }
    void OnTransferTraceData();
    void OnAddNewTrace();
    void OnDeleteActiveElement();
    void OnActivateMoveMode(bool newState);
    void OnAutomaticMode(bool newState);
    void UpdateAppearance();

protected:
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
    // The plot areas that commands, runs and tools follow: the active one alone.
    QList<VNPlotArea*> ScopePlotAreas() const;
    void RebuildTriggerList();
    void SetDataPointCommandsEnabled(bool enabled);
    void ShiftTraceOffsets(int kind, double amount);
    void ChangeDataPointCount(double steps);
    void AutoScaleCompleted();
    void FollowLevelAxis(ZPlotArea* plotArea);
    // The trace bundles the trigger frames are those the renderers of every plot area draw.
    void TracesChanged();
    // Brings the bundles held by the trigger manager in line with those drawn at this moment. It
    // may run at any time and does nothing while there is no trigger control or no manager.
    void HandTracesToTrigger();
    void RunsChanged();
    // Detach and Attach switch the trigger off and on and touch nothing else. Each is reached by
    // two routes, removal from the page or of the item, and insertion or a new identifier, so
    // either can run twice in a row.
    void Detach();
    void Attach();
    void BindTriggerToFirstAxis();

    // Indexed by CommandFlag. GetMetaData reads it for the enabled state of a property, so a
    // change shows in the UI only after the metadata is fetched again.
    std::array<bool, CommandFlagCount> mCommandFlags;
    int mTriggerListIndex = -1;
    QStringList mTriggerTypeNames;
    bool mTriggerListState = false;
    QVector<int> mTriggerTypeValues;
    VNScopeTriggerControl* mTriggerControl = nullptr;
    QUuid mDisplayIdentifier;
    // Starts true, so a scope counts as active even before its page is first shown.
    bool mActive = true;
    // A new scope starts in automatic mode. Load does not build on this value: it starts from
    // false and passes what it read to OnAutomaticMode.
    bool mAutomaticMode = true;
    // True while a queued hand-over waits for the event loop. Ten changes in one turn thus queue
    // one call, not ten. No lock is needed, as the scope lives on the main thread.
    bool mTraceHandOverPending = false;
};
