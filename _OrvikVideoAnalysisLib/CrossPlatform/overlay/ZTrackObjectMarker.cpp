/*
 * Keeps one tracked point's vectors, switches, pens and shape settings and paints the mark from
 * them. Velocity and acceleration take the same path with separate state: a new vector, scale or
 * axes angle makes UpdateLines rebuild three cached lines, and both boundingRect and paint read
 * those lines. The cache must therefore be rebuilt whenever one of these three inputs changes.
 * Head scales, pens and switches are applied during painting instead. Setters that end in a bare
 * update() change nothing that boundingRect reads.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObjectMarker.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

ZTrackObjectMarker::ZTrackObjectMarker(QGraphicsItem* parent, IAppearanceProvider* provider)
    : ZOverlayPrimitive<QGraphicsItemGroup>(parent, provider)
{
    // The head's origin, not its tip, sits on the end of a line. With the default sizes the tip is
    // at (6, 0) and the barbs are at (-2, -1) and (-2, 1), so a head reaches 6 units past the line
    // it ends.
    mHeadPolygon << QPointF(0, 0) << QPointF(-mHeadBack, -mHeadWidth / 2) << QPointF(mHeadLength, 0)
                 << QPointF(-mHeadBack, mHeadWidth / 2) << QPointF(0, 0);
    // Read once, here; without an appearance provider the width stays 1 until SetPenWidth is
    // called.
    if (mAppearance)
        mPenWidth = mAppearance->GetMarkerPenWidth();
    setVisible(false);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setAcceptHoverEvents(false);
    mContextMenuEnabled = true;
    mPassive = true;
}

void ZTrackObjectMarker::Changed()
{
    prepareGeometryChange();
    update();
}

// Fills lines with the scaled vector, its projection on the axis at angle and its projection on
// the axis 90 degrees further. The two projections add up to the first line. Vector (3, 4) at
// scale 2 and angle 0 gives ends (6, 8), (6, 0) and (0, 8); at angle 90 the last two become (0, 8)
// and (6, 0).
void ZTrackObjectMarker::UpdateLines(
    const std::optional<QPointF>& vector, double scale, double angle, QLineF lines[3])
{
    // Null lines replace the old ones, so GetVelocityLine and GetAccelerationLine do not go on
    // returning a cleared vector.
    if (!vector) {
        for (int i = 0; i < 3; ++i)
            lines[i] = QLineF();
        return;
    }
    const QPointF scaled = *vector * scale;
    const double radians = qDegreesToRadians(angle);
    const QPointF along(std::cos(radians), std::sin(radians));
    const QPointF across(std::cos(radians + M_PI / 2), std::sin(radians + M_PI / 2));
    lines[0] = QLineF(QPointF(0, 0), scaled);
    lines[1] = QLineF(QPointF(0, 0), along * QPointF::dotProduct(scaled, along));
    lines[2] = QLineF(QPointF(0, 0), across * QPointF::dotProduct(scaled, across));
}

// QPointF compares approximately, so a change too small for that comparison is dropped and the old
// vector stays. The first call after ClearVelocity gets through even with the old value, because
// the optional is then empty.
void ZTrackObjectMarker::SetVelocity(const QPointF& velocity)
{
    // A track's refresh sets every marker's vectors again: an unchanged one asks for no repaint.
    if (mVelocity && *mVelocity == velocity)
        return;
    mVelocity = velocity;
    UpdateLines(mVelocity, mVelocityScale, mAxesAngle, mVelocityLines);
    Changed();
}

void ZTrackObjectMarker::ClearVelocity()
{
    if (!mVelocity)
        return;
    mVelocity.reset();
    UpdateLines(mVelocity, mVelocityScale, mAxesAngle, mVelocityLines);
    Changed();
}

void ZTrackObjectMarker::SetAcceleration(const QPointF& acceleration)
{
    // A track's refresh sets every marker's vectors again: an unchanged one asks for no repaint.
    if (mAcceleration && *mAcceleration == acceleration)
        return;
    mAcceleration = acceleration;
    UpdateLines(mAcceleration, mAccelerationScale, mAxesAngle, mAccelerationLines);
    Changed();
}

void ZTrackObjectMarker::ClearAcceleration()
{
    if (!mAcceleration)
        return;
    mAcceleration.reset();
    UpdateLines(mAcceleration, mAccelerationScale, mAxesAngle, mAccelerationLines);
    Changed();
}

// Rescales the lines from the stored vector, not from the lines themselves, so repeated calls do
// not accumulate. A negative scale turns the arrows round.
void ZTrackObjectMarker::SetVelocityScale(double scale)
{
    mVelocityScale = scale;
    UpdateLines(mVelocity, mVelocityScale, mAxesAngle, mVelocityLines);
    Changed();
}

void ZTrackObjectMarker::SetAccelerationScale(double scale)
{
    mAccelerationScale = scale;
    UpdateLines(mAcceleration, mAccelerationScale, mAxesAngle, mAccelerationLines);
    Changed();
}

// The lines do not depend on the head scale, so they are not rebuilt, but boundingRect takes its
// margin from it. NaN also fails the comparison and becomes 1.
void ZTrackObjectMarker::SetVelocityHeadScale(double scale)
{
    mVelocityHeadScale = scale > 0.0 ? scale : 1.0;
    Changed();
}

void ZTrackObjectMarker::SetAccelerationHeadScale(double scale)
{
    mAccelerationHeadScale = scale > 0.0 ? scale : 1.0;
    Changed();
}

// The angle is shared by both vectors, so both sets of lines are rebuilt. The resultants come out
// the same; just the components move.
void ZTrackObjectMarker::SetAxesAngle(double angle)
{
    if (mAxesAngle == angle)
        return;
    mAxesAngle = angle;
    UpdateLines(mVelocity, mVelocityScale, mAxesAngle, mVelocityLines);
    UpdateLines(mAcceleration, mAccelerationScale, mAxesAngle, mAccelerationLines);
    Changed();
}

// Master switch over the three line switches below. Hiding keeps the vector and its lines, so
// showing again needs no new SetVelocity.
void ZTrackObjectMarker::SetShowVelocityVectors(bool show)
{
    if (mShowVelocityVectors == show)
        return;
    mShowVelocityVectors = show;
    Changed();
}

void ZTrackObjectMarker::SetShowVelocityVectorsResultant(bool show)
{
    if (mVelocitySwitches.mResultant == show)
        return;
    mVelocitySwitches.mResultant = show;
    Changed();
}

// X means along the axes angle, not horizontal: at 90 degrees this line runs vertically.
void ZTrackObjectMarker::SetShowVelocityVectorsX(bool show)
{
    if (mVelocitySwitches.mAlong == show)
        return;
    mVelocitySwitches.mAlong = show;
    Changed();
}

void ZTrackObjectMarker::SetShowVelocityVectorsY(bool show)
{
    if (mVelocitySwitches.mAcross == show)
        return;
    mVelocitySwitches.mAcross = show;
    Changed();
}

void ZTrackObjectMarker::SetShowAccelVectors(bool show)
{
    if (mShowAccelVectors == show)
        return;
    mShowAccelVectors = show;
    Changed();
}

void ZTrackObjectMarker::SetShowAccelVectorsResultant(bool show)
{
    if (mAccelerationSwitches.mResultant == show)
        return;
    mAccelerationSwitches.mResultant = show;
    Changed();
}

void ZTrackObjectMarker::SetShowAccelVectorsX(bool show)
{
    if (mAccelerationSwitches.mAlong == show)
        return;
    mAccelerationSwitches.mAlong = show;
    Changed();
}

void ZTrackObjectMarker::SetShowAccelVectorsY(bool show)
{
    if (mAccelerationSwitches.mAcross == show)
        return;
    mAccelerationSwitches.mAcross = show;
    Changed();
}

void ZTrackObjectMarker::SetVelocityOnlyCurrent(bool only)
{
    if (mVelocityOnlyCurrent == only)
        return;
    mVelocityOnlyCurrent = only;
    Changed();
}

void ZTrackObjectMarker::SetAccelerationOnlyCurrent(bool only)
{
    if (mAccelerationOnlyCurrent == only)
        return;
    mAccelerationOnlyCurrent = only;
    Changed();
}

// Affects two things: the ring, which widens the bounds, and the vectors whose "only current"
// option is on.
void ZTrackObjectMarker::SetCurrent(bool current)
{
    if (mCurrent == current)
        return;
    mCurrent = current;
    Changed();
}

// Either flag is enough to cross the mark out, and clearing one leaves it crossed out while the
// other is set.
void ZTrackObjectMarker::SetCrossOut1(bool crossOut)
{
    mCrossOut1 = crossOut;
    update();
}

void ZTrackObjectMarker::SetCrossOut2(bool crossOut)
{
    mCrossOut2 = crossOut;
    update();
}

// Half the extent of the shape: 8 gives a circle 16 units across.
void ZTrackObjectMarker::SetSize(double size)
{
    mSize = size;
    Changed();
}

void ZTrackObjectMarker::SetPenWidth(double width)
{
    mPenWidth = width;
    Changed();
}

// Not checked here; a value outside Shape makes paint draw no shape, while vectors and ring still
// appear.
void ZTrackObjectMarker::SetShape(int shape)
{
    mShape = shape;
    update();
}

void ZTrackObjectMarker::SetOutlineColor(const QColor& color)
{
    mOutlineColor = color;
    update();
}

void ZTrackObjectMarker::SetFillColor(const QColor& color)
{
    mFillColor = color;
    update();
}

void ZTrackObjectMarker::SetPenStyle(int style)
{
    mPenStyle = style;
    update();
}

void ZTrackObjectMarker::SetBrushStyle(int style)
{
    mBrushStyle = style;
    update();
}

// Also recolours the component lines that have no pen of their own, since those fall back to these
// pens.
void ZTrackObjectMarker::SetVectorPens(const QPen& velocity, const QPen& acceleration)
{
    mVelocityPen = velocity;
    mAccelerationPen = acceleration;
    update();
}

// An unset pen is unequal to any given one, so the first call is stored even when it passes
// default pens.
void ZTrackObjectMarker::SetVelocityComponentPens(const QPen& along, const QPen& across)
{
    if (mVelocityComponentPens[0] == along && mVelocityComponentPens[1] == across)
        return;
    mVelocityComponentPens[0] = along;
    mVelocityComponentPens[1] = across;
    update();
}

void ZTrackObjectMarker::SetAccelerationComponentPens(const QPen& along, const QPen& across)
{
    if (mAccelerationComponentPens[0] == along && mAccelerationComponentPens[1] == across)
        return;
    mAccelerationComponentPens[0] = along;
    mAccelerationComponentPens[1] = across;
    update();
}

// The index matches the line order of UpdateLines: 0 the vector, 1 along, 2 across. Any other
// index gets the vector's pen, as does a component whose pen is not set.
QPen ZTrackObjectMarker::GetVelocityPen(int which) const
{
    if (which <= 0 || which > 2)
        return mVelocityPen;
    return mVelocityComponentPens[which - 1].value_or(mVelocityPen);
}

QPen ZTrackObjectMarker::GetAccelerationPen(int which) const
{
    if (which <= 0 || which > 2)
        return mAccelerationPen;
    return mAccelerationComponentPens[which - 1].value_or(mAccelerationPen);
}

bool ZTrackObjectMarker::VelocityShown() const
{
    return mShowVelocityVectors && mVelocity && (!mVelocityOnlyCurrent || mCurrent);
}

bool ZTrackObjectMarker::AccelerationShown() const
{
    return mShowAccelVectors && mAcceleration && (!mAccelerationOnlyCurrent || mCurrent);
}

// Tests the master switches but not the "only current" options or the line switches, so the rect
// can be larger than what is painted.
QRectF ZTrackObjectMarker::boundingRect() const
{
    // Room for the ring that paint draws 2 units outside the shape; the two numbers must change
    // together.
    const double extra = mCurrent ? 2.0 : 0.0;
    const double corner = -(mSize + mPenWidth / 2 + extra);
    const double side = mPenWidth / 2 + 2 * mSize + 2 * extra;
    QRectF bounds(corner, corner, side, side);
    // Normalized because a vector may point left or up, which gives a negative width or height.
    // The margin also gives area to a purely horizontal or vertical line, whose own rect has none.
    const auto unite = [&bounds](const QLineF lines[3], double margin) {
        for (int i = 0; i < 3; ++i) {
            const QRectF line = QRectF(lines[i].p1(), lines[i].p2()).normalized();
            bounds |= line.adjusted(-margin, -margin, margin, margin);
        }
    };
    // A head reaches its scaled length beyond the line's end, so that length is the margin: 12
    // units at head scale 2.
    if (mShowVelocityVectors && mVelocity)
        unite(mVelocityLines, mVelocityHeadScale * mHeadLength);
    if (mShowAccelVectors && mAcceleration)
        unite(mAccelerationLines, mAccelerationHeadScale * mHeadLength);
    return bounds;
}

void ZTrackObjectMarker::PaintVectors(QPainter* painter, const QLineF lines[3],
    const VectorSwitches& switches, const QPen pens[3], double headScale, const double thresholds[3]) const
{
    const bool shown[3] = { switches.mResultant, switches.mAlong, switches.mAcross };
    for (int i = 0; i < 3; ++i) {
        if (!shown[i])
            continue;
        const QPen& pen = pens[i];
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawLine(lines[i]);
        // A line no longer than its threshold stays bare; the threshold does not grow with
        // headScale.
        if (lines[i].length() <= thresholds[i])
            continue;
        // QTransform applies these in reverse: a point is scaled, then rotated, then moved to the
        // line's end. QLineF counts angles counter-clockwise and rotate() clockwise on a y-down
        // scene, hence the minus: a line to (0, 10) has angle 270, and the head turns to point
        // down.
        QTransform place;
        place.translate(lines[i].p2().x(), lines[i].p2().y());
        place.rotate(-lines[i].angle());
        place.scale(headScale, headScale);
        // A zero-width solid pen keeps the head's outline thin and unbroken even when the line's
        // pen is wide or dashed.
        painter->setPen(QPen(pen.color(), 0));
        painter->setBrush(QBrush(pen.color()));
        painter->drawPolygon(place.map(mHeadPolygon));
    }
}

void ZTrackObjectMarker::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // Both events are raised before the mark is drawn, so what their handlers paint lies beneath
    // it.
    BeforePaint.Raise(this, painter);
    QGraphicsItemGroup::paint(painter, option, widget);
    AfterPaint.Raise(this, painter);
    const QPen savedPen = painter->pen();
    const QBrush savedBrush = painter->brush();
    const double s = mSize;
    // A crossed-out mark replaces everything else: no vectors, shape or ring. This early exit has
    // to restore the pen and brush itself.
    if (mCrossOut1 || mCrossOut2) {
        painter->setPen(QPen(mOutlineColor, mPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // toLine rounds to whole units: size 8 gives (-6, -6) to (8, 8).
        painter->drawLine(QLineF(QPointF(-0.8 * s, -0.8 * s), QPointF(s, s)).toLine());
        painter->drawLine(QLineF(QPointF(-0.8 * s, 0.8 * s), QPointF(s, -s)).toLine());
        painter->setPen(savedPen);
        painter->setBrush(savedBrush);
        return;
    }
    // Vectors go first so that the shape covers their common start.
    if (VelocityShown()) {
        const double thresholds[3] = { mHeadLength - mHeadBack, mHeadLength - mHeadBack, mHeadLength };
        const QPen pens[3] = { GetVelocityPen(0), GetVelocityPen(1), GetVelocityPen(2) };
        PaintVectors(painter, mVelocityLines, mVelocitySwitches, pens, mVelocityHeadScale, thresholds);
    }
    if (AccelerationShown()) {
        const double thresholds[3] = { mHeadLength, mHeadLength, mHeadLength };
        const QPen pens[3] = { GetAccelerationPen(0), GetAccelerationPen(1), GetAccelerationPen(2) };
        PaintVectors(
            painter, mAccelerationLines, mAccelerationSwitches, pens, mAccelerationHeadScale, thresholds);
    }
    painter->setPen(
        QPen(QBrush(mOutlineColor), mPenWidth, Qt::PenStyle(mPenStyle), Qt::SquareCap, Qt::BevelJoin));
    const QRect circle = QRectF(-s, -s, 2 * s, 2 * s).toRect();
    switch (mShape) {
    case Dot:
        painter->setBrush(QBrush(mFillColor, Qt::BrushStyle(mBrushStyle)));
        painter->drawEllipse(circle);
        break;
    case Circle:
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(circle);
        break;
    case Cross:
        painter->drawLine(QLineF(-s, 0, s, 0));
        painter->drawLine(QLineF(0, -s, 0, s));
        break;
    default:
        break;
    }
    // Uses the outline pen set above, so the ring follows the mark's colour, width and pen style.
    if (mCurrent) {
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(QRectF(-s - 2, -s - 2, 2 * s + 4, 2 * s + 4));
    }
    painter->setPen(savedPen);
    painter->setBrush(savedBrush);
}
