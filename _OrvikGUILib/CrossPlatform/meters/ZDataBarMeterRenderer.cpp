/*
 * Turns each column's value into a painted bar. DrawColumnBars asks the owner for the value,
 * BarValueOf reduces it to a number, ComputeBarRect compares that with the axis range and yields a
 * state and a rectangle, and DrawBar picks the outline from the state. Bars are worked out afresh
 * at each paint, but gridlines are cached in this item's coordinates, so ComputeVerticalGridlines
 * has to run again once the axis range or this item's geometry changes. A left press opens an
 * undoable change on the axis; the release commits it after a drag, or discards it and selects the
 * column under the pointer.
 */
#include "_OrvikGUILib/CrossPlatform/meters/ZDataBarMeterRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/meters/IBarMeterColumnOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtDebug>

#include <cmath>

namespace {
// A quarter ellipse drawn as one cubic segment.
constexpr double BarArcKappa = 0.5522847498;
// Two corners need 30 pixels; on a shorter side DrawBar and GetBarInset take half of that side
// instead.
constexpr double BarCornerSize = 15.0;
constexpr double BarShortLength = 5.0;
// Keeps a tiny value visible beside the zero line. It applies only where the axis range has zero
// strictly inside it.
constexpr double BarMinimumZeroBar = 2.0;
const QColor BarGridColour(192, 192, 192);

// Bar geometry along the value direction (u) and across it (v); vertical bars run upwards.
class BarFrame
{
public:
    BarFrame(const QRectF& rect, bool horizontal)
        : mHorizontal(horizontal)
        , mMinEnd(horizontal ? rect.left() : rect.bottom())
        , mMaxEnd(horizontal ? rect.right() : rect.top())
        , mSide0(horizontal ? rect.top() : rect.left())
        , mSide1(horizontal ? rect.bottom() : rect.right())
    {
    }
    QPointF At(double u, double v) const { return mHorizontal ? QPointF(u, v) : QPointF(v, u); }

    bool mHorizontal;
    // y grows downwards, so a vertical bar has mMinEnd greater than mMaxEnd: a rectangle from y 20
    // to y 120 gives 120 and 20. Code that steps along u must therefore take its sign from the two
    // ends.
    double mMinEnd;
    double mMaxEnd;
    double mSide0;
    double mSide1;
};

// A rounded corner from the path's current point to the given one, bending towards the corner point.
void CornerTo(QPainterPath& path, const QPointF& corner, const QPointF& to)
{
    // The control points lie on the tangents at both ends, so the arc joins the straight edges
    // without a kink. The path must already stand at the arc's start.
    const QPointF from = path.currentPosition();
    path.cubicTo(from + (corner - from) * BarArcKappa, to + (corner - to) * BarArcKappa, to);
}

// Along the long edges with one end rounded; the far end stays open.
QPainterPath RoundedEndPath(const BarFrame& frame, bool roundMaxEnd, double ru, double rv)
{
    const double open = roundMaxEnd ? frame.mMinEnd : frame.mMaxEnd;
    const double end = roundMaxEnd ? frame.mMaxEnd : frame.mMinEnd;
    // The sign of the step from the open end to the rounded one, so that the same code serves both
    // directions and both ends.
    const double towards = end > open ? 1.0 : -1.0;
    QPainterPath path(frame.At(open, frame.mSide0));
    path.lineTo(frame.At(end - towards * ru, frame.mSide0));
    CornerTo(path, frame.At(end, frame.mSide0), frame.At(end, frame.mSide0 + rv));
    path.lineTo(frame.At(end, frame.mSide1 - rv));
    CornerTo(path, frame.At(end, frame.mSide1), frame.At(end - towards * ru, frame.mSide1));
    path.lineTo(frame.At(open, frame.mSide1));
    return path;
}

// The closed outline with four rounded corners, for bars whose two ends both lie inside the range.
// It runs along side 0 to the maximum end and back along side 1.
QPainterPath RoundedBarPath(const BarFrame& frame, double ru, double rv)
{
    const double minEnd = frame.mMinEnd;
    const double maxEnd = frame.mMaxEnd;
    const double towards = maxEnd > minEnd ? 1.0 : -1.0;
    QPainterPath path(frame.At(minEnd + towards * ru, frame.mSide0));
    path.lineTo(frame.At(maxEnd - towards * ru, frame.mSide0));
    CornerTo(path, frame.At(maxEnd, frame.mSide0), frame.At(maxEnd, frame.mSide0 + rv));
    path.lineTo(frame.At(maxEnd, frame.mSide1 - rv));
    CornerTo(path, frame.At(maxEnd, frame.mSide1), frame.At(maxEnd - towards * ru, frame.mSide1));
    path.lineTo(frame.At(minEnd + towards * ru, frame.mSide1));
    CornerTo(path, frame.At(minEnd, frame.mSide1), frame.At(minEnd, frame.mSide1 - rv));
    path.lineTo(frame.At(minEnd, frame.mSide0 + rv));
    CornerTo(path, frame.At(minEnd, frame.mSide0), frame.At(minEnd + towards * ru, frame.mSide0));
    path.closeSubpath();
    return path;
}
} // namespace

