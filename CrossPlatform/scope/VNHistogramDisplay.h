/*
 * Declares one widget that plays several roles at once: owner of its panes, content of a workbook
 * page, drag target and owner of smart tools. Most of the inline overrides either answer with a
 * constant, because the histogram has no use for the feature, or forward to one shared method.
 * Notifications about data sets pass a kind from 0 to 9 to DataSetsChanged, and geometry
 * notifications end in LayoutPlotAreas. Property setters write the members at the bottom and pass
 * the value to the panes, while commands arrive as signals that ConnectProperties ties to the
 * slots.
 */
#pragma once
#include "CrossPlatform/graph/VNGraphDragDropHandler.h"
#include "CrossPlatform/graph/VNMultiPlotAreaDisplay.h"
#include "CrossPlatform/graph/VNMultiRunDisplay.h"
#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"

#include <QGraphicsWidget>
#include <QUuid>
#include <QVector>

#include <array>

class VNPlotAreaHistogram;

// The histogram display of a workbook page: stacked histogram panes, each with a bin axis under a count
// axis. The display keeps the user's histogram settings and hands them to the first pane (bin mode,
// normalisation, statistics, separator lines) or to every pane (bin width, fill, inactive-bin colours);
// the panes' bundles bin the values. Every bin-width change is an undo step. Main thread only.
class VNHistogramDisplay : public QGraphicsWidget,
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
    Q_PROPERTY(bool PropNormalizeData READ GetNormalizeData WRITE SetNormalizeData)
    Q_PROPERTY(ZCheckListWithStateType AvailableDataSets READ GetAvailableDataSets WRITE SetAvailableDataSets)
    Q_PROPERTY(ZCheckListWithStateType Statistics READ GetStatistics WRITE SetStatistics)
    Q_PROPERTY(ZCommand PropCreateSmartTool READ GetCommand NOTIFY NotifyCreateSmartTool)
    Q_PROPERTY(ZCommand PropCommandSnapShotTest READ GetCommand NOTIFY NotifySnapShot)
    Q_PROPERTY(ZCommand PropCommandCreateAnnotaiton READ GetCommand NOTIFY NotifyCreateAnnotation)
    Q_PROPERTY(bool PropFillBins READ GetFillBins WRITE SetFillBins)
    Q_PROPERTY(
        ZListType PropInactiveBinColorSyle READ GetInactiveBinColorStyle WRITE SetInactiveBinColorStyle)
    Q_PROPERTY(ZListType LabelStyle READ GetLabelStyle WRITE SetLabelStyle)
    Q_PROPERTY(ZCommand DecreaseNumberOfBins READ GetCommand NOTIFY NotifyDecreaseNumberOfBins)
    Q_PROPERTY(ZCommand IncreaseNumberOfBins READ GetCommand NOTIFY NotifyIncreaseNumberOfBins)
    Q_PROPERTY(ZButtonGroupType BinModeStyle READ GetBinModeStyle WRITE SetBinModeStyle)
    Q_PROPERTY(ZCommand PropDeleteActiveElement READ GetCommand NOTIFY NotifyDeleteActiveElement)
    Q_PROPERTY(ZDoubleType BinWidth READ GetBinWidthValue WRITE SetBinWidth)
    Q_PROPERTY(bool ShowBinSeparatorLines READ GetShowBinSeparatorLines WRITE SetShowBinSeparatorLines)

