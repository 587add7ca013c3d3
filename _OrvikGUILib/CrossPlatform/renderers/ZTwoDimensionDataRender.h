#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererUITextProvider.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QGraphicsItem>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QUuid>
#include <QVector>

#include <cstdint>
#include <memory>

class ICurveFitDisplayItemOwner;
class ITwoDimensionDataRendererOwner;
class QDomElement;
class ZAdapterToken;
class ZCurveFitDisplayItem;
class ZGraphSelectionTool;
class ZGraphTool;
class ZLinearAxis;
class ZPlotArea;
class ZSingleValueDataRenderer;
class ZSingleValueRenderer;
class ZTwoDimensionDataRenderAggregator;
class ZDataValue;
class ZStatisticsRecord;

namespace ZData {
class ISingleValueDataSource;
class IDataBundle;
class IDataBundle2D;
class IDataInfo;
class IDataSource;
class ZBundleDataChangedEventArgs;
class ZDataBundleDeletedEventArgs;
class ZDataStatsEventArgs;
class ZDataSetNameChangedEventArgs;
class ZDataSymbolChangedEventArgs;
class ZErrorOptionsChangedEventArgs;
class ZInputDataSetChangedEventArgs;
class ZInputDataSetDeletedEventArgs;
class ZInputDataSourceChangedEventArgs;
class ZInputDataSourceDeletedEventArgs;
class ZInputDataSourceTypeChangingEventArgs;
class ZInputNumberFormatterChangedEventArgs;
class ZInputUnitChangedEventArgs;
class ZNameChangedEventArgs;
class ZSelectionEventArgs;
class ZSelectionUpdatedEventArgs;
}

