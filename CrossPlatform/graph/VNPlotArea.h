#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "CrossPlatform/tables/VNDataLegend.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

#include <QColor>
#include <QStringList>
#include <QUuid>

#include <map>
#include <memory>

class PropertyDataRendererAdapter;
class QCursor;
class ZGraphVisualLayerer;
class ZRedoUndoDataAreaTranslate;
class ZSettings;
namespace ZData {
class IDataBundle;
class IDataMeasurement;
}

// The product's graph pane on the framework plot area: the graph defaults, the properties of the pane
// and of the run under the mouse, and the product's texts. Base of the FFT, scope and histogram panes.
// Main thread only.
class VNPlotArea : public ZPlotArea
{
    Q_OBJECT
    Q_PROPERTY(bool ShowMajorGridLines READ GetShowMajorGridLines WRITE SetShowMajorGridLines)
    Q_PROPERTY(QColor MajorGridLineColor READ GetMajorGridLineColor WRITE SetMajorGridLineColor)
    Q_PROPERTY(bool ShowMinorGridLines READ GetShowMinorGridLines WRITE SetShowMinorGridLines)
    Q_PROPERTY(QColor MinorGridLineColor READ GetMinorGridLineColor WRITE SetMinorGridLineColor)
    Q_PROPERTY(QColor OriginColor READ GetOriginColor WRITE SetOriginColor)
    Q_PROPERTY(ZIntRangeButtonType Opacity READ GetOpacity WRITE SetOpacity)
    Q_PROPERTY(bool ShowLegend READ IsLegendShown WRITE SetShowLegend)
    Q_PROPERTY(bool ShowLockRenderer READ GetShowLockRenderer WRITE SetShowLockRenderer)
    Q_PROPERTY(bool ShowRunSymbols READ GetShowRunSymbols WRITE SetShowRunSymbols)
    Q_PROPERTY(bool ShowDataPoints READ GetShowDataPoints WRITE SetShowDataPoints)
    Q_PROPERTY(bool ShowConnectingLines READ GetShowConnectingLines WRITE SetShowConnectingLines)
    Q_PROPERTY(bool LockOrigin READ IsLockOrigin WRITE SetLockOrigin)
    Q_PROPERTY(bool LockScales READ IsLockScales WRITE SetLockScales)
    Q_PROPERTY(bool AutoScaleFromZero READ IsAutoScaleFromZero WRITE SetAutoScaleFromZero)
    Q_PROPERTY(ZCommand PlotAreaProperties READ GetCommand NOTIFY SignalPropertiesTriggered)
    Q_PROPERTY(ZCommand RunProperties READ GetCommand NOTIFY SignalPropertiesTriggered)

public:
    // The graph, FFT and scope panes: the graph defaults, a dependent axis with its render set when
    // asked, and the independent axis. With an independent-source provider the independent axis
    // shares that bundle and the pane shows the bundle's horizontal measurement.
    VNPlotArea(QGraphicsItem* parent, IPlotAreaOwner* owner, ZGraphVisualLayerer* displayContext,
        ZData::IDataBundle* independentSourceProvider, bool createDependentAxis);
    VNPlotArea(QGraphicsItem* parent, IPlotAreaOwner* owner, ZGraphVisualLayerer* displayContext,
        bool createDependentAxis);
    // The histogram pane: the graph defaults without axes, which that pane makes itself.
    VNPlotArea(QGraphicsItem* parent, IPlotAreaOwner* owner, ZGraphVisualLayerer* displayContext,
        ZData::IDataBundle* independentSourceProvider = nullptr);
    ~VNPlotArea() override;

    // ILinearAxisOwner: the provider given at construction; null without one.
    ZData::IDataBundle* GetAxisBundleSource() override { return mIndependentSourceProvider; }
    // An added axis without owner answers to the pane; a removed one stops answering to it.
    using ZPlotArea::AddAxis;
    using ZPlotArea::RemoveAxis;
    void AddAxis(ZLinearAxis* axis, const ZAxisUsage& where) override;
    ZLinearAxis* RemoveAxis(const ZAxisUsage& where) override;

    ZGraphVisualLayerer* GetDisplayContext() const { return mDisplayContext; }
    // Null for a negative index, an index past the end and on a pane without render sets.
    ZRenderSet* GetRenderSet(int index) const;

    // One adapter per renderer, made on the first request and kept under the renderer's identifier;
    // null for an unknown identifier without properties.
    PropertyDataRendererAdapter* GetRendererAdapter(
        const QUuid& rendererId, ZDataRenderBasicProperties* properties);
    // A replaced renderer: the adapter known for the identifier now edits these properties.
    PropertyDataRendererAdapter* SetRendererAdapterProperties(
        const QUuid& rendererId, ZDataRenderBasicProperties* properties);
    // The adapter of the defaults that new renderers take.
    PropertyDataRendererAdapter* GetPaneAdapter() const { return mPaneAdapter.get(); }
    // A render set gave up or replaced the appearance record of a measurement: the adapter that
    // edited it goes with it.
    void RendererAppearanceRemoved(const QUuid& euid);