public:
    // The six commands whose availability move mode takes away.
    enum CommandFlag {
        // The values index mCommandFlags, so they must stay contiguous and start at 0.
        AvailableDataSetsFlag,
        CreateSmartToolFlag,
        AutoScaleFlag,
        CreateAnnotationFlag,
        NormalizeDataFlag,
        SnapShotFlag,
        // Gives the array its size and must remain last; a flag added after it would index past
        // the end.
        CommandFlagCount
    };
    // Passed to the undo step that records the snapshots.
    static constexpr int HistogramSnapshotGroup = 11;
    // Text for a wider bin: a larger width lowers the number of bins.
    static constexpr int DecreaseBinsText = 12173;
    static constexpr int IncreaseBinsText = 12176;
    static constexpr int ScaleToFitText = 12195;
    static constexpr int SnapshotText = 12719;
    // A file may not grow the display without bound.
    static constexpr int MostPlotAreasFromFile = 16;

    // Builds the bundle and the first pane at once, so a new display is usable before it has data
    // or a size.
    explicit VNHistogramDisplay(QGraphicsItem* parent = nullptr);
    // Removes the panes first and the bundle after them, since the panes are built on it.
    ~VNHistogramDisplay() override;

    // Registered with the class-name factory under the histogram display's class name.
    static QObject* Create();

    // No range check: the argument must be one of the flags before CommandFlagCount.
    bool IsCommandEnabled(CommandFlag flag) const { return mCommandFlags[size_t(flag)]; }
    // Command properties carry no value, so one getter serves them all; the action hangs on the
    // NOTIFY signal of the property.
    ZCommand GetCommand() const { return ZCommand(); }
    bool GetNormalizeData() const { return mNormalize; }
    // Recounts and rescales the first pane.
    void SetNormalizeData(bool normalize);
    const ZCheckListWithStateType& GetStatistics() const { return mStatistics; }
    // Stores the list, then gives the first pane the overall state and the checked codes.
    void SetStatistics(const ZCheckListWithStateType& statistics) override;
    // The codes of the checked statistics, in item order.
    QVector<int> StatisticCodes() const;
    bool GetFillBins() const { return mFillBins; }
    // Hides the base-class setter of the same name, which it calls after storing the value.
    void SetFillBins(bool fill);
    ZListType GetInactiveBinColorStyle() const { return mInactiveBinColorStyle; }
    void SetInactiveBinColorStyle(const ZListType& style);
    // Read from the active pane's axis at each call, so the answer can change with the active
    // pane.
    ZListType GetLabelStyle() const;
    void SetLabelStyle(const ZListType& style);
    ZButtonGroupType GetBinModeStyle() const { return mBinModeStyle; }
    // Keeps the button group as given and derives GetBinMode from its index.
    void SetBinModeStyle(const ZButtonGroupType& style);
    int GetBinMode() const { return mBinMode; }
    // Wraps the width in use, so the property also shows a width the panes took from the data.
    ZDoubleType GetBinWidthValue() const { return ZDoubleType(GetBinWidth()); }
    // The width chosen, or while none was the one the first histogram pane took from the data.
    double GetBinWidth() const;
    bool IsBinWidthAutomatic() const { return mBinWidthAutomatic; }
    // One undo step to the width; nothing pushed for a width that is no finite number above 0, or
    // whose bins over the binned range would pass the bin cap.
    void SetBinWidth(const ZDoubleType& value);
    // What the undo step of the bin width does: store, hand on, announce.
    void SetBinWidthValue(double width);
    // Whether the panes take their width from the data; off for good once a width is chosen or loaded.
    void SetBinWidthAutomatic(bool on);
    bool GetShowBinSeparatorLines() const { return mShowBinSeparatorLines; }
    void SetShowBinSeparatorLines(bool show);
    // The first entry of the list when it is a histogram pane; null otherwise.
    VNPlotAreaHistogram* FirstHistogramPlotArea() const;
    // Null when no pane is active or the active one is no histogram pane.
    VNPlotAreaHistogram* ActiveHistogramPlotArea() const;
    const QUuid& GetDisplayIdentifier() const { return mDisplayIdentifier; }
    // Resets the bin axis and rescales the panes as one undo step; without an active histogram
    // pane it only repaints.
    void ScaleToFit();
    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    // IPlotAreaOwner
    void DependentAxisThicknessChanged(ZPlotArea*) override { LayoutPlotAreas(); }
    // A thicker axis takes space from the data area, so the whole stack is laid out again and not
    // just the reporting pane.
    void IndependentAxisThicknessChanged(ZPlotArea*) override { LayoutPlotAreas(); }
    void PlotAreaLayoutChanged(ZPlotArea*) override { LayoutPlotAreas(); }
    // Called for panes that do not lay themselves out; both arguments are overwritten.
    void GetDataAreaInsets(double& left, double& right) override;
    void PlotAreaFocusChanged(ZPlotArea*, bool) override { }
    // The only notification passing kind 0, which rebuilds the property's editor instead of
    // updating it.
    void RenderSetInputLoaded(ZPlotArea*, const ZDataToken&) override { DataSetsChanged(0); }
    void DataRangesCollected(bool) override { ScaleToFit(); }
    int CurveFitMenuIndexToType(int) override { return 0; }
    int CurveFitTypeToMenuIndex(int) override { return -1; }
    int ConvertOldCurveFitMenuIndex(int menuIndex) override { return menuIndex; }
    void InitCurveFitMenu(ZCheckListWithStateType&) override { }
    void GetSelectedCurveFitTypes(const ZCheckListWithStateType&, QVector<int>&) override { }
    int GetMouseMode() const override { return GetDragState(); }
    bool IsHoverHighlightEnabled() const override { return false; }
    double RenderSetTokenRequest(ZPlotArea*, ZRenderSet*, const ZDataToken&) override { return 0.0; }
    void RenderSetOwnerRequest(ZPlotArea*, ZRenderSet*, int) override { }
    double RendererRequest(ZPlotArea*, ZTwoDimensionDataRender*, int) override { return 0.0; }
    double RenderSetQuery(const ZDataToken&) override { return 0.0; }
    // Another measurement changes the binned values, so kind 2 also rescales the counts.
    void IndependentMeasurementChanged(ZPlotArea*, const ZDataToken&) override { DataSetsChanged(2); }
    void IndependentUnitChanged(ZPlotArea*, int) override { }
    void ApplyIndependentAdapter(const ZAdapterToken&) override { }
    bool AutoScaleIncludesZero(bool, bool) override { return false; }
    bool UsesFixedIndependentRange() const override { return false; }
    using VNMultiPlotAreaDisplay::RemovePlotArea;
    void AddPlotArea() override { OnInsertPlotArea(); }
    // Ignores removal requests that name a pane by its ZPlotArea pointer; the using declaration
    // above keeps the base-class overloads visible beside it.
    void RemovePlotArea(ZPlotArea*) override { }
    double GetTimeAxisOffset() const override { return 0.0; }
    bool UsesSharedTimeBase() const override { return false; }
    // The null id stands for no selection set.
    void GetSelectionSetId(QUuid& id) override { id = QUuid(); }
    // Kind 3 updates the list but leaves the panes as laid out.
    void RenderSetRemoved(ZPlotArea*) override { DataSetsChanged(3); }
    // Kind 4 lays out again and rescales the counts.
    void RenderSetAdded(ZPlotArea*) override { DataSetsChanged(4); }
    void NearestPointFound(ZPlotArea*, const ZData::ZFindNearestPointEventArgs&, int) override { }
    QUuid GetGraphIdentifier() const override { return mDisplayIdentifier; }
    bool HasSeveralPlotAreas() const override { return mPlotAreas.size() > 1; }
    bool AddsNewDataSets() const override { return GetAddsNewDataSets(); }
    void RequestAutoScale() override { OnAutoScale(); }
    // Kind 1 lays out again but keeps the count scale.
    void RenderSetInputAdded(ZPlotArea*, ZRenderSet*, const ZDataToken&) override { DataSetsChanged(1); }
    // With bin mode 2, kind 5 also makes the first pane recount, since the remaining counts no
    // longer have the removed one beneath them.
    void RenderSetInputRemoved(ZPlotArea*, ZRenderSet*, const ZDataToken&) override { DataSetsChanged(5); }
    void RendererTokenReplaced(ZPlotArea*, ZRenderSet*, const ZDataToken&, const ZDataToken&) override
    {
        DataSetsChanged(6);
    }
    void RendererTakenOut(ZPlotArea*, ZRenderSet*, ZTwoDimensionDataRender*) override { DataSetsChanged(7); }
    // Kind 8 is shared with PlotAreaDataChanged: a relayout that keeps the count scale.
    void RenderSetChanged(ZRenderSet*, int, const ZDataToken&) override { DataSetsChanged(8); }
    void PlotAreaDataChanged(ZPlotArea*, const ZDataToken&) override { DataSetsChanged(8); }
    // Showing or hiding a data set updates the list without a relayout, as kind 3 does.
    void DataSetShownChanged(const ZDataToken&, bool) override { DataSetsChanged(9); }

    // IEmbeddableContent
    void Save(QDomElement& element) override;
    using ZSmartToolOwner::Save;
    void Load(QDomElement& element) override;
    void SetCurveFitEditor(QObject*) override { }
    // Returning false reports that dropped data was not taken.
    bool ApplyDroppedData(const QMimeData*) override { return false; }
    void PageShown() override { }
    void PageHidden(bool) override { }
    void OnPageRemoved() override { }
    void OnPageInserted() override { }
    void SetRespondToNewDataSets(bool respond) override { SetAddNewDataSets(respond); }
    void SetPartsFlag(bool) override { }
    void OnItemRemoved() override { }
    // The page id doubles as the graph identifier that GetGraphIdentifier reports to the panes.
    void SetPageId(const QUuid& pageId) override { mDisplayIdentifier = pageId; }
    void OnCreatedByUser(const QUuid&) override { }
    void RefreshProperties() override { emit UpdateProperties(true); }
    void ConnectToDataToken(const ZDataToken& token) override;
    // Only records the flag; nothing is repainted or disabled here.
    void SetLocked(bool locked) override { mOwnerFlag = locked; }
    void GetPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    void SetItemContent(IWorkbookItemContent*) override { }
    void SetReducedMode(bool) override { }
    // The measurement binned: the first pane's bin axis shows it, as its selector would.
    void SetDataSource(const QString& sourceId) override { ShowMeasurement(sourceId); }
    // A histogram bins a single measurement, so the data source and the independent source lead to
    // the same place.
    void SetIndependentSource(const QString& sourceId) override { ShowMeasurement(sourceId); }
    // Takes a UUID as text. If there is no histogram pane or no such source, it logs a warning and
    // changes nothing.
    void ShowMeasurement(const QString& sourceId);
    void BeginPrint() override { }
    void EndPrint() override { }
    void ApplyAppearance() override { UpdateAppearance(); }
    void HoverLeft() override { }
    bool HasMorePrintPages() override { return false; }
    bool HandlesFastMonitor() override { return false; }
    void UpdateTools() override { RefreshTools(); }

    // VNGraphDragDropHandler
    QList<VNPlotArea*> DragPlotAreas() const override { return mPlotAreas; }
    void RepaintGraph() override { update(); }
    QRectF DragWidgetRect() const override { return rect(); }
    QGraphicsItem* DragGraphItem() override { return this; }
    // Null because this display is not a line graph; users of the interface must expect that.
    VNLineGraph* DragGraph() override { return nullptr; }
    QGraphicsWidget* DragFocusWidget() override { return focusWidget(); }

    // VNMultiPlotAreaDisplay
    QString GetOwnerName() const override { return QStringLiteral("VNHistogramDisplay"); }
    // Panes become child items of the display, so they move and are destroyed with it.
    QGraphicsItem* PlotAreaParentItem() override { return this; }
    IPlotAreaOwner* PlotAreaOwner() override { return this; }
    QRectF DisplayRect() const override { return rect(); }
    QGraphicsWidget* DisplayFocusWidget() override { return focusWidget(); }
    // Sets up a pane with the display's font, width and automatic flag. Normalisation, bin mode
    // and statistics are not handed over here.
    VNPlotArea* CreatePlotAreaInstance(
        QGraphicsItem* parent, IPlotAreaOwner* owner, ZData::IDataBundle* bundle, bool flag) override;
    void PlotAreaAddedForTools(ZPlotArea* plotArea) override { AddPlotAreaToTools(plotArea); }
    void PlotAreaRemovedForTools(ZPlotArea* plotArea) override { RemovePlotAreaFromTools(plotArea); }
    // Divides the height evenly among the panes and does nothing while there is no area or no
    // pane.
    void LayoutPlotAreas() override;

    // IGraphBoundsOwner
    int GraphHeight() const override { return int(rect().height()); }
    int CheckedFrameBounds() const override { return 0; }

    // VNMultiRunDisplay
    QList<VNPlotArea*> RunPlotAreas() const override { return mPlotAreas; }

    ZPlotArea* GetActivePlotArea() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

    // Owned by the repository, not by the caller; null when there was no repository at
    // construction.
    ZData::IDataBundle* GetHistogramBundle() const { return mHistogramBundle; }

