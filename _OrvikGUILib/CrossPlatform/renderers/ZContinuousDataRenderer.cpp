/*
 * Samples a bundle's dependent value along the independent axis in batches and paints the points
 * as a connected line. RestartCurve empties the collected segments and puts the walk at the axis
 * minimum; each paint then takes further points from NextCurvePoint, appends segments and draws
 * those collected so far. The timer's tick only requests a paint, and the paint that meets the end
 * of the walk stops the timer. Axis changes and changed bundle data lead back to RestartRefresh,
 * because the segments are stored in pixels. The clipped runs are a cache over the segments and
 * are emptied with them.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/ZContinuousDataRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"

#include <QGraphicsSceneResizeEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Asks for the state only: a set value may still be infinite or NaN, so finiteness is tested
// separately where it matters.
bool IsSetNumber(const ZDataValue& value)
{
    return value.GetState() == ZDataValue::StateSet;
}

// As QRectF::contains for a rectangle of positive size, inline: it is asked for every point.
bool Inside(const QRectF& rect, const QPointF& point)
{
    return point.x() >= rect.left() && point.x() <= rect.right() && point.y() >= rect.top()
        && point.y() <= rect.bottom();
}

// Liang-Barsky: the part of the segment inside the rectangle; false when none of it is.
bool ClipSegment(const QRectF& rect, QLineF& line)
{
    const double dx = line.dx();
    const double dy = line.dy();
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { line.x1() - rect.left(), rect.right() - line.x1(), line.y1() - rect.top(),
        rect.bottom() - line.y1() };
    // Each side narrows the range t0 to t1 along the segment. For a rectangle of 0 to 10 both ways
    // and a line from (-5, 5) to (15, 5), the left side gives t0 = 5/20 = 0.25 and the right side
    // t1 = 15/20 = 0.75, which leaves (0, 5) to (10, 5).
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = line.p1();
    line = QLineF(start + QPointF(dx, dy) * t0, start + QPointF(dx, dy) * t1);
    return std::isfinite(line.x1()) && std::isfinite(line.y1()) && std::isfinite(line.x2())
        && std::isfinite(line.y2());
}

} // namespace

ZContinuousDataRenderer::ZContinuousDataRenderer(QGraphicsItem* parent, ZData::IDataBundle2D* bundle,
    QObject* owner, ZPlotArea* plotArea, ZLinearAxis* dependentAxis)
    : QGraphicsWidget(parent)
    , mDependentAxis(dependentAxis)
    , mOwnerObject(owner)
    , mRefreshTimer(std::make_unique<ZTimer>())
{
    mRefreshTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ZContinuousDataRenderer::OnRefreshTick));
    mAntialiasedDrawing = true;
    AntialiasedDrawingChanged();
    mLineThicknessSetting = 1;
    LineThicknessSettingChanged();
    if (mDependentAxis)
        mDependentAxis->AddCustomer(this);
    if (plotArea)
        AdoptPlotArea(plotArea);
    setFocusPolicy(Qt::NoFocus);
    SetBundle(bundle);
    StartRefreshTimer();
    // Needs the independent axis that AdoptPlotArea has set, for without one the walk gets no
    // range. Called from a constructor, it runs this class's version even when a derived class
    // overrides it.
    RestartCurve();
}

ZContinuousDataRenderer::~ZContinuousDataRenderer()
{
    StopRefreshTimer();
    UnsubscribeFromBundle();
    if (mIndependentAxis)
        mIndependentAxis->RemoveCustomer(this);
    if (mDependentAxis)
        mDependentAxis->RemoveCustomer(this);
}

void ZContinuousDataRenderer::SetBundle(ZData::IDataBundle2D* bundle)
{
    // Unsubscribing first keeps a bundle that is set twice from being subscribed twice. The walk
    // is not restarted here, so segments of the former bundle stay until RestartRefresh or
    // RestartCurve.
    UnsubscribeFromBundle();
    mBundle = bundle;
    SubscribeToBundle();
}

void ZContinuousDataRenderer::SubscribeToBundle()
{
    if (!mBundle)
        return;
    mBundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &ZContinuousDataRenderer::OnBundleDeleted));
    mBundle->BundleDataChanged.AddHandler(
        ZTwoArgDelegate(this, &ZContinuousDataRenderer::OnBundleDataChanged));
    mBundle->InputDataSetDeleted.AddHandler(
        ZTwoArgDelegate(this, &ZContinuousDataRenderer::OnInputDataSetDeleted));
    mBundle->InputDataSetChanged.AddHandler(
        ZTwoArgDelegate(this, &ZContinuousDataRenderer::OnInputDataSetChanged));
}

// Must name the same four events and handlers as SubscribeToBundle; one left out would go on
// calling a renderer that has let go of the bundle.
void ZContinuousDataRenderer::UnsubscribeFromBundle()
{
    if (!mBundle)
        return;
    mBundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZContinuousDataRenderer::OnBundleDeleted));
    mBundle->BundleDataChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZContinuousDataRenderer::OnBundleDataChanged));
    mBundle->InputDataSetDeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZContinuousDataRenderer::OnInputDataSetDeleted));
    mBundle->InputDataSetChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZContinuousDataRenderer::OnInputDataSetChanged));
}

void ZContinuousDataRenderer::SetIndependentAxis(ZLinearAxis* axis)
{
    if (mIndependentAxis)
        mIndependentAxis->RemoveCustomer(this);
    mIndependentAxis = axis;
    if (mIndependentAxis)
        mIndependentAxis->AddCustomer(this);
}

void ZContinuousDataRenderer::SetDependentAxis(ZLinearAxis* axis)
{
    if (mDependentAxis)
        mDependentAxis->RemoveCustomer(this);
    mDependentAxis = axis;
    if (mDependentAxis)
        mDependentAxis->AddCustomer(this);
}

ZPlotArea* ZContinuousDataRenderer::GetPlotArea() const
{
    return mPlotArea.data();
}

void ZContinuousDataRenderer::AdoptPlotArea(ZPlotArea* plotArea)
{
    if (QGraphicsItem* dataArea = plotArea->GetDataArea()) {
        // Read before the reparenting, which can change it to suit the new parent, and set again
        // afterwards.
        const bool visible = isVisible();
        setParentItem(dataArea);
        setVisible(visible);
    }
    mPlotArea = plotArea;
    SetIndependentAxis(plotArea->GetIndependentAxis());
}

void ZContinuousDataRenderer::MoveToPlotArea(ZPlotArea* plotArea)
{
    if (plotArea)
        AdoptPlotArea(plotArea);
}

void ZContinuousDataRenderer::StartRefreshTimer()
{
    // The id serves only as a running flag, -1 for stopped and 1 for running; a start while
    // running does not disturb the current interval.
    if (mRefreshTimerId != -1)
        return;
    mRefreshTimer->SetInterval(mRefreshInterval);
    mRefreshTimer->Start();
    mRefreshTimerId = 1;
}

void ZContinuousDataRenderer::StopRefreshTimer()
{
    if (mRefreshTimer)
        mRefreshTimer->Stop();
    mRefreshTimerId = -1;
}

void ZContinuousDataRenderer::OnRefreshTick(ZTimer&, ZTimerElapsedEventArgs&)
{
    update(rect());
}

void ZContinuousDataRenderer::RestartRefresh()
{
    StartRefreshTimer();
    RestartCurve();
}

void ZContinuousDataRenderer::RestartCurve()
{
    mSegments.clear();
    mClippedRuns.clear();
    mClippedSegmentCount = 0;
    mHasLastPoint = false;
    if (!mIndependentAxis)
        return;
    // Half a pixel in axis values. If a pixel spans 0.5 on an axis from 0 to 100, the largest step
    // is 0.25, the axis holds 400 of them and the allowance is 401 evaluations, both edges
    // counted. A step of zero gives a count that is not finite, and with an allowance of 0 no step
    // is refined.
    const double w = mIndependentAxis->PixelsToValueSpan(1) * 0.5;
    mMaxStep = w;
    mStep = w;
    // On the axis range itself: points beyond it would only be clipped away.
    mCurrentX = mIndependentAxis->GetMinimum();
    mEndX = mIndependentAxis->GetMaximum();
    const double steps = std::floor((mEndX - mCurrentX) / w + 0.5);
    mEvaluationAllowance
        = std::isfinite(steps) && steps >= 0.0 ? static_cast<int64_t>(std::min(steps, 1e15)) + 1 : 0;
    mWalkEvaluations = 0;
    mHasPreviousPixel = false;
    mPreviousPixel = QPointF(-666.6, -777.7);
    update(rect());
}

// The offset shifts only the place where the bundle is asked; NextCurvePoint still hands out x
// itself. Each call counts against the allowance, failed ones too. The bundle must not be null.
int ZContinuousDataRenderer::Evaluate(double x, ZDataValue& y)
{
    ++mWalkEvaluations;
    return mBundle->GetDependentValueAt(ZDataValue::MakeSet(x - GetEvaluationOffset()), y);
}

QPointF ZContinuousDataRenderer::ToPixel(double x, double y) const
{
    return QPointF(mIndependentAxis->ValueToPixel(x), mDependentAxis->ValueToPixel(y));
}

bool ZContinuousDataRenderer::CanRefine() const
{
    if (!(mMaxStep > 0.0))
        return false;
    // The walk must keep one evaluation for each largest step still ahead. With 401 allowed, 202
    // spent and 200 steps ahead the sum is 402 and refining is refused. The small subtraction
    // keeps a quotient of 200.0000001 from counting as 201 steps.
    const double ahead = std::ceil((mEndX - mPreviousX) / mMaxStep - 1e-6);
    return static_cast<double>(mWalkEvaluations) + std::max(ahead, 1.0)
        <= static_cast<double>(mEvaluationAllowance);
}

int ZContinuousDataRenderer::NextCurvePoint(ZDataValue& x, ZDataValue& y)
{
    mHasNextPixel = false;
    int result = FinishedResult;
    if (mBundle && mCurrentX <= mEndX && mIndependentAxis && mDependentAxis) {
        x = ZDataValue::MakeSet(mCurrentX);
        Evaluate(mCurrentX, y);
        QPointF p;
        bool pixelOfY = true;
        if (IsSetNumber(y)) {
            p = ToPixel(x.GetValue(), y.GetValue());
            const QRectF r = rect();
            if (!mHasPreviousPixel) {
                mHasPreviousPixel = true;
            } else {
                double d = (p - mPreviousPixel).manhattanLength();
                if (d <= SegmentTargetPixels) {
                    for (int i = 0; i < MaximumRefinements; ++i) {
                        if (!Inside(r, p) || d >= SegmentTargetPixels || mStep >= mMaxStep || !CanRefine())
                            break;
                        mStep *= 2.0;
                        x = ZDataValue::MakeSet(mPreviousX + mStep);
                        if (Evaluate(x.GetValue(), y) != ZData::NoError || !IsSetNumber(y)) {
                            pixelOfY = false;
                            break;
                        }
                        p = ToPixel(x.GetValue(), y.GetValue());
                        d = (p - mPreviousPixel).manhattanLength();
                    }
                } else {
                    // Halves the step from the previous point until the pixel distance is small
                    // enough. If the distance shrinks with the step, 60 pixels become 30 and then
                    // 15, where the loop ends, unless the allowance or the rectangle's edge ends
                    // it sooner.
                    for (int i = 0; i < MaximumRefinements; ++i) {
                        if (!Inside(r, p) || d <= SegmentTargetPixels || !CanRefine())
                            break;
                        mStep *= 0.5;
                        x = ZDataValue::MakeSet(mPreviousX + mStep);
                        if (Evaluate(x.GetValue(), y) != ZData::NoError || !IsSetNumber(y)) {
                            pixelOfY = false;
                            break;
                        }
                        p = ToPixel(x.GetValue(), y.GetValue());
                        d = (p - mPreviousPixel).manhattanLength();
                    }
                }
            }
        }
        mPreviousPixel = IsSetNumber(y) ? p : QPointF(0.0, 0.0);
        mNextPixel = p;
        // An infinite y is replaced below by a value beyond the axis, so its pixel here is of no
        // use and paint maps the replacement itself.
        mHasNextPixel = pixelOfY && IsSetNumber(y) && std::isfinite(y.GetValue());
        // The walk goes on from the point it returns: refining from a planned x whose pixel was never
        // the previous one could not meet the segment target and spent all its refinements.
        mCurrentX = x.GetValue();
        mPreviousX = mCurrentX;
        // On an axis of large values (seconds since the epoch) a refined step, or even the largest,
        // may lie below the spacing of doubles there and would never move the walk on: the step starts
        // again from the largest, and where that does not advance either the walk ends.
        if (mCurrentX + mStep > mCurrentX) {
            mCurrentX += mStep;
        } else if (mCurrentX + mMaxStep > mCurrentX) {
            // Near 1.7e9 neighbouring doubles lie about 2.4e-7 apart, so a step refined to 1e-7
            // leaves the sum unchanged, while a largest step of 0.01 still moves it.
            mStep = mMaxStep;
            mCurrentX += mStep;
        } else {
            mCurrentX = std::nextafter(mEndX, std::numeric_limits<double>::infinity());
        }
        // The last point lies on the right edge: a step that passes it, or falls short of it by
        // rounding only, lands on it, and after it the walk is done.
        if (mPreviousX >= mEndX)
            mCurrentX = std::nextafter(mEndX, std::numeric_limits<double>::infinity());
        else if (mCurrentX > mEndX || mEndX - mCurrentX < mMaxStep * 1e-6)
            mCurrentX = mEndX;
        result = PointResult;
    }
    // An infinite value becomes one outside the axis range that can still be mapped to a pixel, so
    // the line leaves the picture in the right direction. On an axis from -5 to 10, plus infinity
    // turns into 20 and minus infinity into -15.
    if (IsSetNumber(y) && !std::isfinite(y.GetValue()) && mDependentAxis) {
        const double maximum = mDependentAxis->GetMaximum();
        const double beyond = y.GetValue() > 0.0 ? maximum + std::fabs(maximum)
                                                 : mDependentAxis->GetMinimum() - std::fabs(maximum);
        y = ZDataValue::MakeSet(beyond);
    }
    return result;
}

// Asked before a segment is added; an override can break the line between two points by answering
// false.
bool ZContinuousDataRenderer::ShouldConnectPoints(double, double) const
{
    return true;
}

void ZContinuousDataRenderer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mIndependentAxis || !mDependentAxis)
        return;
    const QColor color = GetRenderColor();
    QPen pen(QBrush(color), mLineThicknessSetting, static_cast<Qt::PenStyle>(mLineStyle), Qt::FlatCap,
        Qt::BevelJoin);
    // A one-pixel line looks the same drawn cosmetic, which spares the raster engine its stroker.
    pen.setCosmetic(mLineThicknessSetting <= 1);
    painter->setPen(pen);
    painter->setBrush(QBrush(color));

    mSegments.reserve(mSegments.size() + mPointBudget);
    for (int i = 0; i < mPointBudget; ++i) {
        ZDataValue x;
        ZDataValue y;
        if (NextCurvePoint(x, y) != PointResult) {
            // Also reached by paints after the walk has ended: no point is added and the stored
            // segments are drawn again. When the budget runs out first, the timer stays on and the
            // next paint carries on where this one stopped.
            StopRefreshTimer();
            break;
        }
        if (IsSetNumber(x) && IsSetNumber(y)) {
            mCurrentPoint = mHasNextPixel ? mNextPixel : ToPixel(x.GetValue(), y.GetValue());
            if (mHasLastPoint && ShouldConnectPoints(mPreviousXValue, x.GetValue()))
                mSegments.append(QLineF(mLastPoint, mCurrentPoint));
            mLastPoint = mCurrentPoint;
            mHasLastPoint = true;
        }
        // Taken from points without a drawable y too, so ShouldConnectPoints compares with the
        // last x sampled, not the last x drawn.
        mPreviousXValue = std::isnan(x.GetValue()) ? 0.0 : x.GetValue();
    }
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (mAntialiasedDrawing)
        painter->setRenderHint(QPainter::Antialiasing, true);
    DrawSegments(painter);
}

void ZContinuousDataRenderer::DrawSegments(QPainter* painter)
{
    if (mDrawMode == DrawMode::Lines) {
        painter->drawLines(mSegments);
        mLastDrawnVertexCount = mSegments.size() * 2;
        return;
    }
    // A margin of the pen's width keeps the clipped ends from showing inside the rectangle.
    const double margin = std::max(1, mLineThicknessSetting) + 1.0;
    const QRectF clip = rect().adjusted(-margin, -margin, margin, margin);
    // The runs were cut for the old rectangle, so a new one sends every segment through the
    // clipping again; otherwise only the segments added since the last paint are handled.
    if (clip != mClipRect) {
        mClipRect = clip;
        mClippedRuns.clear();
        mClippedSegmentCount = 0;
    }
    ExtendClippedRuns();
    mLastDrawnVertexCount = 0;
    for (const QVector<QPointF>& run : qAsConst(mClippedRuns)) {
        painter->drawPolyline(run.constData(), run.size());
        mLastDrawnVertexCount += run.size();
    }
}

void ZContinuousDataRenderer::ExtendClippedRuns()
{
    for (; mClippedSegmentCount < mSegments.size(); ++mClippedSegmentCount) {
        QLineF line = mSegments.at(mClippedSegmentCount);
        // Most segments lie wholly inside and need no clipping.
        const bool inside = Inside(mClipRect, line.p1()) && Inside(mClipRect, line.p2());
        if (!inside && !ClipSegment(mClipRect, line))
            continue;
        // A segment that does not start where the last run ended, such as the first one to come
        // back in after the line left the rectangle, opens a new run. A run is created with one
        // point, so reading its last point needs no further test.
        if (mClippedRuns.isEmpty() || mClippedRuns.constLast().constLast() != line.p1())
            mClippedRuns.append(QVector<QPointF> { line.p1() });
        mClippedRuns.last().append(line.p2());
    }
}

// Still removes its handlers from the bundle, so the event must arrive while the bundle can be
// used. Without a bundle NextCurvePoint reports the end, and the line collected so far stays.
void ZContinuousDataRenderer::OnBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    UnsubscribeFromBundle();
    mBundle = nullptr;
}

void ZContinuousDataRenderer::OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&)
{
    RestartRefresh();
}

void ZContinuousDataRenderer::OnInputDataSetDeleted(
    ZData::IDataBundle&, ZData::ZInputDataSetDeletedEventArgs&)
{
    SetShowRenderer(false);
}

void ZContinuousDataRenderer::OnInputDataSetChanged(
    ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs&)
{
    SetShowRenderer(true);
}

void ZContinuousDataRenderer::AxisRangeChanged(ZLinearAxis*)
{
    RestartRefresh();
}

void ZContinuousDataRenderer::AxisGeometryChanged(ZLinearAxis*)
{
    RestartRefresh();
}

void ZContinuousDataRenderer::AxisRangeChangedByUser(ZLinearAxis*)
{
    RestartRefresh();
}

// The axis is only forgotten, not asked to remove this customer. One axis may serve both
// directions, so both tests are made.
void ZContinuousDataRenderer::AxisDestroyed(ZLinearAxis* axis)
{
    if (axis == mIndependentAxis)
        mIndependentAxis = nullptr;
    if (axis == mDependentAxis)
        mDependentAxis = nullptr;
}

void ZContinuousDataRenderer::hideEvent(QHideEvent* event)
{
    QGraphicsWidget::hideEvent(event);
    update(rect());
}

void ZContinuousDataRenderer::showEvent(QShowEvent* event)
{
    QGraphicsWidget::showEvent(event);
    update(rect());
}

void ZContinuousDataRenderer::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    // Five points per pixel of width, but not below the minimum: 1200 pixels give 6000, and 300
    // pixels give the default minimum of 2000. A walk in half-pixel steps over an axis as long as
    // this width needs about two per pixel and fits into one paint.
    mPointBudget = std::max(mMinimumPointBudget, static_cast<int32_t>(5.0 * event->newSize().width()));
}