    // The pane's render sets are product render sets, its axes product axes with their selectors.
    ZRenderSet* CreateRenderSet() override;
    ZLinearAxis* CreateLinearAxis(bool isIndependent) override;
    // The first axis that the display's selection tools cover takes the span of their selections, as
    // one undo step; a locked axis with a tool of this pane is not fitted; without tools every axis
    // fits its data.
    void ApplyAutoScale(bool dependent, bool independent) override;

    // The pane's element and, once the legend exists, the legend's; loading re-applies the font and
    // tells the owner the pane changed.
    void Save(QDomNode& parent) override;
    void Load(const QDomNode& parent) override;
    bool IsLoading() const { return mLoading; }

    // No minor grid, no legend, no symbols or uncertainties, lines without points, black origin and
    // fixed ranges; the axes collapse to strips when asked.
    void SetMinimalAppearance(bool minimalAxes) override;

    // The value of every dependent axis (left ones first) at the position's height and of the
    // independent axis at its x, with the axes' labels; the position is in the pane's coordinates.
    // Without independent axis its value is 0 and its label empty.
    void GetAxisValuesAt(const QPointF& position, QVector<double>& dependentValues,
        QStringList& dependentLabels, double& independentValue, QString& independentLabel) const;

    // Reads the graph defaults from the settings; values out of range take the defaults or are clamped.
    void ApplyGraphDefaults();

    QColor GetMajorGridLineColor() const;
    void SetMajorGridLineColor(const QColor& colour);
    QColor GetMinorGridLineColor() const;
    void SetMinorGridLineColor(const QColor& colour);
    QColor GetOriginColor() const;
    void SetOriginColor(const QColor& colour);
    // The data area's opacity within 0 to 255; a value outside is clamped.
    ZIntRangeButtonType GetOpacity() const;
    void SetOpacity(const ZIntRangeButtonType& opacity);

    // The statistics the pane's new runs show, set plainly without an undo step: whether the selected
    // ones show, the table of them, and the kinds 0 minimum, 1 maximum, 2 mean, 3 standard deviation
    // and 4 count.
    void ApplyStatistics(bool shown, bool tabular, const QList<int>& kinds);

    // Shown: visible, laid out and kept where it stands; the owner lays the pane out again.
    void SetShowLegend(bool show);
    bool IsLegendShown() const;
    bool GetWantsLegend() const { return mShowLegend; }
    VNDataLegend* GetLegend() const { return mLegend; }
    // The legend stays inside the data area and fits its rows again.
    void RelayoutLegend();
    // The legend's sections take the pane's font.
    void FontChanged() override;

    // Render-set notices, passed on to the display: a hidden or removed run is no longer the hovered
    // one; shown and hidden runs and the active run reach the display unless the notices are
    // suppressed; a shown run's lock reaches it always.
    void InputAdded(ZRenderSet* renderSet, const ZDataToken& token) override;
    void InputRemoved(ZRenderSet* renderSet, const ZDataToken& token) override;
    void InputSourceDeleted(
        ZRenderSet* renderSet, ZData::IDataSource* source, const ZDataToken& token) override;
    void InputSourceUndeleted(
        ZRenderSet* renderSet, ZData::IDataSource* source, const ZDataToken& token) override;
    void OnRendererVisibilityChanged(
        ZRenderSet* renderSet, const ZDataToken& renderer, const ZDataToken& token, bool shown) override;
    void OnRendererLockChanged(
        ZRenderSet* renderSet, const ZDataToken& renderer, const ZDataToken& token, bool locked) override;
    void OnRendererActiveChanged(ZRenderSet* renderSet, const ZDataToken& renderer, bool active) override;
    void OnRendererSourceTypeChanging(ZRenderSet* renderSet, const ZDataToken& renderer, int typeBefore,
        const ZDataToken& tokenBefore, int typeAfter, const ZDataToken& tokenAfter) override;
    void RendererRemoved(ZRenderSet* renderSet, ZTwoDimensionDataRender* renderer, bool kept) override;
    // A new renderer's data set enters the legend when it is shown.
    void RendererChanged(ZRenderSet* renderSet, ZTwoDimensionDataRender* renderer) override;
    void SetSuppressRendererNotifications(bool suppress) { mSuppressRendererNotifications = suppress; }
    // A render set hides its older runs for a new run shown alone. Meanwhile the notices are
    // suppressed; at the end the display hears once of each run whose visibility the batch changed,
    // so that the tools of a hidden run hide with it.
    void SetRendererBatch(ZRenderSet* renderSet, bool on) override;
    bool AreRendererNotificationsSuppressed() const { return mSuppressRendererNotifications; }