signals:
    // Also the NOTIFY signal of PropAutoScale, so emitting it runs OnAutoScale through
    // ConnectProperties.
    void NotifyAutoScale();
    void NotifyCreateSmartTool();
    // Belongs to no property; it reaches its slot only through ConnectProperties.
    void NotifyAddNewTrace();
    void NotifySnapShot();
    void CreateAnnotaiton();
    void NotifyCreateAnnotation();
    // The name must match a Q_PROPERTY of the object exactly, since it is plain text the compiler
    // cannot check.
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void UpdateProperties(bool rebuild) override;
    // Stronger than UpdateProperty: sent for kind 0 when the data-set list needs a new editor.
    void ReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetaData);
    void NotifyInsertPlotArea();
    void NotifyDecreaseNumberOfBins();
    void NotifyIncreaseNumberOfBins();
    void NotifyDeleteActiveElement();

public slots:
    void UpdateAppearance();
    void OnAutoScale();
    void OnCreateSmartTool();
    void OnRunSelector() { }
    void OnAddNewTrace();
    void OnAnalysisProperties();
    void OnSnapShot();
    void OnCreateAnnotation();
    // Sets all command flags together, on outside move mode and off within it.
    void OnActivateMoveMode(bool newState);
    void OnDeleteActiveElement();
    void OnInsertPlotArea();
    void OnDecreaseNumberOfBins();
    void OnIncreaseNumberOfBins();
    // May be called again without doubling the connections.
    void ConnectProperties();
    void SetBaseFont(QFont baseFont);

