#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"

#include <QGraphicsItem>
#include <QLineF>
#include <QRectF>
#include <QVector>

#include <memory>

class ITwoDimensionDataRendererOwner;
class ZLinearAxis;
class ZPlotArea;
class ZTwoDimensionDataRenderAggregator;

class ZDataValue;

namespace ZData {
class IDataBundle2D;
class ZBundleDataChangedEventArgs;
}

// Draws one two-column bundle (input 0 against input 1) between two axes inside the data area.
// It owns the bundle and hands it back to the repository when it goes.
class ZTwoDimensionDataRender : public QGraphicsItem
{
public:
    ZTwoDimensionDataRender(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
        ITwoDimensionDataRendererOwner* owner, ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea,
        ZTwoDimensionDataRenderAggregator* aggregator, int kind, bool notify);
    ~ZTwoDimensionDataRender() override;
    ZTwoDimensionDataRender(const ZTwoDimensionDataRender&) = delete;
    ZTwoDimensionDataRender& operator=(const ZTwoDimensionDataRender&) = delete;

    QRectF boundingRect() const override { return mArea; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    ITwoDimensionDataRendererOwner* GetOwner() const { return mOwner; }
    void SetOwner(ITwoDimensionDataRendererOwner* owner) { mOwner = owner; }
    ZData::IDataBundle2D* GetBundle() const { return mBundle; }
    // The token of the dependent input: the run this renderer shows.
    ZDataToken GetDataToken() const;
    ZDataRenderBasicProperties& GetBasicProperties() { return mBasicProperties; }
    const ZDataRenderBasicProperties& GetBasicProperties() const { return mBasicProperties; }
    ZLinearAxis* GetIndependentAxis() const { return mXAxis; }
    ZLinearAxis* GetDependentAxis() const { return mYAxis; }
    ZPlotArea* GetPlotArea() const { return mPlotArea; }
    ZTwoDimensionDataRenderAggregator* GetAggregator() const { return mAggregator; }

    // Shows or hides the renderer through its ShowRenderer property.
    void SetShown(bool show);
    // Keeps ShowRenderer and Active so that a later step can put them back.
    void RememberShownState();
    bool GetRememberedShown() const { return mRememberedShown; }
    bool GetRememberedActive() const { return mRememberedActive; }

    // Mode 16 compares the data source only, 48 also the data set.
    bool UsesDataToken(const ZDataToken& token, int flags) const;
    bool GetMarkerMargins(double& left, double& right, double& bottom, double& top) const;
    // Takes the rectangle of the parent data area.
    void FitToPlotArea();

    // The pixel polyline that paint draws, for the current area and axes.
    QVector<QPointF> MapPoints() const;

    // Drawing: a redraw reads the rows in batches of mPointsPerPaint per paint, one paint after another
    // and on a 200 ms timer, until the range is drawn.
    void RequestRedraw();
    void ResetDrawing();
    void StopRedraw();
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

    bool MapToPixels(const ZDataValue& x, const ZDataValue& y, QPointF& point) const;
    void AddValuePoint(int row, const ZDataValue& x, const ZDataValue& y);
    void AddPoint(const QPointF& point, bool selected);
    void AddErrorBars(int row, const QPointF& point);
    void FlushSelectionRun();
    void DrawData(QPainter* painter);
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
    // Vertices handed to the painter by the last paint that drew a long series per pixel column (0 when
    // the last paint did not).
    int GetDecimatedVertexCount() const { return mDecimatedVertexCount; }

private:
    ZData::IDataBundle2D* mBundle = nullptr;
    ITwoDimensionDataRendererOwner* mOwner = nullptr;
    ZLinearAxis* mXAxis = nullptr;
    ZLinearAxis* mYAxis = nullptr;
    ZPlotArea* mPlotArea = nullptr;
    ZTwoDimensionDataRenderAggregator* mAggregator = nullptr;
    ZDataRenderBasicProperties mBasicProperties;
    QRectF mArea;
    bool mRememberedShown = true;
    bool mRememberedActive = true;

    // Drawing state
    struct DrawingResources;
    struct DrawingResourcesDeleter
    {
        void operator()(DrawingResources* resources) const;
    };
    DrawingResources& Resources();
    void OnRedrawTick();
    void ClearBatchVectors();
    void ControlPointCount(double elapsedMs);
    bool ShouldDecimate(int rows) const;
    bool PaintDecimated(QPainter* painter);
    void DropDecimationSummary();
    void ScrollAxisToData(ZLinearAxis* axis, double minimum, double maximum, bool found, bool horizontal);
    void ReplaceCacheImageIfResized();
    bool ReadRow(int row, ZDataValue& x, ZDataValue& y) const;
    bool IsRegularlySampled(double& interval, double& firstX) const;

    int mNextRow = -1;
    int mFirstRow = -1;
    int mLastRow = -1;
    int mPointsPerPaint = 1200;
    int mMinPointsPerPaint = 1200;
    int mRedrawIntervalMs = 200;
    double mMinPointDistance = 3.0;
    bool mRedrawPaused = false;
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
    bool mRefreshDependentStatisticsRange = false;
    bool mRefreshIndependentStatisticsRange = false;
    int mDecimatedVertexCount = 0;
    std::unique_ptr<DrawingResources, DrawingResourcesDeleter> mDrawing;
};
