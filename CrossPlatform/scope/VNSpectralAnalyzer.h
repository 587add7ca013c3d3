/*
 * Declares the FFT display and answers the interfaces through which panes, page, drag handling and
 * graph tools talk to it. Many answers are fixed or empty, because this display offers no curve
 * fitting or shared time base. The pane callbacks mostly lead to one of two places: changes in
 * size go to LayoutPlotAreas, changes in data to DataSetsChanged with a number for the kind.
 * Settings and commands are Qt properties, so property names, signals and slots are tied together
 * by name through the meta-object and have to be changed together.
 */
#pragma once
#include "CrossPlatform/graph/VNGraphDragDropHandler.h"
#include "CrossPlatform/graph/VNMultiPlotAreaDisplay.h"
#include "CrossPlatform/graph/VNMultiRunDisplay.h"
#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"

#include <QGraphicsWidget>
#include <QUuid>

#include <array>

class QDomElement;
class VNPlotAreaFFT;

// The FFT display of a workbook page: stacked FFT panes over a frequency axis, whose FFT bundles compute
// the spectra. The display keeps the user's FFT settings (manual mode, normalisation, the largest sample
// count, fill and inactive-bin colours) and hands each to every FFT pane the moment it changes; its
// commands act on the active pane. Main thread only.
class VNSpectralAnalyzer : public QGraphicsWidget,
                           public IPlotAreaOwner,
                           public IEmbeddableContent,
                           public VNGraphDragDropHandler,
                           public VNMultiPlotAreaDisplay,
                           public VNMultiRunDisplay,
                           public VNSmartToolOwner,
                           public ZGraphVisualLayerer
{
    Q_OBJECT
    Q_PROPERTY(ZCommand PropAutoScale READ GetCommand NOTIFY NotifyAutoScale)
    Q_PROPERTY(bool PropManualMode READ IsManualMode WRITE SetManualMode)
    Q_PROPERTY(bool PropNormalizeData READ GetNormalizeData WRITE SetNormalizeData)
    Q_PROPERTY(int PropMaxPossibleNumberOfSamples READ GetMaxPossibleNumberOfSamples WRITE
            SetMaxPossibleNumberOfSamples)
    Q_PROPERTY(bool PropFillBins READ GetFillBins WRITE SetFillBins)
    Q_PROPERTY(
        ZListType PropInactiveBinColorSyle READ GetInactiveBinColorStyle WRITE SetInactiveBinColorStyle)
    Q_PROPERTY(ZCheckListWithStateType AvailableDataSets READ GetAvailableDataSets WRITE SetAvailableDataSets)
    Q_PROPERTY(ZCommand PropCreateSmartTool READ GetCommand NOTIFY NotifyCreateSmartTool)
    Q_PROPERTY(ZCommand PropCreateSnapshots READ GetCommand NOTIFY NotifyCreateSnapshot)
    Q_PROPERTY(ZCommand PropCommandCreateAnnotaiton READ GetCommand NOTIFY NotifyCreateAnnotation)
    Q_PROPERTY(ZCommand PropManModeIncreaseBins READ GetCommand NOTIFY NotifyPropManModeIncreaseBins)
    Q_PROPERTY(ZCommand PropManModeDecreaseBins READ GetCommand NOTIFY NotifyPropManModeDecreaseBins)
    Q_PROPERTY(ZCommand PropAddNewTrace READ GetCommand NOTIFY NotifyAddNewTrace)
    Q_PROPERTY(ZCommand PropAddNewPlotArea READ GetCommand NOTIFY NotifyInsertPlotArea)
    Q_PROPERTY(ZCommand PropDeleteActiveElement READ GetCommand NOTIFY NotifyDeleteActiveElement)
    Q_PROPERTY(bool PropActivateMoveMode READ IsMoveMode WRITE OnActivateMoveMode)

public:
    // The ten commands whose availability move mode takes away (all but move mode itself).
    enum CommandFlag {
        // The values index mCommandFlags, so they must stay consecutive from 0.
        ActivateMoveModeFlag,
        AvailableDataSetsFlag,
        CreateSmartToolFlag,
        AutoScaleFlag,
        DeleteActiveElementFlag,
        AddNewPlotAreaFlag,
        CreateAnnotationFlag,
        AddNewTraceFlag,
        ManualModeFlag,
        NormalizeDataFlag,
        // Has to stay last, since it gives the size of the flag array and the end of the loop over
        // it.
        CommandFlagCount
    };
    // Passed to the undo command for snapshots as their group.
    static constexpr int FFTSnapshotGroup = 8;
    // A power of two, 16 doubled seven times, so the steps of the setter can reach both limits
    // exactly.
    static constexpr int DefaultMaxSamples = 2048;
    // ClampLoadedSampleCount starts doubling here, so this too must be a power of two.
    static constexpr int LeastSamples = 16;
    // Reached from 16 by nine doublings. A limit that is no power of two would break the rounding
    // of loaded counts.
    static constexpr int MostSamples = 8192;
    // This and the next two are resource ids for the texts of undo steps.
    static constexpr int ScaleToFitText = 11047;
    static constexpr int SnapshotText = 11046;
    static constexpr int AppendPlotAreaText = 11412;
    static constexpr int MostPlotAreasFromFile = 16;

    explicit VNSpectralAnalyzer(QGraphicsItem* parent = nullptr);
    ~VNSpectralAnalyzer() override;

    // Registered with the class-name factory under the FFT display's class name.
    static QObject* Create();

    // The index is not checked, so CommandFlagCount itself must not be passed.
    bool IsCommandEnabled(CommandFlag flag) const { return mCommandFlags[size_t(flag)]; }
    // A command has no value to read, so all command properties share this getter and differ only
    // in their signal.
    ZCommand GetCommand() const { return ZCommand(); }
    // The inverse of IsAutomaticSampling; one field serves both.
    bool IsManualMode() const { return !mAutomaticSampling; }
    void SetManualMode(bool manual);
    bool IsAutomaticSampling() const { return mAutomaticSampling; }
    bool GetNormalizeData() const { return mNormalize; }
    void SetNormalizeData(bool normalize);
    int GetMaxPossibleNumberOfSamples() const { return mMaxPossibleNumberOfSamples; }
    // One doubling or halving towards the value per write, held to 16 .. 8192.
    void SetMaxPossibleNumberOfSamples(int samples);
    // A file's value: held to 16 .. 8192 and rounded down to a power of two, with a log line.
    static int ClampLoadedSampleCount(int samples);
    bool GetFillBins() const { return mFillBins; }
    void SetFillBins(bool fill);
    ZListType GetInactiveBinColorStyle() const { return mInactiveBinColorStyle; }
    void SetInactiveBinColorStyle(const ZListType& style);
    // SetStatistics is empty in this class, so pane owners' calls do not alter this list.
    const ZCheckListWithStateType& GetStatisticsChecklist() const { return mStatistics; }
    VNPlotAreaFFT* ActiveFFTPlotArea() const;
    // Builds a new list on each call, leaving out panes of other types. It is a copy, so adding or
    // removing panes does not disturb a loop over it, but its pointers do not outlive the panes.
    QList<VNPlotAreaFFT*> FFTPlotAreas() const;
    const QUuid& GetDisplayIdentifier() const { return mDisplayIdentifier; }
    // Scales the active pane only, as one undo step.
    void ScaleToFit();
    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    // IPlotAreaOwner
    void DependentAxisThicknessChanged(ZPlotArea*) override { LayoutPlotAreas(); }
    // One pane's axis can change the room that the others need to stay aligned, so the whole stack
    // is arranged again.
    void IndependentAxisThicknessChanged(ZPlotArea*) override { LayoutPlotAreas(); }
    void PlotAreaLayoutChanged(ZPlotArea*) override { LayoutPlotAreas(); }
    void GetDataAreaInsets(double& left, double& right) override;
    void PlotAreaFocusChanged(ZPlotArea*, bool) override { }
    // Kind 2. Unlike RenderSetInputAdded, it connects no time-series bundle.
    void RenderSetInputLoaded(ZPlotArea*, const ZDataToken&) override { DataSetsChanged(2, false); }
    // The argument is not used: the active pane is scaled in either case.
    void DataRangesCollected(bool) override { ScaleToFit(); }
    // There is no curve fit menu here, so any index gives type 0 and, the other way round, any
    // type gives index -1.
    int CurveFitMenuIndexToType(int) override { return 0; }
    int CurveFitTypeToMenuIndex(int) override { return -1; }
    int ConvertOldCurveFitMenuIndex(int menuIndex) override { return menuIndex; }
    void InitCurveFitMenu(ZCheckListWithStateType&) override { }
    void GetSelectedCurveFitTypes(const ZCheckListWithStateType&, QVector<int>&) override { }
    // The drag state serves as the mouse mode, so 0 means that no drag is going on.
    int GetMouseMode() const override { return GetDragState(); }
    bool IsHoverHighlightEnabled() const override { return false; }
    double RenderSetTokenRequest(ZPlotArea*, ZRenderSet*, const ZDataToken&) override { return 0.0; }
    void RenderSetOwnerRequest(ZPlotArea*, ZRenderSet*, int) override { }
    double RendererRequest(ZPlotArea*, ZTwoDimensionDataRender*, int) override { return 0.0; }
    double RenderSetQuery(const ZDataToken&) override { return 0.0; }
    // Kind 3, which refreshes the lists and the property but not the tools.
    void IndependentMeasurementChanged(ZPlotArea*, const ZDataToken&) override { DataSetsChanged(3, false); }
    void IndependentUnitChanged(ZPlotArea*, int) override { }
    void ApplyIndependentAdapter(const ZAdapterToken&) override { }
    void SetStatistics(const ZCheckListWithStateType&) override { }
    bool AutoScaleIncludesZero(bool, bool) override { return false; }
    bool UsesFixedIndependentRange() const override { return false; }
    using VNMultiPlotAreaDisplay::RemovePlotArea;
    void AddPlotArea() override;
    // An override hides base overloads of the same name; the using declaration above keeps them
    // callable.
    void RemovePlotArea(ZPlotArea* plotArea) override;
    double GetTimeAxisOffset() const override { return 0.0; }
    bool UsesSharedTimeBase() const override { return false; }
    // The id is overwritten with null, so the caller never keeps an old value.
    void GetSelectionSetId(QUuid& id) override { id = QUuid(); }
    // Kind 5, with no update of the metadata asked for; an added render set, kind 6, does ask for
    // it.
    void RenderSetRemoved(ZPlotArea*) override { DataSetsChanged(5, false); }
    void RenderSetAdded(ZPlotArea*) override { DataSetsChanged(6, true); }
    // To the graph tools, with the active pane; nothing without one.
    void NearestPointFound(ZPlotArea*, const ZData::ZFindNearestPointEventArgs& point, int) override;
    // The same id as GetDisplayIdentifier, and null until one has been assigned.
    QUuid GetGraphIdentifier() const override { return mDisplayIdentifier; }
    // Counts the panes directly and so does not depend on when SetSeveralPlotAreasFlag was last
    // called.
    bool HasSeveralPlotAreas() const override { return mPlotAreas.size() > 1; }
    bool AddsNewDataSets() const override { return GetAddsNewDataSets(); }
    bool IsPlotAreaActive(const ZPlotArea* plotArea) const override;
    void PlotAreaActivated(ZPlotArea* plotArea) override;
    // Takes the route of the user's command, so the request goes to the active pane, whichever
    // pane asked.
    void RequestAutoScale() override { OnAutoScale(); }
    // The active pane gets a new time-series bundle of the token's measurement.
    void RenderSetInputAdded(ZPlotArea*, ZRenderSet*, const ZDataToken& token) override;
    // Kind 7. The time-series bundle connected when the input was added is not touched here.
    void RenderSetInputRemoved(ZPlotArea*, ZRenderSet*, const ZDataToken&) override
    {
        DataSetsChanged(7, false);
    }
    // Kind 8; neither the old nor the new token is looked at, since the lists are rebuilt from
    // scratch.
    void RendererTokenReplaced(ZPlotArea*, ZRenderSet*, const ZDataToken&, const ZDataToken&) override
    {
        DataSetsChanged(8, false);
    }
    // Shares kind 9 with PlotAreaDataChanged, so the two cannot be told apart in DataSetsChanged.
    void RendererTakenOut(ZPlotArea*, ZRenderSet*, ZTwoDimensionDataRender*) override
    {
        DataSetsChanged(9, false);
    }
    // Kind 10, the last one in use. A further kind above 2 would leave the tools alone as well.
    void RenderSetChanged(ZRenderSet*, int, const ZDataToken&) override { DataSetsChanged(10, true); }
    void PlotAreaDataChanged(ZPlotArea*, const ZDataToken&) override { DataSetsChanged(9, false); }
    void DataSetShownChanged(const ZDataToken& token, bool shown) override;

    // IEmbeddableContent (Save is also a slot, below)
    using ZSmartToolOwner::Save;
    void Load(QDomElement& element) override;
    void SetCurveFitEditor(QObject*) override { }
    bool ApplyDroppedData(const QMimeData*) override { return false; }
    void PageShown() override { }
    void PageHidden(bool) override { }
    void OnPageRemoved() override { }
    void OnPageInserted() override { }
    // AddsNewDataSets reads this setting back for the panes.
    void SetRespondToNewDataSets(bool respond) override { SetAddNewDataSets(respond); }
    void SetPartsFlag(bool) override { }
    void OnItemRemoved() override { }
    // The page's id becomes the identity of the display, which the panes get through
    // GetGraphIdentifier.
    void SetPageId(const QUuid& pageId) override { mDisplayIdentifier = pageId; }
    void OnCreatedByUser(const QUuid&) override { }
    void RefreshProperties() override { emit UpdateProperties(true); }
    void ConnectToDataToken(const ZDataToken&) override { }
    void SetLocked(bool locked) override { mActive = locked; }
    void GetPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    void SetItemContent(IWorkbookItemContent*) override { }
    void SetReducedMode(bool) override { }
    // The measurement's spectrum: the first pane's magnitude axis shows it, as its selector would.
    void SetDataSource(const QString& sourceId) override { ShowMeasurement(sourceId); }
    void ShowMeasurement(const QString& sourceId);
    // Goes to the horizontal axis, while SetDataSource goes to the first pane's dependent axis.
    void SetIndependentSource(const QString& sourceId) override { SetHorizontalAxisMeasurement(sourceId); }
    void BeginPrint() override { }
    void EndPrint() override { }
    void ApplyAppearance() override { UpdateAppearance(); }
    void HoverLeft() override { }
    bool HasMorePrintPages() override { return false; }
    // Goes together with EnterFastMonitor, which has real work to do in this class.
    bool HandlesFastMonitor() override { return true; }
    // The active pane samples again as its frequency axis says, unless it takes the bundles' sizes.
    void EnterFastMonitor() override;
    void UpdateTools() override { RefreshTools(); }

    // VNGraphDragDropHandler
    QList<VNPlotArea*> DragPlotAreas() const override { return mPlotAreas; }
    void RepaintGraph() override { update(); }
    QRectF DragWidgetRect() const override { return rect(); }
    QGraphicsItem* DragGraphItem() override { return this; }
    // This display is no line graph, so shared drag code must be ready for null.
    VNLineGraph* DragGraph() override { return nullptr; }
    QGraphicsWidget* DragFocusWidget() override { return focusWidget(); }

    // VNMultiPlotAreaDisplay
    QString GetOwnerName() const override { return QStringLiteral("VNSpectralAnalyzer"); }
    // Panes become child items of the display. Qt would delete any that remain in the item's own
    // destructor, after this class's part is gone, which is why the destructor here clears them
    // earlier.
    QGraphicsItem* PlotAreaParentItem() override { return this; }
    IPlotAreaOwner* PlotAreaOwner() override { return this; }
    QRectF DisplayRect() const override { return rect(); }
    QGraphicsWidget* DisplayFocusWidget() override { return focusWidget(); }
    // Reads the settings fields, so they must be up to date before a pane is created.
    VNPlotArea* CreatePlotAreaInstance(
        QGraphicsItem* parent, IPlotAreaOwner* owner, ZData::IDataBundle* bundle, bool flag) override;
    ZData::IDataBundle* CreateDataBundle() override;
    // The tools keep their own record of the panes; these two calls have to stay paired for it to
    // match the stack.
    void PlotAreaAddedForTools(ZPlotArea* plotArea) override { AddPlotAreaToTools(plotArea); }
    void PlotAreaRemovedForTools(ZPlotArea* plotArea) override { RemovePlotAreaFromTools(plotArea); }
    void LayoutPlotAreas() override;

    // IGraphBoundsOwner
    int GraphHeight() const override { return int(rect().height()); }
    int CheckedFrameBounds() const override { return 0; }

    // VNMultiRunDisplay
    QList<VNPlotArea*> RunPlotAreas() const override { return mPlotAreas; }

    ZPlotArea* GetActivePlotArea() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

signals:
    // A signal named in a NOTIFY above works as the trigger of that command and does not report a
    // changed value.
    void NotifyAutoScale();
    void NotifyCreateSmartTool();
    void NotifyCreateSnapshot();
    void NotifyRunSelector();
    void NotifyAddNewTrace();
    void NotifyIncreaseFFTDetail();
    void NotifyDecreaseFFTDetail();
    void NotifyAnalysisProperties();
    void CreateAnnotaiton();
    void NotifyCreateAnnotation();
    // The name must be spelled exactly as in the Q_PROPERTY, because it is plain text that the
    // compiler cannot check.
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void NotifyPropManModeIncreaseBins();
    void NotifyPropManModeDecreaseBins();
    // Overrides a virtual function of a base, so code that knows only that base can raise this
    // signal. Its body comes from moc.
    void UpdateProperties(bool rebuild) override;
    // Stronger than UpdateProperty: sent for an added input, when the list itself has new entries.
    void ReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetaData);
    void NotifyDeleteActiveElement();
    void NotifyInsertPlotArea();