protected:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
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
    // Derives mBinMode from the button index and lays out the first pane with it.
    void ApplyBinMode();
    // Expects mBinWidth to hold the new value already and brings every histogram pane to it.
    void ApplyBinWidth();
    // Pushes the width change unless it is refused; the text by the direction.
    void PushBinWidth(double newWidth, double oldWidth, int textId);
    // Whether the width keeps the binned range of every pane within the bin cap.
    bool BinWidthFits(double width) const;
    // Rebuilds the data-set list and tells the property panel; kind picks the table row.
    void DataSetsChanged(int kind);
    // Lays out the first pane again; with true the count axis is fitted to the new counts as well.
    void RefreshHistogram(bool rescaleCounts);

    // Has no initialiser, so the constructor must fill it before anything reads it.
    std::array<bool, CommandFlagCount> mCommandFlags;
    // Null until SetPageId assigns the page's id.
    QUuid mDisplayIdentifier;
    bool mOwnerFlag = true;
    // Given to new panes as their starting width. While the automatic mode is on and a first pane
    // exists, GetBinWidth reports that pane's width instead.
    double mBinWidth = 1.0;
    // No width chosen by a person or a file yet: the panes take one from the data.
    bool mBinWidthAutomatic = true;
    // Holds 0, 1 or 2 and is derived from mBinModeStyle; change it through ApplyBinMode to keep
    // the two in step. In mode 2 the counts are stacked.
    int mBinMode = 0;
    // Its checks are matched by position with the table of statistic codes.
    ZCheckListWithStateType mStatistics;
    bool mShowBinSeparatorLines = true;
    bool mNormalize = false;
    // Created and deleted through the repository, never with delete. It must outlive the panes
    // built on it.
    ZData::IDataBundle* mHistogramBundle = nullptr;
    // A second copy of what the base class is told, kept so that the getter can answer.
    bool mFillBins = true;
    ZListType mInactiveBinColorStyle;
    // The source for mBinMode; it keeps the index as set, even one that maps to mode 2 by default.
    ZButtonGroupType mBinModeStyle;
};