ZDataBarMeterRenderer::ZDataBarMeterRenderer(QGraphicsItem* parent, IBarMeterColumnOwner* owner)
    : QGraphicsWidget(parent)
    , mOwner(owner)
{
    setCursor(Qt::OpenHandCursor);
}

QPen ZDataBarMeterRenderer::BarPen()
{
    QPen pen(Qt::black, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

double ZDataBarMeterRenderer::BarValueOf(const ZDataValue& value)
{
    // Unset is tested first because it draws as zero. An unusable value becomes NaN, which
    // ComputeBarRect answers with NoValue.
    if (value.IsUnset())
        return 0.0;
    return value.IsUsable() ? value.GetValue() : std::nan("");
}

ZLinearAxis* ZDataBarMeterRenderer::GetAxis() const
{
    return mAxis.data();
}

void ZDataBarMeterRenderer::SetAxis(ZLinearAxis* axis)
{
    if (mAxis == axis)
        return;
    mAxis = axis;
    ComputeVerticalGridlines();
    update();
}

void ZDataBarMeterRenderer::ComputeVerticalGridlines()
{
    // Cleared before the early returns, so that the index never points into a list it was not
    // computed for.
    mZeroLine = -1;
    if (!mAxis)
        return;
    mGridlines.clear();
    int minorCount = 10;
    int majorCount = 10;
    double firstMajor = 10.0;
    double majorSize = 10.0;
    double threePixelSpan = 0.1;
    int decimals = 1;
    mAxis->GetGridInfo(minorCount, majorCount, firstMajor, majorSize, threePixelSpan, decimals);
    // Too many lines leave the list empty, so no grid is drawn instead of a partial one.
    if (majorCount > MaximumGridlines) {
        qDebug().noquote()
            << QStringLiteral("ComputeVerticalGridlines INVALID Input: Major-%1").arg(majorCount);
        return;
    }
    const QRectF area = rect();
    const bool horizontal = mAxis->IsHorizontal();
    const double maximum = mAxis->GetMaximum();
    int visits = 0;
    for (; visits < MaximumGridlines; ++visits) {
        // Multiplying instead of adding up the step keeps rounding errors from growing along the
        // axis.
        const double value = firstMajor + visits * majorSize;
        // Written as a negation so that a NaN value ends the loop too.
        if (!(value <= maximum))
            break;
        const double pixel = mAxis->ValueToPixel(value);
        if (horizontal) {
            const double x = mapFromItem(mAxis, QPointF(pixel, 0.0)).x();
            // A line on the minimum edge or beyond it is left out. The pass still counts towards
            // the limit, but the line takes no index.
            if (!(x > area.left()))
                continue;
            mGridlines.append(QLineF(x, area.top(), x, area.bottom()));
        } else {
            const double y = mapFromItem(mAxis, QPointF(0.0, pixel)).y();
            if (!(y < area.bottom()))
                continue;
            mGridlines.append(QLineF(area.left(), y, area.right(), y));
        }
        // The index counts kept lines, not passes. With lines at -10, -5, 0, 5 and 10 and the
        // minimum at -10, the first is skipped and zero gets index 1. A zero on the minimum edge
        // leaves -1.
        if (value == 0.0)
            mZeroLine = mGridlines.size() - 1;
    }
    if (visits == MaximumGridlines)
        qDebug().noquote() << QStringLiteral(
            "ComputeVerticalGridlines SAFETY EXIT: First Major-%1 Size-%2 Unit Maximum-%3")
                                  .arg(QString::number(firstMajor, 'f', decimals),
                                      QString::number(majorSize, 'f', decimals),
                                      QString::number(maximum, 'f', decimals));
}

QRectF ZDataBarMeterRenderer::StripeOf(int column, double& valueLength) const
{
    // At least one stripe, so that the divisions below never divide by zero.
    const int count = std::max(1, mOwner ? mOwner->GetColumnCount() : 1);
    const QRectF area = rect();
    if (mAxis && mAxis->IsHorizontal()) {
        valueLength = area.width();
        const double height = area.height() / count;
        return QRectF(area.left(), area.top() + column * height, area.width(), height);
    }
    valueLength = area.height();
    const double width = area.width() / count;
    return QRectF(area.left() + column * width, area.top(), width, area.height());
}

BarState ZDataBarMeterRenderer::ComputeBarRect(
    int column, double minimum, double maximum, double value, QRectF& out)
{
    double length = 0.0;
    const QRectF stripe = StripeOf(column, length);
    // States that return without calling span keep the whole stripe as their rectangle.
    out = stripe;
    if (std::isnan(value) || !(maximum > minimum))
        return BarState::NoValue;
    const bool horizontal = mAxis && mAxis->IsHorizontal();
    // Distance in pixels from the minimum edge. For a range of -10 to 10 over 200 pixels, zero
    // lies at 100 and the value 5 at 150.
    auto at = [&](double v) { return (v - minimum) / (maximum - minimum) * length; };
    // The bar from a to b along the value direction, measured from the min edge.
    auto span = [&](double a, double b) {
        if (horizontal)
            out = QRectF(stripe.left() + a, stripe.top(), b - a, stripe.height());
        else
            out = QRectF(stripe.left(), stripe.bottom() - b, stripe.width(), b - a);
    };
    const bool straddles = minimum < 0.0 && maximum > 0.0;
    BarState state;
    if (value >= 0.0) {
        // Equality counts as below: a value of 0 on an axis starting at 0 ends here and gets no
        // rectangle of its own.
        if (minimum >= 0.0 && value <= minimum)
            return BarState::AtOrBelowPositiveMinimum;
        if (maximum <= 0.0)
            return BarState::PositiveAboveNegativeRange;
        if (minimum > 0.0) {
            state = value >= maximum ? BarState::WholeStripePositive : BarState::FromMinimumEdge;
            if (state == BarState::FromMinimumEdge)
                span(0.0, at(value));
            return state;
        }
        // From here on the minimum is at most zero and the maximum above zero, so the zero
        // position lies inside the stripe or on its minimum edge.
        if (value >= maximum) {
            span(at(0.0), length);
            return BarState::FromZeroToMaximumEdge;
        }
        // Only a minimum of exactly zero gets here, so the bar starts at the stripe's edge.
        if (!straddles) {
            span(0.0, at(value));
            return BarState::FromZero;
        }
        // Zero itself becomes a mark two pixels long, centred on the zero line. In the range -10
        // to 10 over 200 pixels, 0.1 would reach only from 100 to 101 and is stretched to 102.
        const double zero = at(0.0);
        if (value == 0.0)
            span(zero - 1.0, zero + 1.0);
        else
            span(zero, std::max(at(value), zero + BarMinimumZeroBar));
        return BarState::FromZero;
    }
    if (minimum >= 0.0)
        return BarState::NegativeBelowPositiveRange;
    if (maximum < 0.0) {
        if (value <= minimum)
            return BarState::WholeStripeNegative;
        if (value >= maximum)
            return BarState::NegativeAboveNegativeMaximum;
        span(at(value), length);
        return BarState::ToMaximumEdge;
    }
    if (value <= minimum) {
        span(0.0, at(0.0));
        return BarState::FromMinimumEdgeToZero;
    }
    // Mirrors the positive side: only a maximum of exactly zero gets here, and the bar hangs from
    // the maximum edge.
    if (!straddles) {
        span(at(value), length);
        return BarState::ToZero;
    }
    const double zero = at(0.0);
    span(std::min(at(value), zero - BarMinimumZeroBar), zero);
    return BarState::ToZero;
}

double ZDataBarMeterRenderer::GetBarInset(double requested)
{
    double length = 0.0;
    // The stripes are equally wide, so column 0 stands for them all and the bars share one inset.
    const QRectF stripe = StripeOf(0, length);
    const double across = (mAxis && mAxis->IsHorizontal()) ? stripe.height() : stripe.width();
    const double corner = across < 2.0 * BarCornerSize ? across / 2.0 : BarCornerSize;
    // The inset is granted whole or not at all. A request of 10 needs 2 * (15 + 10) = 50 pixels
    // across; at 49 the bar fills its stripe.
    return across < 2.0 * (corner + requested) ? 0.0 : requested;
}

void ZDataBarMeterRenderer::DrawBar(
    QPainter* painter, BarState state, const QColor& colour, QRectF& rect, double inset)
{
    const bool horizontal = mAxis && mAxis->IsHorizontal();
    // The corner sizes are taken before the inset narrows the rectangle, in step with GetBarInset,
    // which measures the full stripe.
    const double rx = rect.width() < 2.0 * BarCornerSize ? rect.width() / 2.0 : BarCornerSize;
    const double ry = rect.height() < 2.0 * BarCornerSize ? rect.height() / 2.0 : BarCornerSize;
    if (inset != 0.0) {
        // The inset trims the long sides only, since the length shows the value. The caller's
        // rectangle changes with it, which is how DrawnBar gets the painted one.
        if (horizontal)
            rect.adjust(0.0, inset, 0.0, -inset);
        else
            rect.adjust(inset, 0.0, -inset, 0.0);
    }
    painter->save();
    const QBrush brush(colour, Qt::SolidPattern);
    painter->setBrush(brush);
    const double length = horizontal ? rect.width() : rect.height();
    // Too short for rounded ends, so a plain rectangle is drawn whatever the state.
    if (length < BarShortLength) {
        painter->drawRect(rect);
        painter->restore();
        return;
    }
    // The arcs' ellipses fit the corner size; along the bar that is ry for vertical bars.
    const double ru = (horizontal ? rx : ry) / 2.0;
    const double rv = (horizontal ? ry : rx) / 2.0;
    const BarFrame frame(rect, horizontal);
    switch (state) {
    // One end of these bars lies on the edge of the area and stays open. The rounded end is the
    // one at the value, or at zero when the value is beyond the range.
    case BarState::FromMinimumEdge:
    case BarState::FromMinimumEdgeToZero:
    case BarState::FromZeroToMaximumEdge:
    case BarState::ToMaximumEdge: {
        const bool roundMax = state == BarState::FromMinimumEdge || state == BarState::FromMinimumEdgeToZero;
        QPainterPath outline = RoundedEndPath(frame, roundMax, ru, rv);
        // The fill needs a closed path, but stroking that one would draw a line across the open
        // end, so the outline is kept apart.
        QPainterPath filled = outline;
        filled.closeSubpath();
        painter->fillPath(filled, brush);
        // Without this, drawPath would fill the open outline a second time.
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(outline);
        break;
    }
    case BarState::FromZero:
    case BarState::ToZero:
        painter->drawPath(RoundedBarPath(frame, ru, rv));
        break;
    default: {
        painter->fillRect(rect, colour);
        // Both ends run past the area, so only the long sides get a line. QRect's right and bottom
        // are the last pixels inside: left 10 and width 80 put the second line at 89.
        const QRect whole = rect.toRect();
        if (horizontal) {
            painter->drawLine(whole.left(), whole.top(), whole.right(), whole.top());
            painter->drawLine(whole.left(), whole.bottom(), whole.right(), whole.bottom());
        } else {
            painter->drawLine(whole.left(), whole.top(), whole.left(), whole.bottom());
            painter->drawLine(whole.right(), whole.top(), whole.right(), whole.bottom());
        }
        break;
    }
    }
    painter->restore();
}

void ZDataBarMeterRenderer::DrawGridlines(QPainter* painter)
{
    painter->save();
    // Keeps the one-pixel lines crisp instead of spread over two pixels.
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (!mGridlines.isEmpty()) {
        QPen grid(BarGridColour, 0, Qt::SolidLine);
        grid.setCosmetic(true);
        painter->setPen(grid);
        painter->drawLines(mGridlines.toVector());
        if (mZeroLine >= 0 && mZeroLine < mGridlines.size()) {
            QPen zero(Qt::black, 0, Qt::SolidLine);
            zero.setCosmetic(true);
            painter->setPen(zero);
            painter->drawLine(mGridlines.at(mZeroLine));
        }
    }
    painter->restore();
}

void ZDataBarMeterRenderer::DrawColumnBars(QPainter* painter, QList<DrawnBar>* drawn)
{
    if (!mOwner || !mAxis || mOwner->GetDataColumnCount() <= 0)
        return;
    const double minimum = mAxis->GetMinimum();
    const double maximum = mAxis->GetMaximum();
    const double inset = GetBarInset(PaintInset);
    painter->save();
    painter->setPen(BarPen());
    for (int column = 0; column < mOwner->GetColumnCount(); ++column) {
        ZDataValue value;
        QString text;
        QColor colour;
        // A column without a value leaves no entry in drawn, so an index in that list is not a
        // column number.
        if (!mOwner->GetColumnValue(column, value, text, colour))
            continue;
        QRectF bar;
        const BarState state = ComputeBarRect(column, minimum, maximum, BarValueOf(value), bar);
        if (BarIsVisible(state))
            DrawBar(painter, state, colour, bar, inset);
        // Bars that are not visible are listed too, with a rectangle that has had no inset.
        if (drawn)
            drawn->append({ state, text, bar });
    }
    painter->restore();
}

void ZDataBarMeterRenderer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Bars first, so that the gridlines and the black zero line stay visible across them.
    DrawColumnBars(painter, nullptr);
    DrawGridlines(painter);
}

void ZDataBarMeterRenderer::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    SetLastPointerPos(event->pos());
    if (!mAxis || event->button() != Qt::LeftButton)
        return;
    mDragged = false;
    // Opened before it is known whether a drag follows; the left release closes it by a commit or
    // a discard.
    mAxis->BeginUndoableChange();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void ZDataBarMeterRenderer::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // A locked axis returns before mDragged is set, so moving the pointer over it still ends as a
    // click that selects a column.
    if (!mAxis || !(event->buttons() & Qt::LeftButton) || mAxis->IsTranslationLocked())
        return;
    mDragged = true;
    const QPointF shift = event->pos() - GetLastPointerPos();
    const bool moved = mAxis->TranslateByPixels(mAxis->IsHorizontal() ? shift.x() : shift.y(), true);
    mAxis->CaptureUndoableChange();
    // The reference point advances only when the axis moved. Otherwise the distance adds up and
    // the next event offers the larger shift.
    if (moved)
        SetLastPointerPos(event->pos());
}

void ZDataBarMeterRenderer::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (mAxis && mDragged && event->button() == Qt::LeftButton) {
        mAxis->CaptureUndoableChange();
        mAxis->CommitUndoableChange();
    } else if (event->button() == Qt::LeftButton) {
        if (mAxis)
            mAxis->DiscardUndoableChange();
        const int count = std::max(1, mOwner ? mOwner->GetColumnCount() : 1);
        const bool byRow = mAxis && mAxis->IsHorizontal();
        const double stripe = (byRow ? rect().height() : rect().width()) / count;
        const double along = byRow ? event->pos().y() : event->pos().x();
        // With three columns over 300 pixels, 100.5 gives column 1, while exactly 100 is first
        // taken as 1 and then moved back to 0.
        int column = stripe > 0.0 ? int(std::floor(along / stripe)) : 0;
        // A shared border belongs to the lower index.
        if (column > 0 && along == column * stripe)
            --column;
        // The release may come from outside the area, as this item keeps the mouse after the
        // press: -5 gives -1 and becomes 0, 310 gives 3 and becomes 2.
        column = std::clamp(column, 0, count - 1);
        if (mOwner)
            mOwner->SelectColumn(column);
    }
    mDragged = false;
    setCursor(Qt::OpenHandCursor);
}