// Draws one two-column bundle (input 0 against input 1) between two axes inside the data area.
// It owns the bundle and hands it back to the repository when it goes. It is its own appearance set:
// every change hook of the basic properties reaches it. Main thread only.
class ZTwoDimensionDataRender : public QGraphicsItem,
                                public ZData::IDataBundleOwner,
                                public ZDataRenderBasicProperties,
                                public ZTwoDimensionDataRendererUITextProvider,
                                public ZLinearAxisCustomer,
                                public ZEventHandlerHost
{
public:
    ZTwoDimensionDataRender(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
        ITwoDimensionDataRendererOwner* owner, ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis,
        ZLinearAxis* yAxis, ZPlotArea* plotArea, ZTwoDimensionDataRenderAggregator* aggregator,
        bool scrollOnStart, bool show);
    ~ZTwoDimensionDataRender() override;
    ZTwoDimensionDataRender(const ZTwoDimensionDataRender&) = delete;
    ZTwoDimensionDataRender& operator=(const ZTwoDimensionDataRender&) = delete;

    QRectF boundingRect() const override { return mArea; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Shown or hidden, the item is painted again whole.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    ITwoDimensionDataRendererOwner* GetOwner() const { return mOwner; }
    void SetOwner(ITwoDimensionDataRendererOwner* owner) { mOwner = owner; }
    ZData::IDataBundle2D* GetBundle() const { return mBundle; }
    // The token of the dependent input: the run this renderer shows.
    virtual ZDataToken GetDataToken() const;
    ZDataRenderBasicProperties& GetBasicProperties() { return *this; }
    const ZDataRenderBasicProperties& GetBasicProperties() const { return *this; }
    ZLinearAxis* GetIndependentAxis() const { return mXAxis; }
    ZLinearAxis* GetDependentAxis() const { return mYAxis; }
    ZPlotArea* GetPlotArea() const;
    // Under the plot area's data area, fitted to it.
    virtual void SetPlotArea(ZPlotArea* plotArea);
    // The plot area lists a selection tool over this renderer's dependent axis.
    bool HasSelectionTools() const;
    ZTwoDimensionDataRenderAggregator* GetAggregator() const { return mAggregator; }
    // Leaves the previous aggregator; a shown renderer joins the new one.
    void SetAggregator(ZTwoDimensionDataRenderAggregator* aggregator);

    // Shows or hides the renderer through its ShowRenderer property.
    void SetShown(bool show);
    // Keeps ShowRenderer and Active so that a later step can put them back.
    void RememberShownState();
    bool GetSavedShowRenderer() const { return mSavedShowRenderer; }
    bool GetSavedActive() const { return mSavedActive; }
    // What a holder of the renderer noted before the renderer's own events could overwrite it.
    void SetSavedState(bool shown, bool active)
    {
        mSavedShowRenderer = shown;
        mSavedActive = active;
    }
    // The value range of each input, limited to finite doubles: x from input 0, y from input 1. A
    // range the bundle cannot tell leaves its coordinates as they are; true when y had one.
    bool GetDataExtents(QPointF& minimum, QPointF& maximum) const;
    // An integer option of the render set for the dependent input (the statistics selector).
    void SetDependentInputOption(int value);
    // What the owner keeps attached to this renderer; empty without an owner.
    QVector<ZGraphTool*> GetAttachedItems() const;
    // An adapter change of the dependent input: the attached items hear of it, then the bundle applies it.
    void ApplyDependentAdapterToken(const ZAdapterToken& token);
    // The bundle's selection and exclusion state, for the commands that act on it; false without one.
    // Whether any row is excluded is read from a long run's row marks once they cover every row.
    bool HasExcludedData() const;
    bool HasExcludedSelection() const;
    bool HasIncludedSelectedData() const;
    // The smallest and largest value the run's rows hold, from the long run's column summary once it
    // covers every row, else read from a short run's rows; false when neither tells.
    bool GetRowValueRange(double& low, double& high);
    // The selection tools start the drawing again from the first row when their selection changes.
    void RestartDrawing();

    // Mode 16 compares the data source only, 48 also the data set.
    bool UsesDataToken(const ZDataToken& token, int flags) const;
    bool GetMarkerMargins(double& left, double& right, double& bottom, double& top) const;
    // Takes the rectangle of the parent data area.
    void FitToDataArea();

    // The pixel polyline that paint draws, for the current area and axes.
    QVector<QPointF> MapPoints() const;

    // Drawing: a redraw reads the rows in batches of mPointsPerPaint per paint, one paint after another
    // and on a 200 ms timer, until the range is drawn. Rows too many for one paint, or still arriving,
    // go into an image that each paint adds its rows to; appended rows are then the only ones drawn,
    // while a change of the view, the look or the rows starts the drawing again. A connected line with
    // more rows than the pixel columns it spans is drawn per column from the block summary, and points
    // keep their markers only where they are few per column.
    virtual void RequestRedraw();
    virtual void ResetDrawing();
    void StopRedraw();
    // While a batch of changes runs (batches nest) redraw requests wait; the end of the outermost batch
    // redraws once when one was asked for.
    void BeginBatch();
    void EndBatch();
    bool IsInBatch() const { return mBatchDepth > 0; }
    virtual void SetPointsPerPaint(int count);
    int GetPointsPerPaint() const { return mPointsPerPaint; }
    // Rows up to lastRow arrived: the range grows (or starts) and a paint is scheduled.
    virtual void RowsAppended(int lastRow);
    // What a data change of the bundle does to the drawing once the renderer has decided to follow it:
    // the full-redraw flag and the reasons and kinds of change.
    void ApplyDataChange(const ZData::ZBundleDataChangedEventArgs& args, bool fullRedraw);
    void SetUseCacheImage(bool on);
    bool IsUsingCacheImage() const { return mUseCacheImage; }
    bool IsRedrawTimerRunning() const;
    bool IsRedrawPaused() const { return mRedrawPaused; }
    void SetAutoScroll(bool on) { mAutoScroll = on; }
    bool IsAutoScroll() const { return mAutoScroll; }

    bool MapToPixels(const ZDataValue& x, const ZDataValue& y, QPointF& point) const;
    void AddValuePoint(int row, const ZDataValue& x, const ZDataValue& y);
    void AddPoint(const QPointF& point, bool selected);
    void AddErrorBars(int row, const QPointF& point);
    void FlushSelectionRun();
    // withArea false leaves the area under the curve out (drawn already, per column).
    void DrawData(QPainter* painter, bool withArea = true);
    void DrawAreaUnderCurve(QPainter* painter, QVector<QPointF>& points);
    void DrawExcludedPoints(QPainter* painter, const QVector<QPointF>& points);
    virtual void DrawPoints(QPainter* painter, const QVector<QPointF>& points, const QColor& color);
    void DrawDataSymbols(QPainter* painter);
    void DrawSymbolAt(QPainter* painter, const QPointF& point, double width, double height);
    virtual void DrawRecentPoints(QPainter* painter);
    virtual void UpdateLabelAnchor();
    void ResetAreaTracking();

    // The data range widened by the shown errors; NaN where nothing applies, untouched without a bundle.
    virtual void GetUncertaintyExtents(QPointF& minimum, QPointF& maximum);
    bool GetRowRangeBounds(
        QPointF& minimum, QPointF& maximum, bool& xFound, bool& yFound, int first, int last);
    bool ExpandByDecorationMargins(QPointF& minimum, QPointF& maximum);
    bool GetDecorationMargins(double& left, double& right, double& bottom, double& top) const;

    // Hover hit tests; distances are squared pixels. 0: nothing within the maximum, 1 the row's point,
    // 2 the segment to the previous row, 3 the segment to the next row.
    int PointNearRow(int row, const QPointF& scenePoint, double maximum, QPointF& point);
    int NearestPointOnRow(int row, const QPointF& scenePoint, double maximum, QPointF& point);
    int HitTestRow(int row, const QPointF& scenePoint, double maximum, bool withRowPoint, bool withSegments,
        QPointF& rowPoint, bool& previousHit, QPointF& previousNearest, bool& nextHit, QPointF& nextNearest);
    // The hover hit test of a row at a scene position: the ordinary test (the row's point, limit 500)
    // answers 0 or 1, the wide one (point and segments, limit 50000) 0 to 3.
    int HitTestHover(int row, const QPointF& scenePoint, bool wide);
    // The hover marker: 0 none, 1 on the row's point, 2 and 3 on the segment to the previous and the
    // next row; the position in the renderer's coordinates. Drawn again, and true, only on a change.
    bool SetHoverMarker(int state, const QPointF& position);
    int GetHoverState() const { return mHoverState; }
    QPointF GetHoverPosition() const { return mHoverPosition; }
    // 1 with the next row's values, 0 when it cannot be read, 2 past the range.
    virtual int NextPoint(ZDataValue& x, ZDataValue& y);

    int GetFirstRow() const { return mFirstRow; }
    int GetLastRow() const { return mLastRow; }
    int GetNextRow() const { return mNextRow; }
    int GetSkippedCount() const { return mSkippedCount; }
    int GetUnmappableCount() const { return mUnmappableCount; }
    int GetDrawnCount() const { return mDrawnCount; }
    double GetBarHalfWidth() const { return mBarHalfWidth; }
    const QVector<QLineF>& GetLineSegments() const { return mLineSegments; }
    const QVector<QPointF>& GetPoints() const { return mPoints; }
    const QVector<QPointF>& GetExcludedPoints() const { return mExcludedPoints; }
    const QVector<QRectF>& GetFillRects() const { return mFillRects; }
    const QVector<QVector<QLineF>>& GetSelectionRuns() const { return mSelectionRuns; }
    const QVector<QPointF>& GetIsolatedSelectedPoints() const { return mIsolatedSelectedPoints; }
    // Bars and caps of one side: 0 dependent (bars, upper, lower), 1 independent (bars, right, left).
    const QVector<QLineF>& GetErrorBarLines(int side, int part) const;
    QPointF GetLabelAnchor() const { return mLabelAnchor; }
    // Vertices that the last paint of a long series reduced its new rows to (0 when the last paint drew
    // rows one by one or had none to add).
    int GetDecimatedVertexCount() const { return mDecimatedVertexCount; }
    // Whether the rows are drawn per pixel column.
    bool IsDrawingColumns() const { return mDrawingColumns; }
    // While a page prints, each paint draws every row of the range: the sheet is drawn once.
    void SetPrinting(bool printing) { mPrinting = printing; }
    bool IsPrinting() const { return mPrinting; }
    // Whether the points of the range are drawn with markers.
    bool MarkersAreFew() const;

    // Renderers made in the process before this one; picks the start colour and line style.
    int32_t GetSerialNumber() const { return mSerialNumber; }
    static QColor GetStartColor(int32_t serialNumber);
    // A data set's colour, which carries no alpha, as drawn.
    static QColor OpaqueColor(uint32_t rgb);
    static int32_t GetStartLineStyle(int32_t serialNumber);
    // Set by the render set: deletions then leave ShowRenderer and Active to be restored by it.
    void SetKeepVisibilityMemory(bool keep) { mKeepVisibilityMemory = keep; }
    bool GetKeepVisibilityMemory() const { return mKeepVisibilityMemory; }
    const QUuid& GetUniqueId() const { return mUniqueId; }
    const QUuid& GetDependentDataSetId() const { return mDependentDataSetId; }
    const QString& GetDependentLabel() const { return mDependentLabel; }
    const QString& GetIndependentSourceName() const { return mIndependentSourceName; }
    QUuid GetBundleId() const;
    void SetBundleSelectionGroup(const QUuid& id);
    void SetCurveFitOwner(ICurveFitDisplayItemOwner* owner);
    void SetXAxis(ZLinearAxis* axis);
    void SetYAxis(ZLinearAxis* axis);
    // Whether the dependent data set is the newest run of the experiment.
    bool IsShowingLatestRun() const;
    const QList<ZCurveFitDisplayItem*>& GetCurveFitItems() const { return mCurveFitItems; }
    // The curve-fit item made last; null when there is none.
    ZCurveFitDisplayItem* GetLastChildItem() const
    {
        return mCurveFitItems.isEmpty() ? nullptr : mCurveFitItems.last();
    }
    ZSingleValueDataRenderer* GetSingleValueRenderer() const { return mSingleValueRenderer; }
    void ForgetSingleValueRenderer() { mSingleValueRenderer = nullptr; }

    // Texts by which the renderer names its data.
    QString GetDescription(int input) const;
    static QString DescribeDataToken(const ZDataToken& token);
    static QString GetSourceTypeName(int32_t typeCode);
    static QString GetGroupKindName(int32_t groupKind);

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

    // ZTwoDimensionDataRendererUITextProvider
    QString GetMinimumText() const override;
    QString GetMaximumText() const override;
    QString GetMeanText() const override;
    QString GetStandardDeviationText() const override;
    QString GetCountText() const override;
    QString GetLabelWithUnitFormat() const override;
    QString GetLabelFormat() const override;

    // ZLinearAxisCustomer
    void AxisRangeChanged(ZLinearAxis* axis) override;
    void AxisGeometryChanged(ZLinearAxis* axis) override;
    void AxisRangeChangedByUser(ZLinearAxis* axis) override;
    void AxisRemoved(ZLinearAxis* axis) override;
    void AxisDestroyed(ZLinearAxis* axis) override;

    // Basic properties: saving, loading and the change hooks.
    void SaveBasicProperties(QDomElement& parent) override;
    void LoadBasicProperties(const QDomElement& parent) override;
    void BaseColorChanged() override
    {
        UpdateStatisticsColours();
        RequestRedraw();
    }
    void LineStyleChanged() override { RequestRedraw(); }
    void ColorChoiceStrategyChanged() override { RequestRedraw(); }
    void UseSolidLineChanged() override { RequestRedraw(); }
    void UseBlackForConnectingLineChanged() override { RequestRedraw(); }
    void FillDescenderOrRectangleChanged() override { RequestRedraw(); }
    void AntialiasedDrawingChanged() override { RequestRedraw(); }
    void ShowUncertaintyChanged() override { RequestRedraw(); }
    void ShowAreaUnderCurveChanged() override { RequestRedraw(); }
    void ShowHeadOfDataWhenRecordingChanged() override { update(); }
    void ShowConnectingLinesChanged() override;
    void ConnectingLineStyleChanged() override;
    void LineThicknessSettingChanged() override;
    void ShowDataPointsChanged() override;
    void DataPointSizeChanged() override;
    void DataPointAppearanceChanged() override;
    void ShowDataSymbolChanged() override;
    void DataSymbolSizeChanged() override;
    void ApplyMasterOpacityChanged() override;
    void MasterOpacityChanged() override;
    void DataSymbolChanged() override;
    void ShowDependentUncertaintyChanged() override;
    void ShowIndependentUncertaintyChanged() override;
    void ShowRendererChanged() override;
    void LockRendererChanged() override;
    void ActiveChanged() override;
    void StatisticsSelectionChanged() override { ShowSelectedStatisticsChanged(); }
    void ShowMinimumStatisticChanged() override { ShowSelectedStatisticsChanged(); }
    void ShowMaximumStatisticChanged() override { ShowSelectedStatisticsChanged(); }
    void ShowMeanStatisticChanged() override { ShowSelectedStatisticsChanged(); }
    void ShowStandardDeviationStatisticChanged() override { ShowSelectedStatisticsChanged(); }
    void ShowCountStatisticChanged() override { ShowSelectedStatisticsChanged(); }
    void ShowNonTimeIndependentStatisticsChanged() override { ShowSelectedStatisticsChanged(); }
    void ShowModeStatisticChanged() override { }
    void ShowMedianStatisticChanged() override { }
    void DataSmoothingSpanChanged() override;
    void IndependentOffsetChanged() override;
    void DependentOffsetChanged() override;
    void FontChanged() override { ApplyFontToOverlays(); }
    // In a simplified plot area the copy ends as a plain, active, opaque line.
    void ApplyBasicProperties(const ZDataRenderBasicProperties& source) override;
    // Passes the value to the curves of the fits; ShowCurveFits itself stays.
    void SetShowCurveFits(bool shown) override;
    bool GetShowCurveFits() const override { return mShowCurveFits; }

    // Uncertainty settings, kept in the bundle's error options of each input.
    void SetShowDependentUncertainty(bool show) override;
    bool GetShowDependentUncertainty() const override;
    void SetShowIndependentUncertainty(bool show) override;
    bool GetShowIndependentUncertainty() const override;
    void SetDependentErrorUncertaintyType(int32_t type) override;
    int32_t GetDependentErrorUncertaintyType() const override;
    void DependentErrorUncertaintyTypeChanged() override;
    void SetIndependentErrorUncertaintyType(int32_t type) override;
    int32_t GetIndependentErrorUncertaintyType() const override;
    void IndependentErrorUncertaintyTypeChanged() override;
    double GetDefaultDependentErrorUncertainty() const override;
    double GetDefaultIndependentErrorUncertainty() const override;
    void SetMaxPercentDependentErrorUncertainty(double value) override;
    double GetMaxPercentDependentErrorUncertainty() const override;
    void MaxPercentDependentErrorUncertaintyChanged() override;
    void SetMinPercentDependentErrorUncertainty(double value) override;
    double GetMinPercentDependentErrorUncertainty() const override;
    void MinPercentDependentErrorUncertaintyChanged() override;
    void SetMaxSpecificDependentErrorUncertainty(double value) override;
    double GetMaxSpecificDependentErrorUncertainty() const override;
    void MaxSpecificDependentErrorUncertaintyChanged() override;
    void SetMinSpecificDependentErrorUncertainty(double value) override;
    double GetMinSpecificDependentErrorUncertainty() const override;
    void MinSpecificDependentErrorUncertaintyChanged() override;
    void SetMaxDataSourceDependentErrorUncertainty(const ZDataTokenProperty& source) override;
    ZDataTokenProperty GetMaxDataSourceDependentErrorUncertainty() const override;
    void MaxDataSourceDependentErrorUncertaintyChanged() override;
    void SetMinDataSourceDependentErrorUncertainty(const ZDataTokenProperty& source) override;
    ZDataTokenProperty GetMinDataSourceDependentErrorUncertainty() const override;
    void MinDataSourceDependentErrorUncertaintyChanged() override;
    void SetMaxPercentIndependentErrorUncertainty(double value) override;
    double GetMaxPercentIndependentErrorUncertainty() const override;
    void MaxPercentIndependentErrorUncertaintyChanged() override;
    void SetMinPercentIndependentErrorUncertainty(double value) override;
    double GetMinPercentIndependentErrorUncertainty() const override;
    void MinPercentIndependentErrorUncertaintyChanged() override;
    void SetMaxSpecificIndependentErrorUncertainty(double value) override;
    double GetMaxSpecificIndependentErrorUncertainty() const override;
    void MaxSpecificIndependentErrorUncertaintyChanged() override;
    void SetMinSpecificIndependentErrorUncertainty(double value) override;
    double GetMinSpecificIndependentErrorUncertainty() const override;
    void MinSpecificIndependentErrorUncertaintyChanged() override;
    void SetMaxDataSourceIndependentErrorUncertainty(const ZDataTokenProperty& source) override;
    ZDataTokenProperty GetMaxDataSourceIndependentErrorUncertainty() const override;
    void MaxDataSourceIndependentErrorUncertaintyChanged() override;
    void SetMinDataSourceIndependentErrorUncertainty(const ZDataTokenProperty& source) override;
    ZDataTokenProperty GetMinDataSourceIndependentErrorUncertainty() const override;
    void MinDataSourceIndependentErrorUncertaintyChanged() override;
    void SyncErrorUncertaintyTypes() override;
    void SyncInheritedErrorUncertaintyTypes() override;

    // The renderer's own operations, which the product renderers override.
    // A point the plot area hands to every renderer; the product renderers use it, this one does not.
    virtual void ReceivePoint(const QPointF&) { }
    virtual void CurveFitItemsOff() { }
    virtual void CurveFitItemsOn() { }
    // Shows or hides the fits over the data of one owner (the renderer itself or a selection tool).
    virtual void SetCurveFitShown(const void* dataOwner, bool shown);
    virtual void Refresh() { RequestRedraw(); }
    // The selection tools among these that hold this renderer push their ranges and activation to the
    // bundles again, and the drawing starts over when one did.
    virtual void ReapplySelections(const QVector<ZGraphSelectionTool*>& tools);
    virtual void RefreshSingleValueOverlay();
    // The overlay that draws a single-value source instead of points; needs the y axis.
    void CreateSingleValueOverlay(ZData::ISingleValueDataSource* source);
    // The base makes no item: it tells the owner and answers null.
    virtual ZCurveFitDisplayItem* CreateCurveFitItem(int32_t fitType, bool restoring, int32_t shown);
    // The flag is for the product renderers, which hide a fit by it before it goes.
    virtual void RemoveCurveFitItem(int32_t fitType, bool show);
    virtual void SetCurveFitItemShown(int32_t fitType, bool shown);
    virtual ZCurveFitDisplayItem* GetCurveFitItem(int32_t fitType) const;
    virtual bool IsSeriesRenderer() const { return true; }
    virtual void GetShownCurveFitTypes(QVector<int32_t>& types) const;
    virtual void ToggleVisualStats();
    virtual void ApplyFontToOverlays();
    virtual bool GetCurveFitExtents(QPointF&, QPointF&) const { return false; }
    virtual void DependentSourceChanged() { }
    // New statistics of an input arrived (after the statistics overlays took them).
    virtual void StatisticsArrived(const ZData::ZDataStatsEventArgs&) { }
    // The dependent input's number format changed (after the dependent overlays took it).
    virtual void DependentNumberFormatChanged(const ZData::ZInputNumberFormatterChangedEventArgs&) { }
    virtual void IndependentSourceChanged() { }
    virtual void OnInputDataSetDeleted(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetDeletedEventArgs& args);
    virtual void OnInputDataSetUndeleted(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args);
    virtual void OnSelectionChanged(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    virtual void OnSelectionUpdated(ZData::IDataBundle& bundle, ZData::ZSelectionUpdatedEventArgs& args);
    virtual void OnSecondSelectionChanged(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    virtual void OnThirdSelectionChanged(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    virtual void OnFourthSelectionChanged(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    virtual void IndependentSourceNameChanged(ZData::IDataSource&, ZData::ZNameChangedEventArgs&) { }
    virtual void DependentSourceNameChanged(ZData::IDataSource&, ZData::ZNameChangedEventArgs&) { }
    virtual void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);

    void SubscribeToBundle();
    void UnsubscribeFromBundle();

    // Statistics overlays: marks of the minimum, maximum, mean, standard deviation and count of the
    // dependent values on the y axis and, for an independent input that is not time, of the
    // independent values on the x axis. Slots by statistic; mode and median are never made.
    enum StatisticsSlot : int {
        StatisticMinimum = 0,
        StatisticMaximum = 1,
        StatisticMean = 2,
        StatisticStandardDeviation = 3,
        StatisticMode = 4,
        StatisticMedian = 5,
        StatisticCount = 6,
        StatisticSlotCount = 7
    };
    virtual void UpdateStatisticsOverlays(bool independent, bool dependent);
    // Deletes the seven overlays of each named group, telling the owner once per group.
    void DeleteStatisticsOverlays(bool independent, bool dependent);
    void ShowSelectedStatisticsChanged() override;
    bool IsStatisticsOverlayVisible() const;
    void ApplyStatisticsVisibility();
    void UpdateStatisticsValues();
    void UpdateStatisticsColours();
    void ApplyNumberFormats(bool independent, bool dependent);
    void StatisticsOpacityChanged(double requested) override;
    void ShowStandardDeviationStatisticGradientChanged() override;
    void ApplyStatisticsSelection(
        bool minimum, bool maximum, bool mean, bool standardDeviation, bool count, bool tabular) override;
    void OnStatisticsArrived(ZData::IDataBundle& bundle, const ZData::ZDataStatsEventArgs& args);
    // The independent input has a source that is not a time measurement; false without a bundle.
    bool HasNonTimeIndependentSource() const;
    // ShowNonTimeIndependentStatistics and an independent source that is not time.
    bool IsIndependentStatisticsAllowed() const;
    ZSingleValueRenderer* GetStatisticsOverlay(bool independent, int statistic) const;

protected:
    static constexpr int IndependentInput = 0;
    static constexpr int DependentInput = 1;

    // The overlay of one statistic, not yet given its band and gradient settings; the product
    // renderers make their own boxes here.
    virtual ZSingleValueRenderer* CreateStatisticsOverlay(bool independent, int statistic,
        const QString& label, double startValue, int placementKind, const QColor& colour);
    // Where an overlay's box sits against its value (the overlay kinds).
    virtual int StatisticsPlacementKind(bool independent, int statistic) const;

    // Copies a stored set of basic properties without change hooks, and the error-bar flags it carries
    // into the bundle that keeps them.
    void TakeOverBasicProperties(const ZDataRenderBasicProperties& source);

    // The canvas renderer moves the connecting-line builder's pen and takes the segments it made.
    void PlacePen(const QPointF& pixel);
    QVector<QLineF> TakeLineSegments();
    // The histogram renderer's bins add their tops to the drawn points.
    void AppendDrawnPoint(const QPointF& point) { mPoints.append(point); }

    // Curve fits, the single-value overlay and the visibility memory. The derived renderers make the
    // curve-fit items; the base only lists them.
    QList<ZCurveFitDisplayItem*> mCurveFitItems;
    ICurveFitDisplayItemOwner* mCurveFitOwner = nullptr;
    ZSingleValueDataRenderer* mSingleValueRenderer = nullptr;
    int32_t mSerialNumber = 0;
    QString mDependentLabel;
    QString mIndependentSourceName;
    QUuid mDependentDataSetId;
    QUuid mUniqueId;
    int32_t mDescriptionMode = 1;
    bool mKeepVisibilityMemory = false;

private:
    // The label anchor's searches: the row of the drawn rows whose x comes first at or past x, for x
    // that rises or falls along the rows (-1 when a probe reads no usable x); and a row near from (not
    // from itself) whose point lies in the renderer's area, looked for in a few block reads.
    int DrawnRowReaching(double x) const;
    bool FindShownRowNear(int from, QPointF& anchor) const;
    // Only the renderer of the newest run tells its owner of its appearance changes.
    bool TellsOwnerAppearance() const;
    void TellOwnerVisibility();
    void JoinAxes();
    void LeaveAxes();
    void SetOffsetAdapter(int input, double offset);
    void SubscribeToDataSet(int input, ZData::IDataInfo* dataSet);
    void UnsubscribeFromDataSet(int input);
    void SubscribeToSourceName(int input, ZData::IDataSource* source);
    void UnsubscribeFromSourceName(int input);
    void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args);
    void OnInputDataSourceDeleted(ZData::IDataBundle& bundle, ZData::ZInputDataSourceDeletedEventArgs& args);
    void OnInputDataSourceRestored(ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);
    void OnInputDataSourceChanged(ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);
    void OnInputDataSourceConnected(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);
    void OnInputDataSetChanged(ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args);
    void OnInputDataSourceTypeChanging(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceTypeChangingEventArgs& args);
    void OnErrorOptionsChanged(ZData::IDataBundle& bundle, ZData::ZErrorOptionsChangedEventArgs& args);
    void OnInputUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& args);
    void OnDataStatsChanged(ZData::IDataBundle& bundle, ZData::ZDataStatsEventArgs& args);
    void OnInputNumberFormatterChanged(
        ZData::IDataBundle& bundle, ZData::ZInputNumberFormatterChangedEventArgs& args);
    void OnIndependentSymbolChanged(ZData::IDataInfo& dataSet, ZData::ZDataSymbolChangedEventArgs& args);
    void OnDependentSymbolChanged(ZData::IDataInfo& dataSet, ZData::ZDataSymbolChangedEventArgs& args);
    void OnDependentDataSetNameChanged(ZData::IDataInfo& dataSet, ZData::ZDataSetNameChangedEventArgs& args);
    void OnIndependentSourceNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);
    void OnDependentSourceNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);

    // The data sets and sources whose own events the renderer hears, by input. Kept as identities and
    // found again in the repository, since either may be gone by the time the renderer lets go.
    ZDataToken mSubscribedDataSets[2];
    QUuid mSubscribedSources[2];

    ZData::IDataBundle2D* mBundle = nullptr;
    ITwoDimensionDataRendererOwner* mOwner = nullptr;
    ZLinearAxis* mXAxis = nullptr;
    ZLinearAxis* mYAxis = nullptr;
    // A renderer kept by an undo command may outlive its plot area.
    QPointer<ZPlotArea> mPlotArea;
    ZTwoDimensionDataRenderAggregator* mAggregator = nullptr;
    QRectF mArea;
    bool mSavedShowRenderer = true;
    bool mSavedActive = true;
    int mHoverState = 0;
    QPointF mHoverPosition;

    // Drawing state
    struct DrawingResources;
    struct DrawingResourcesDeleter
    {
        void operator()(DrawingResources* resources) const;
    };
    DrawingResources& Resources();
    void OnRedrawTick();
    void ClearBatchVectors();
    // The next rows of a paint into the image start where the last ones ended.
    void BeginCachedBatch();
    void ControlPointCount(double elapsedMs);
    void UpdateRowDensity();
    bool ShouldDrawColumns() const;
    bool PaintColumns(QPainter* painter);
    void DrawMarkedRows(QPainter* painter);
    void DropDecimationSummary();
    // Rows from the row on changed: the summary of the rows before it holds, unless rows carry marks.
    void CutDecimationSummary(qint64 firstRow);
    // The marks of the summarised rows that a selection change may have touched are read again on the
    // next paint: those of the stretch first .. last that the selection's last one differs from, or
    // all when first is -1 or the selection named none before.
    void SelectionMarksChanged(const QUuid& selection, qint64 first, qint64 last);
    // Whether the per-column image of the line was drawn for the view and look of now; store keeps
    // those as the image's.
    bool ColumnsKeyHolds(bool store);
    // Reads the stale marks again; true when they are current.
    bool RefreshMarks();
    // The area under the line, or under the selected stretch while there is one, per column.
    void DrawColumnAreas(QPainter* painter, const QRect& cache);
    void ScrollAxisToData(ZLinearAxis* axis, double minimum, double maximum, bool found, bool horizontal);
    // The pixels of the area that the images of the rows cover.
    QRect CacheRect() const;
    // True when the image was made anew (and holds no rows).
    bool ReplaceCacheImageIfResized();
    static bool RowSelected(const ZDataValue& x, const ZDataValue& y);
    static bool RowExcluded(const ZDataValue& x, const ZDataValue& y);
    // The pixel of a value on an axis; infinities land beyond the matching end of the range.
    static double AxisPixel(const ZLinearAxis& axis, double value);
    bool ReadRow(int row, ZDataValue& x, ZDataValue& y) const;
    bool IsRegularlySampled(double& interval, double& firstX) const;

    int mNextRow = -1;
    int mFirstRow = -1;
    int mLastRow = -1;
    int mPointsPerPaint = 1200;
    int mMinPointsPerPaint = 1200;
    int mRedrawIntervalMs = 200;
    bool mPrinting = false;
    double mMinPointDistance = 3.0;
    bool mRedrawPaused = false;
    int mBatchDepth = 0;
    bool mRedrawAfterBatch = false;
    int mRedrawTimerId = -1;
    QPointF mPreviousPoint;
    QPointF mCurrentPoint;
    bool mHasPreviousPoint = false;
    bool mSelectionRunOpen = false;
    bool mPreviousSelected = false;
    int mSelectionRunIndex = 0;
    bool mStepStarted = false;
    QPointF mStepAnchor;
    QPointF mStepMidpoint;
    QVector<QVector<QLineF>> mSelectionRuns;
    QVector<QPointF> mIsolatedSelectedPoints;
    QVector<QLineF> mLineSegments;
    QVector<QPointF> mPoints;
    QVector<QPointF> mExcludedPoints;
    QVector<QRectF> mFillRects;
    QVector<QLineF> mDependentBars;
    QVector<QLineF> mDependentUpperCaps;
    QVector<QLineF> mDependentLowerCaps;
    QVector<QLineF> mIndependentBars;
    QVector<QLineF> mIndependentRightCaps;
    QVector<QLineF> mIndependentLeftCaps;
    int mSkippedCount = 0;
    int mUnmappableCount = 0;
    int mDrawnCount = 0;
    double mBaselineY = 0.0;
    double mBarHalfWidthValue = 0.05;
    double mBarHalfWidth = 0.0;
    bool mUseCacheImage = false;
    bool mTrackLargestArea = true;
    double mLargestArea = -1.0;
    QRectF mLargestAreaRect;
    QPointF mLargestAreaMidpoint;
    QPointF mLabelAnchor;
    bool mAutoScroll = true;
    // [0] independent, [1] dependent, by StatisticsSlot; owned, and forgotten when the data area took
    // them down first.
    QPointer<ZSingleValueRenderer> mStatisticsOverlays[2][StatisticSlotCount];
    // The latest statistics left the overlay's entry unset: it stays hidden.
    bool mStatisticUnset[2][StatisticSlotCount] = {};
    // Group 0 independent, 1 dependent.
    void UpdateStatisticsGroupValues(int group);
    QColor IndependentStatisticsColour() const;
    QString StatisticLabel(int statistic) const;
    void ScrollToStatistics(ZLinearAxis* axis, const ZStatisticsRecord& record, bool horizontal);
    bool mRefreshDependentStatisticsRange = false;
    bool mRefreshIndependentStatisticsRange = false;
    int mDecimatedVertexCount = 0;
    // Steps between the rows of the range per pixel column of the x they span.
    double mRowsPerColumn = 0.0;
    bool mDrawingColumns = false;
    // Where the area under the rows of a paint into the image starts.
    QPointF mAreaSeed;
    bool mHasAreaSeed = false;
    std::unique_ptr<DrawingResources, DrawingResourcesDeleter> mDrawing;
    // The last stretch each selection named in its updates, to find the rows a new one changes.
    QHash<QUuid, QPair<qint64, qint64>> mSelectionSpans;
};