    // The legend's choice of runs: every active run that does not show all the chosen data sets is made
    // inactive, then each chosen data set's render set makes it active. An empty choice leaves no run
    // active and tells the display once. Ignored while the render sets suppress notices.
    void OnDataSetsActivated(const QVector<VNDataLegend::VNDataSetActivationItem>& items);
    void OnLegendPressed(VNDataLegend&) { }
    void OnLegendFocusChanged(VNDataLegend& legend, bool focused);

    // The run under the mouse: only in run-property mode, one undo step each.
    bool GetShowLockRenderer() const;
    void SetShowLockRenderer(bool locked);
    // The pane's own lock is the hovered run's; loading the pane's defaults changes no run.
    void SetLockRenderer(bool locked) override
    {
        if (!mLoading)
            SetShowLockRenderer(locked);
    }
    bool GetShowRunSymbols() const;
    void SetShowRunSymbols(bool show);
    bool GetShowDataPoints() const;
    void SetShowDataPoints(bool show);
    bool GetShowConnectingLines() const;
    void SetShowConnectingLines(bool show);

    // The owner's option; false and nothing without owner.
    bool IsAutoScaleFromZero() const;
    void SetAutoScaleFromZero(bool on);
    ZCommand GetCommand() const { return ZCommand(); }

    // The area under the curves of every render set: one undo step per render set.
    void SetAreaUnderCurveOfActiveRenderers(int value) override;

    // A data point of an active renderer lies under the mouse; GetMetaData computes it afresh.
    bool IsRunPropertyMode() const { return mRunPropertyMode; }
    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    // A run recorded for a measurement the pane shows joins it when the pane's behaviour for new data
    // sets asks for it (1 the latest alone, 2 all of them; 0 none): without this a display set up
    // before Record Data would stay empty.
    bool ShouldFollowNewDataSet(ZRenderSet*, const ZData::ZDataSetAddedEventArgs&) override
    {
        return GetBehaviorWhenNewDataSetAdded() != 0;
    }
    void HandleNewDataSet(ZRenderSet*, const ZData::ZDataSetAddedEventArgs&) override { }
    // A run that goes or comes back, and rows of a shown run that change: the graph's axes follow
    // them as its way of following says.
    void DataSetRemoved(ZRenderSet* renderSet, const ZDataToken& token, bool recoverable) override;
    void DataSetUndeleted(ZRenderSet* renderSet, const ZDataToken& token) override;
    void OnRendererDataChanged(ZRenderSet* renderSet, const ZDataToken& token, int kind) override;
    void NearestPointHandled(int state, ZTwoDimensionDataRender* item,
        const ZData::ZFindNearestPointEventArgs& point, int distance) override;

    // IDataAreaOwner: a drag is one undo step with the release of the axis locks it needs; a press that
    // moves nothing records nothing.
    void BeginDataAreaTranslation(QGraphicsSceneMouseEvent* event) override;
    void EndDataAreaTranslation() override;
    // A click without drag: at the movie-sync point it moves the playback time there, undoably.
    void DataAreaTranslationCancelled() override;

    // IFloatingButtonOwner: the graph tools the owner allows, at the point under the mouse.
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;
    void OnFloatingButtonsRemoved() override { mToolButtonsShown = false; }
    bool AreToolButtonsShown() const { return mToolButtonsShown; }
    // What the last nearest-point search found: 1 a data point under the mouse, 4 kept while the
    // buttons wait for a click, 0 nothing.
    int GetHoverState() const { return mHoverState; }
    QPointF GetMovieSyncPoint() const { return mMovieSyncPoint; }

    // ZPlotAreaAppearanceControl
    void ShowMajorGridLinesChanged() override;
    void ShowMinorGridLinesChanged() override;

