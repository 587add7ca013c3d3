#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QGraphicsWidget>
#include <QLineF>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

class ZDataValue;
class ZLinearAxis;
class ZPlotArea;
class ZTimer;
class ZTimerElapsedEventArgs;

namespace ZData {
class IDataBundle;
class IDataBundle2D;
class ZBundleDataChangedEventArgs;
class ZDataBundleDeletedEventArgs;
class ZInputDataSetChangedEventArgs;
class ZInputDataSetDeletedEventArgs;
}

// Draws a function of the independent value (the bundle's dependent value at x) as a line across the
// whole width of the independent axis. The walk from the left edge to the right edge adapts its step to
// about 15 pixels per segment; each paint computes at most PointBudget points and a 100 ms timer
// repaints until the right edge is reached. Any change of the axes or the data starts the walk again.
// The bundle and both axes are not owned. Main thread only.
class ZContinuousDataRenderer : public QGraphicsWidget,
                                public ZData::IDataBundleOwner,
                                public ZDataRenderBasicProperties,
                                public ZLinearAxisCustomer,
                                public ZEventHandlerHost
{
public:
    // NextCurvePoint answers a point or the end of the walk.
    static constexpr int PointResult = 1;
    static constexpr int FinishedResult = 2;
    static constexpr int MinimumPointBudgetDefault = 2000;
    static constexpr int RefreshIntervalMs = 100;
    // Pixels between two points that the walk aims at, and refinements of one step at most.
    static constexpr double SegmentTargetPixels = 15.0;
    static constexpr int MaximumRefinements = 25;

    // How a paint hands the segments to the painter: one line per segment, or the connected runs as
    // polylines clipped to the renderer's rectangle.
    enum class DrawMode { Lines, ClippedPolylines };

    ZContinuousDataRenderer(QGraphicsItem* parent, ZData::IDataBundle2D* bundle, QObject* owner,
        ZPlotArea* plotArea, ZLinearAxis* dependentAxis);
    ~ZContinuousDataRenderer() override;
    ZContinuousDataRenderer(const ZContinuousDataRenderer&) = delete;
    ZContinuousDataRenderer& operator=(const ZContinuousDataRenderer&) = delete;

    void SetBundle(ZData::IDataBundle2D* bundle);
    ZData::IDataBundle2D* GetBundle() const { return mBundle; }
    void SetIndependentAxis(ZLinearAxis* axis);
    void SetDependentAxis(ZLinearAxis* axis);
    ZLinearAxis* GetIndependentAxis() const { return mIndependentAxis; }
    ZLinearAxis* GetDependentAxis() const { return mDependentAxis; }
    ZPlotArea* GetPlotArea() const;
    // Under the plot area's data area, taking its independent axis; nothing for no plot area.
    void MoveToPlotArea(ZPlotArea* plotArea);
    QObject* GetOwnerObject() const { return mOwnerObject; }

    void RestartRefresh();
    bool IsRefreshing() const { return mRefreshTimerId != -1; }
    int GetPointBudget() const { return mPointBudget; }
    const QVector<QLineF>& GetSegments() const { return mSegments; }
    const QString& GetStatusText() const { return mStatusText; }
    void SetDrawMode(DrawMode mode) { mDrawMode = mode; }
    DrawMode GetDrawMode() const { return mDrawMode; }
    // Points handed to the painter by the last paint (after clipping in the polyline mode).
    int GetLastDrawnVertexCount() const { return mLastDrawnVertexCount; }

    virtual double GetEvaluationOffset() const { return 0.0; }
    virtual void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args);
    virtual void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);
    virtual void OnInputDataSetDeleted(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetDeletedEventArgs& args);
    virtual void OnInputDataSetChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args);
    virtual void RestartCurve();
    // PointResult with x and y of the next point, or FinishedResult past the right edge.
    virtual int NextCurvePoint(ZDataValue& x, ZDataValue& y);
    virtual bool ShouldConnectPoints(double previousX, double x) const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override { return mStatusText; }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

    // ZLinearAxisCustomer
    void AxisRangeChanged(ZLinearAxis* axis) override;
    void AxisGeometryChanged(ZLinearAxis* axis) override;
    void AxisRangeChangedByUser(ZLinearAxis* axis) override;
    void AxisDestroyed(ZLinearAxis* axis) override;

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

    // The bundle's value at x, less the evaluation offset; the bundle's status.
    int Evaluate(double x, ZDataValue& y);
    // The pixel of a value pair through both axes.
    QPointF ToPixel(double x, double y) const;

    QString mStatusText;
    double mCurrentX = 0.0;
    double mPreviousX = 0.0;
    double mEndX = 0.0;
    double mMaxStep = 0.0;
    double mStep = 0.0;
    bool mHasPreviousPixel = false;
    QPointF mPreviousPixel { -666.6, -777.7 };
    // Evaluations one walk may make: as many as sampling the axis at every largest step.
    int64_t mEvaluationAllowance = 0;
    int64_t mWalkEvaluations = 0;

private:
    void StartRefreshTimer();
    void StopRefreshTimer();
    void OnRefreshTick(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void SubscribeToBundle();
    void UnsubscribeFromBundle();
    void AdoptPlotArea(ZPlotArea* plotArea);
    void DrawSegments(QPainter* painter);
    // Appends the segments collected since the last paint to the clipped runs.
    void ExtendClippedRuns();
    // Whether a refinement still leaves evaluations for the largest steps up to the right edge.
    bool CanRefine() const;

    int32_t mRefreshTimerId = -1;
    int32_t mPointBudget = MinimumPointBudgetDefault;
    int32_t mMinimumPointBudget = MinimumPointBudgetDefault;
    int32_t mRefreshInterval = RefreshIntervalMs;
    QPointF mLastPoint;
    QPointF mCurrentPoint;
    // The pixel of the point NextCurvePoint last returned, when it computed one that paint can use.
    QPointF mNextPixel;
    bool mHasNextPixel = false;
    bool mHasLastPoint = false;
    double mPreviousXValue = 0.0;
    QVector<QLineF> mSegments;
    ZData::IDataBundle2D* mBundle = nullptr;
    QPointer<ZPlotArea> mPlotArea;
    ZLinearAxis* mIndependentAxis = nullptr;
    ZLinearAxis* mDependentAxis = nullptr;
    QPointer<QObject> mOwnerObject;
    std::unique_ptr<ZTimer> mRefreshTimer;

    DrawMode mDrawMode = DrawMode::ClippedPolylines;
    QVector<QVector<QPointF>> mClippedRuns;
    int mClippedSegmentCount = 0;
    QRectF mClipRect;
    int mLastDrawnVertexCount = 0;
};