public slots:
    void UpdateAppearance();
    // The content interface's save, reachable through the meta-object by its own name.
    void Save(QDomElement& element) override;
    void Open(QDomElement& parent) { Load(parent); }
    void OnAutoScale();
    void OnCreateSmartTool();
    void OnCreateSnapshot();
    void OnRunSelector() { }
    void OnAddNewTrace();
    void IncreaseFFTDetail();
    void DecreaseFFTDetail();
    void OnAnalysisProperties();
    void OnCreateAnnotation();
    void OnPropManModeIncreaseBins();
    void OnPropManModeDecreaseBins();
    // Also the write function of PropActivateMoveMode, so setting the property and calling the
    // slot do the same.
    void OnActivateMoveMode(bool newState);
    void OnDeleteActiveElement();
    void OnInsertPlotArea();
    // Can be called again without doubling any connection.
    void ConnectProperties();
    // Stores the font for later panes too and arranges the existing ones again.
    void SetBaseFont(QFont baseFont);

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
    void ApplyManualModeToPlotAreas();
    void StepFFTDetail(bool increase);
    // The kinds are 1 input added, 2 input loaded, 3 independent measurement changed, 4 data set
    // shown or hidden, 5 render set removed, 6 render set added, 7 input removed, 8 token
    // replaced, 9 renderer taken out or pane data changed, and 10 render set changed. Numbers up
    // to 2 also refresh the tools, so a new kind needs a number on the right side of that border.
    void DataSetsChanged(int kind, bool updateMetaData);
    // A two-column bundle of the token's measurement (its input 1) for the active FFT pane.
    void ConnectTimeSeriesBundle(const ZDataToken& token);

    // Names and checks are matched by position, so an entry added to one needs its partner in the
    // other.
    ZCheckListWithStateType mStatistics;
    bool mNormalize = false;
    // Handed to each pane as an unsigned number, so it must never become negative.
    int mMaxPossibleNumberOfSamples = DefaultMaxSamples;
    QUuid mDisplayIdentifier;
    bool mActive = true;
    // Starts false, so a new display begins in manual mode.
    bool mAutomaticSampling = false;
    // Has no initial values here; the constructor fills it before first use.
    std::array<bool, CommandFlagCount> mCommandFlags;
    // A copy of what the base was last told, so the two must be written together.
    bool mFillBins = true;
    // Filled in the constructor, because its texts come from the resources.
    ZListType mInactiveBinColorStyle;
};