    // ZPlotAreaUITextProvider: every text comes from the text table, looked up on each call.
    QString CreateDependentAxisWithDataText() const override;
    QString ChangeIndependentAxisText() const override;
    QString ChangeIndependentAxisText2() const override;
    QString LinearAxisCreationText() const override;
    QString LinearAxisDeletionText() const override;
    QString LinearAxisMoveText() const override;
    QString ChangeIndependentAxisUnitText() const override;
    QString DataAreaMouseWheelZoomText() const override;
    QString DataAreaTranslateText() const override;
    QString HideActiveRenderersText() const override;
    QString HideUserEnteredDataSetText() const override;
    QString ShowUserEnteredDataSetText() const override;
    QString LockUserEnteredDataSetText() const override;
    QString UnlockUserEnteredDataSetText() const override;
    QString HideRunText() const override;
    QString ShowRunText() const override;
    QString LockRunText() const override;
    QString UnlockRunText() const override;
    QString HideDataStreamText() const override;
    QString ShowDataStreamText() const override;
    QString LockDataStreamText() const override;
    QString UnlockDataStreamText() const override;
    QString AddCurveFitText() const override;
    QString RemoveCurveFitText() const override;
    QString CurveFitName(int kind) const override;
    QString IncrementOffsetsText(int kind) const override;
    QString RemoveOffsetsText(int kind) const override;
    QString SetOffsetsText(int kind) const override;
    QString IncrementOffsetsShortText(int kind) const override;
    QString UpdateSelectedStatisticsText() const override;
    QString AllAxesScaleTogetherText() const override;
    QString GetChangeIndependentQuickCalcText() const override;
    QString GetAddQuickCalcText() const override;
    QString GetRemoveQuickCalcText() const override;

protected:
    // A colour kept in the settings as an unsigned ARGB number; anything else gives the default.
    static QColor ReadSettingsColour(
        const ZSettings& settings, const QString& key, const QColor& defaultColour);
    // The panes that make their own floating buttons note whether they show.
    void SetToolButtonsShown(bool shown) { mToolButtonsShown = shown; }
    // The look of the runs: one undo step per key, for the pane's defaults and its renderers.
    void keyPressEvent(QKeyEvent* event) override;
    // No search while the owner blocks hovering or the tool buttons wait for a click.
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    // The workspace's property menu for the pane; ignored without a workspace.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    // Listens to the focus changes of the scene it enters.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // The first show places the legend and takes its visibility from the settings.
    void showEvent(QShowEvent* event) override;
    // The legend keeps inside the new data area.
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

signals:
    void SignalPropertiesTriggered();

public slots:
    // The hovered run's properties in run-property mode, else the pane's, in the workspace's panel.
    void SlotPropertiesTriggered();
    void SlotRemovePlotAreaTriggered();
    void SlotCreateCoordinateTool() { CreateToolAtPoint(2); }
    void SlotCreateTextAnnotationTool() { CreateToolAtPoint(1); }
    void SlotCreateSlopeTool() { CreateToolAtPoint(3); }
    // The floating buttons hide themselves when the focus goes elsewhere; the pane notes it.
    void OnFocusItemChanged(QGraphicsItem* newFocusItem, QGraphicsItem* oldFocusItem, Qt::FocusReason reason);

private:
    void Initialise();
    void CreateLegend();
    void DestroyLegend();
    // What the pane tells the legend about its runs; the selection changes that follow choose no runs.
    template <typename Change> void FeedLegend(Change change)
    {
        if (!mLegend)
            return;
        const bool applying = mApplyingLegendChoice;
        mApplyingLegendChoice = true;
        change(*mLegend);
        mApplyingLegendChoice = applying;
    }
    // The measurement the token names, for the legend; null for other sources and without repository.
    static ZData::IDataMeasurement* LegendMeasurement(const ZDataToken& token);
    // The renderer under the mouse when its point is touched, else null.
    ZTwoDimensionDataRender* RunUnderMouse() const;
    // In movie-time sync, a point of the played-back run over time can move the playback there.
    bool IsMovieSyncRenderer(ZTwoDimensionDataRender* renderer) const;
    void PushRunProperty(int textId, int kind, bool value);
    void CreateToolAtPoint(int kind);
    template <typename Value> void PushShortcut(int textId, int kind, Value value, bool activeOnly);

    ZGraphVisualLayerer* mDisplayContext;
    ZData::IDataBundle* mIndependentSourceProvider = nullptr;
    std::unique_ptr<PropertyDataRendererAdapter> mPaneAdapter;
    std::map<QUuid, std::unique_ptr<PropertyDataRendererAdapter>> mRendererAdapters;
    int mHoverState = 0;
    bool mRunPropertyMode = false;
    bool mShowLegend = false;
    VNDataLegend* mLegend = nullptr;
    // Set while the legend's choice of runs is applied, so that the runs it activates do not select
    // legend cells in turn.
    bool mApplyingLegendChoice = false;
    // The legend's place came from the file.
    bool mLegendPlaceLoaded = false;
    bool mToolButtonsShown = false;
    bool mLoading = false;
    bool mSuppressRendererNotifications = false;
    // The runs whose visibility changed during a render set's batch, told to the display at its end.
    bool mInRendererBatch = false;
    QList<ZDataToken> mBatchVisibilityChanges;
    // The data point under the mouse while the movie-sync cursor shows; (0,0) otherwise.
    QPointF mMovieSyncPoint;
    std::unique_ptr<QCursor> mMovieSyncCursor;
    // The axis locks a press released, recorded only when the drag moves the axes.
    std::unique_ptr<ZRedoUndoDataAreaTranslate> mPendingLockRelease;
};
