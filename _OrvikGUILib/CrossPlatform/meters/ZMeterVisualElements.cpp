/*
 * Turns a value, its statistics and a units text into painted shapes placed by the coordinate
 * system's polar axis. Setting the value or the marks compares them with the shown range and
 * starts or stops a colour animation; each animation step signals a repaint, and the next Draw
 * picks the animated colour up. The painting methods change no stored value and take the axis
 * geometry fresh at each call, so they follow a moved or resized axis by themselves. The units
 * label does not: its rectangle, text and font are worked out by LayoutUnitsLabel before painting,
 * so Refresh has to run after the axis or its labels change.
 */
#include "_OrvikGUILib/CrossPlatform/meters/ZMeterVisualElements.h"

#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxis.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxisRenderer.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarCoordinateSystem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClockedPropertyAnimation.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double VisualMarkPenWidth = 4.0;
// Length of a mark's bracket arms as a share of the tick band: a band 10 pixels deep gives arms of
// 2.5 pixels.
constexpr double VisualMarkGapRatio = 0.25;
// A deviation band is left out when either of its halves spans less than this angle.
constexpr double VisualSmallestBandDegrees = 0.05;
constexpr double VisualPointerLength = 0.8;
constexpr double VisualPointerHalfWidth = 0.016;
constexpr double VisualHubRadius = 0.02;
// The edgewise needle's sizes are in pixels and do not grow with the meter, unlike the pointer's,
// which are shares of the axis radius.
constexpr double VisualEdgewiseInset = 5.0;
constexpr double VisualEdgewiseLongest = 100.0;
constexpr double VisualEdgewiseFoot = 5.0;
constexpr double VisualUnitsHalfWidth = 0.3;
constexpr int VisualUnitsMaximumFont = 50;
const QColor VisualBlinkGrey(128, 128, 128);

// The property name has to match a Q_PROPERTY of the target, since the animation reaches the
// colour by that name. A loop count of -1 repeats until stop() is called.
std::unique_ptr<ZClockedPropertyAnimation> MakeBlink(
    ZMeterVisualElements* target, const char* property, const QColor& from, const QColor& to)
{
    auto animation = std::make_unique<ZClockedPropertyAnimation>(target, QByteArray(property));
    animation->setDuration(ZMeterVisualElements::BlinkCycleMs);
    animation->setLoopCount(-1);
    animation->setStartValue(from);
    animation->setEndValue(to);
    return animation;
}

// Angles grow counter-clockwise while the painter's y grows downwards, hence the subtracted sine:
// 90 degrees with radius 10 gives a point 10 above the centre.
QPointF PointOnCircle(const QPointF& centre, double radius, const ZAngle& angle)
{
    return QPointF(
        centre.x() + std::cos(angle.Radians()) * radius, centre.y() - std::sin(angle.Radians()) * radius);
}

} // namespace

// Creates the three animations without starting them; the first value or mark outside the range
// does that.
ZMeterVisualElements::ZMeterVisualElements(int needleStyle, ZPolarCoordinateSystem* coordinates)
    : mNeedleStyle(needleStyle)
    , mUnitsLabel(std::make_unique<ZTextElement>(QString(), nullptr))
    , mCoordinates(coordinates)
{
    // The label is hidden because DrawUnitsText paints its text; the element serves to hold the
    // text, the alignment and the fitted font.
    mUnitsLabel->hide();
    mUnitsLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    mUnitsLabel->SetDisplayFlag(true);
    mUnitsLabel->SetMaximumFontPixelSize(VisualUnitsMaximumFont);
    mNeedleAnimation = MakeBlink(this, "NeedleColor", mNeedleColor, QColor(255, 255, 255, 255));
    mMinAnimation = MakeBlink(this, "MinColor", QColor(0, 0, 0), VisualBlinkGrey);
    mMaxAnimation = MakeBlink(this, "MaxColor", QColor(0, 0, 0), VisualBlinkGrey);
    for (ZClockedPropertyAnimation* animation :
        { mNeedleAnimation.get(), mMinAnimation.get(), mMaxAnimation.get() })
        connect(animation, &QVariantAnimation::valueChanged, this, &ZMeterVisualElements::SlotValueChanged);
}

ZMeterVisualElements::~ZMeterVisualElements()
{
    // Disconnecting comes before stopping, so that no late valueChanged reaches this object and
    // emits a repaint while it is being destroyed.
    for (ZClockedPropertyAnimation* animation :
        { mNeedleAnimation.get(), mMinAnimation.get(), mMaxAnimation.get() }) {
        animation->disconnect(this);
        animation->stop();
    }
}

void ZMeterVisualElements::SlotValueChanged(const QVariant&)
{
    emit SignalRepaintObject();
}

// Emits no repaint for the new value itself; one is signalled only by a blink that steps or ends,
// so the caller has to schedule the painting.
void ZMeterVisualElements::SetValue(double value)
{
    mValue = value;
    UpdateNeedleAnimation();
}

void ZMeterVisualElements::SetMinMax(double minimum, double maximum)
{
    mMinimumMark = minimum;
    mMaximumMark = maximum;
    UpdateMarkAnimations();
}

// The blink starts from the needle's own colour, so the animation's start value has to follow it.
void ZMeterVisualElements::SetNeedleColor(const QColor& color)
{
    mNeedleColor = color;
    mNeedleAnimation->setStartValue(color);
}

void ZMeterVisualElements::SetUnitsText(const QString& text)
{
    mUnitsText = text;
    LayoutUnitsLabel();
}

void ZMeterVisualElements::SetRect(const QRectF& rect)
{
    mWidgetRect = rect;
    LayoutUnitsLabel();
}

void ZMeterVisualElements::SetAnimationsAllowed(bool allowed)
{
    if (allowed == mAnimationsAllowed)
        return;
    // Stored before the updates, because RunAnimation reads it: with false it stops whatever runs,
    // with true the range tests decide again.
    mAnimationsAllowed = allowed;
    UpdateNeedleAnimation();
    UpdateMarkAnimations();
}

bool ZMeterVisualElements::IsNeedleBlinking() const
{
    return mNeedleAnimation->IsRunning();
}

bool ZMeterVisualElements::IsMinMarkBlinking() const
{
    return mMinAnimation->IsRunning();
}

bool ZMeterVisualElements::IsMaxMarkBlinking() const
{
    return mMaxAnimation->IsRunning();
}

// Both ends count as inside: with a range of 0 to 10, 10 does not blink and 10.1 does. NaN fails
// both comparisons and so never blinks, and without coordinates nothing is out of range.
bool ZMeterVisualElements::OutOfRange(double value) const
{
    if (!mCoordinates)
        return false;
    double low = 0.0;
    double high = 0.0;
    mCoordinates->GetValueRange(low, high);
    return value < low || value > high;
}

void ZMeterVisualElements::RunAnimation(ZClockedPropertyAnimation* animation, bool run)
{
    if (run && mAnimationsAllowed) {
        // A running animation is left alone; restarting it on each new value would keep throwing
        // the blink back to its first colour.
        if (!animation->IsRunning())
            animation->Start();
        return;
    }
    // One last repaint replaces the half-faded colour with the resting one. When nothing was
    // running, no signal is sent, so repeated calls cost no painting.
    if (animation->state() != QAbstractAnimation::Stopped || animation->IsRunning()) {
        animation->stop();
        emit SignalRepaintObject();
    }
}

void ZMeterVisualElements::UpdateNeedleAnimation()
{
    // Angular data are not clamped to a range either, so nothing can be out of it: all three
    // blinks are stopped here, and UpdateMarkAnimations relies on that.
    if (mAngularData) {
        RunAnimation(mNeedleAnimation.get(), false);
        RunAnimation(mMinAnimation.get(), false);
        RunAnimation(mMaxAnimation.get(), false);
        return;
    }
    RunAnimation(mNeedleAnimation.get(), OutOfRange(mValue));
}

void ZMeterVisualElements::UpdateMarkAnimations()
{
    if (mAngularData) {
        UpdateNeedleAnimation();
        return;
    }
    RunAnimation(mMinAnimation.get(), OutOfRange(mMinimumMark));
    RunAnimation(mMaxAnimation.get(), OutOfRange(mMaximumMark));
}

// Needed after a change of the value range or of a setting that is merely stored, such as the
// angular flag, the layout kind or the ratios.
void ZMeterVisualElements::Refresh()
{
    UpdateMarkAnimations();
    UpdateNeedleAnimation();
    LayoutUnitsLabel();
}

// With a fixed exponent the scale's labels leave out the power of ten, so it is put before the
// units here. The mantissa and the mode that FormatValueSplit also returns are not used.
QString ZMeterVisualElements::ComposeUnitsText() const
{
    ZPolarAxisRenderer* renderer = mCoordinates ? mCoordinates->GetRenderer() : nullptr;
    if (!renderer || renderer->GetLabelFormatter().GetFixedExponent() == 0)
        return mUnitsText;
    QString powerOfTen;
    QString mantissa;
    int modeUsed = 0;
    renderer->GetLabelFormatter().FormatValueSplit(mValue, powerOfTen, mantissa, modeUsed);
    return powerOfTen + mUnitsText;
}

// Does nothing until there is an axis. The rectangle is kept in whole pixels and reused by
// DrawUnitsText.
void ZMeterVisualElements::LayoutUnitsLabel()
{
    ZPolarAxis* axis = mCoordinates ? mCoordinates->GetAxis() : nullptr;
    if (!axis)
        return;
    const double cx = axis->GetCenter().x();
    const double cy = axis->GetCenter().y();
    const double R = axis->GetRadius();
    const QList<QRectF>& labels = mCoordinates->GetRenderer()->GetLabelRects();
    const double h0 = labels.isEmpty() ? 0.0 : labels.first().height();
    if (mLayoutKind == 0) {
        // The strip starts below the scale's tick band and one label height, and is as high as its
        // distance from zero. With R 100, scale ratio 0.9, band ratio 0.1 and labels 12 high, T is
        // 100 - 90 + 10 + 12 = 32, so it runs from 32 to 64 unless the widget ends earlier.
        const double T = R - R * mScaleRadiusRatio + R * mTickBandRatio + int(h0);
        mUnitsLabelRect = QRect(QPoint(int(mWidgetRect.left()), int(T)),
            QPoint(int(mWidgetRect.right()), int(std::min<double>(int(T) + T, mWidgetRect.bottom()))));
    } else {
        // A box below the centre: with R 100 and the centre at (150, 150) it spans x 120 to 180
        // and y 150 to 180, cut at the widget's bottom.
        mUnitsLabelRect = QRect(QPoint(int(cx - VisualUnitsHalfWidth * R), int(cy)),
            QPoint(int(cx + VisualUnitsHalfWidth * R),
                int(std::min(mWidgetRect.bottom(), cy + VisualUnitsHalfWidth * R))));
    }
    // Geometry and text are set first, so that the font is fitted to the new ones.
    mUnitsLabel->setGeometry(mUnitsLabelRect);
    mUnitsLabel->SetText(ComposeUnitsText());
    mUnitsLabel->RefitFont();
}

// Angular data in radians become degrees, so pi gives 180, and are never clamped. Other data are
// clamped on request: 12 in a range of 0 to 10 gives 10, and infinity gives the nearer end. NaN
// passes through unchanged, which is why the drawing methods test the result with isfinite.
double ZMeterVisualElements::ShownValue(double value, bool clamp) const
{
    if (!mCoordinates)
        return value;
    double v = value;
    if (mAngularData && !mCoordinates->IsAngleInDegrees())
        v *= 180.0 / M_PI;
    if (clamp && !mAngularData) {
        double low = 0.0;
        double high = 0.0;
        mCoordinates->GetValueRange(low, high);
        if (v < low)
            v = low;
        else if (v > high)
            v = high;
    }
    return v;
}

// The order is the stacking: the needle comes last and covers the units and the statistics.
void ZMeterVisualElements::Draw(QPainter* painter)
{
    if (mShowStatistics)
        DrawStatistics(painter);
    DrawUnitsText(painter);
    DrawNeedle(painter);
}

// The broad band goes first, so that the thin marks and the mean line stay visible on it.
void ZMeterVisualElements::DrawStatistics(QPainter* painter)
{
    if (mShowSigmaBand)
        DrawSigmaBand(painter);
    if (mShowMinimum)
        DrawMinMark(painter);
    if (mShowMaximum)
        DrawMaxMark(painter);
    if (mShowMean)
        DrawMeanLine(painter);
}

void ZMeterVisualElements::DrawUnitsText(QPainter* painter)
{
    if (!mCoordinates || !mShowMeterUnits || mUnitsLabel->GetText().isEmpty())
        return;
    painter->save();
    painter->setPen(mUnitsTextColor);
    painter->setBrush(Qt::NoBrush);
    painter->setFont(mUnitsLabel->font());
    painter->drawText(mUnitsLabelRect, int(mUnitsLabel->GetAlignment()), mUnitsLabel->GetText());
    painter->restore();
}

// The mean is not clamped, so it keeps its true angle even beyond the ends of the scale. The line
// crosses the tick band: R 100, scale ratio 0.9 and band ratio 0.1 draw it from 81 to 90.
void ZMeterVisualElements::DrawMeanLine(QPainter* painter)
{
    ZPolarAxis* axis = mCoordinates ? mCoordinates->GetAxis() : nullptr;
    const double mean = ShownValue(mMean, false);
    if (!axis || !std::isfinite(mean))
        return;
    const double a = axis->GetRadius() * mScaleRadiusRatio;
    const double t = mTickBandRatio;
    painter->save();
    painter->setPen(QPen(Qt::black, VisualMarkPenWidth));
    painter->translate(axis->GetCenter());
    // The painter rotates clockwise for positive angles and the axis counts counter-clockwise,
    // hence the minus sign; the shape can then be laid out along the x axis.
    painter->rotate(-axis->AngleOfValue(mean).Degrees());
    painter->drawLine(QPointF(a - a * t, 0.0), QPointF(a, 0.0));
    painter->restore();
}

void ZMeterVisualElements::DrawMinMark(QPainter* painter)
{
    DrawMark(painter, mMinimumMark, true);
}

void ZMeterVisualElements::DrawMaxMark(QPainter* painter)
{
    DrawMark(painter, mMaximumMark, false);
}

// The value is clamped, so a mark beyond the range rests at the end of the scale, where its
// blinking shows that the real value lies outside.
void ZMeterVisualElements::DrawMark(QPainter* painter, double value, bool minimum)
{
    ZPolarAxis* axis = mCoordinates ? mCoordinates->GetAxis() : nullptr;
    const double shown = ShownValue(value, true);
    if (!axis || !std::isfinite(shown))
        return;
    ZClockedPropertyAnimation* animation = minimum ? mMinAnimation.get() : mMaxAnimation.get();
    QColor color = Qt::black;
    // The animated colour means something only while its animation runs; otherwise the mark is
    // black.
    if (animation->IsRunning())
        color = minimum ? mMinAnimationColor : mMaxAnimationColor;
    const double a = axis->GetRadius() * mScaleRadiusRatio;
    const double t = mTickBandRatio;
    // The sign of g chooses the side the arms point to: clockwise for the minimum,
    // counter-clockwise for the maximum, so that on a scale growing clockwise the two brackets
    // face each other. Angular data reverse both.
    double g = a * t * VisualMarkGapRatio;
    if (mAngularData)
        g = -g;
    if (!minimum)
        g = -g;
    painter->save();
    painter->setPen(QPen(color, VisualMarkPenWidth));
    painter->setBrush(Qt::NoBrush);
    painter->translate(axis->GetCenter());
    painter->rotate(-axis->AngleOfValue(shown).Degrees());
    const QPolygonF bracket
        = QVector<QPointF> { QPointF(a - a * t, g), QPointF(a - a * t, 0.0), QPointF(a, 0.0), QPointF(a, g) };
    painter->drawPolyline(bracket);
    painter->restore();
}

void ZMeterVisualElements::DrawSigmaBand(QPainter* painter)
{
    ZPolarAxis* axis = mCoordinates ? mCoordinates->GetAxis() : nullptr;
    ZPolarAxisRenderer* renderer = mCoordinates ? mCoordinates->GetRenderer() : nullptr;
    if (!axis || !renderer)
        return;
    const double m = ShownValue(mMean, false);
    // The deviation is a width, not a position: it needs the conversion to degrees but must not be
    // clamped to the range.
    const double s = ShownValue(mDeviation, false);
    if (!std::isfinite(m) || !std::isfinite(s))
        return;
    const ZAngle a1 = axis->AngleOfValue(m - s);
    const ZAngle am = axis->AngleOfValue(m);
    const ZAngle a2 = axis->AngleOfValue(m + s);
    // Signed sweeps of the two halves, up to the mean and on from it. A deviation of zero makes
    // both zero, and nothing is drawn.
    const double f = ZAngle::Fold(am.Degrees() - a1.Degrees());
    const double g = ZAngle::Fold(a2.Degrees() - am.Degrees());
    if (std::fabs(f) < VisualSmallestBandDegrees || std::fabs(g) < VisualSmallestBandDegrees)
        return;
    const double R = axis->GetRadius();
    const double d = R * mScaleRadiusRatio;
    const double t = mTickBandRatio;
    const QRectF circle = renderer->GetCircleRect();
    // Shrinks the axis circle to the middle of the tick band, where a pen as wide as the band
    // fills it exactly. With R 100, d 90 and t 0.1 the middle is 85.5, the scale 0.855, and the 9
    // pixel pen covers 81 to 90.
    const double scale = R > 0.0 ? (2.0 * d - d * t) * 0.5 / R : 0.0;
    const QSizeF bandSize = circle.size() * scale;
    QRectF band(QPointF(), bandSize);
    band.moveCenter(circle.center());
    const double r = band.width() / 2.0;
    const QPointF p1 = PointOnCircle(band.center(), r, a1);
    const QPointF pm = PointOnCircle(band.center(), r, am);
    const QPointF p2 = PointOnCircle(band.center(), r, a2);

    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Mean and deviation are not clamped, so the band may run past the scale; clipping to the
    // sector of the arc cuts those tails off.
    QPainterPath sector(axis->GetCenter());
    sector.arcTo(circle, axis->GetStartAngle().Degrees(),
        ZAngle::Fold(axis->GetEndAngle().Degrees() - axis->GetStartAngle().Degrees()));
    sector.closeSubpath();
    painter->setClipPath(sector);
    const QColor clear(255, 255, 255, 0);
    QLinearGradient rising(p1, pm);
    rising.setColorAt(0.0, clear);
    rising.setColorAt(1.0, mStatisticsColor);
    QLinearGradient falling(pm, p2);
    falling.setColorAt(0.0, mStatisticsColor);
    falling.setColorAt(1.0, clear);
    // Flat caps keep each half from reaching past the mean, where it would cover part of the other
    // half.
    QPen pen(QBrush(rising), d * t, Qt::SolidLine, Qt::FlatCap);
    painter->setPen(pen);
    // Qt takes arc angles in sixteenths of a degree, so 90 degrees becomes 1440. The second half
    // starts at its far end and sweeps back to the mean, hence -g.
    painter->drawArc(band, int(a1.Degrees() * 16.0), int(f * 16.0));
    pen.setBrush(QBrush(falling));
    painter->setPen(pen);
    painter->drawArc(band, int(a2.Degrees() * 16.0), int(-g * 16.0));
    painter->restore();
}

void ZMeterVisualElements::DrawNeedle(QPainter* painter)
{
    QPen pen(Qt::black);
    QColor fill = mNeedleColor;
    if (mNeedleAnimation->IsRunning()) {
        fill = mNeedleAnimationColor;
        pen.setColor(VisualBlinkGrey);
    }
    // This save and the restore below also undo the translation, rotation and brush that
    // DrawPointerNeedle leaves behind.
    painter->save();
    painter->setPen(pen);
    painter->setBrush(fill);
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (mNeedleStyle == EdgewiseNeedle)
        DrawEdgewiseNeedle(painter);
    else
        DrawPointerNeedle(painter);
    painter->restore();
}

void ZMeterVisualElements::DrawPointerNeedle(QPainter* painter)
{
    ZPolarAxis* axis = mCoordinates ? mCoordinates->GetAxis() : nullptr;
    const double v = ShownValue(mValue, true);
    // Written as a negated comparison so that a NaN radius is rejected along with zero and
    // negative ones.
    if (!axis || !(axis->GetRadius() > 0.0) || !std::isfinite(v))
        return;
    const double R = axis->GetRadius();
    painter->translate(axis->GetCenter());
    const double rotation
        = axis->IsCounterClockwise() ? axis->AngleOfValue(-v).Degrees() : -axis->AngleOfValue(v).Degrees();
    painter->rotate(rotation);
    // A triangle lying along the x axis: with R 100 the tip is at 80 and the base 3.2 wide. The
    // hub is drawn afterwards, so it covers the base.
    const QPolygonF pointer = QVector<QPointF> { QPointF(0.0, -VisualPointerHalfWidth * R),
        QPointF(VisualPointerLength * R, 0.0), QPointF(0.0, VisualPointerHalfWidth * R) };
    painter->drawPolygon(pointer);
    painter->setBrush(Qt::black);
    painter->drawEllipse(QPointF(0.0, 0.0), VisualHubRadius * R, VisualHubRadius * R);
}

// Shows just the outer end of a needle that turns about the axis centre, from its tip towards the
// widget's bottom edge.
void ZMeterVisualElements::DrawEdgewiseNeedle(QPainter* painter)
{
    ZPolarAxis* axis = mCoordinates ? mCoordinates->GetAxis() : nullptr;
    const double v = ShownValue(mValue, true);
    if (!axis || !(axis->GetRadius() > 0.0) || !std::isfinite(v))
        return;
    const double R = axis->GetRadius();
    QTransform transform;
    transform.translate(axis->GetCenter().x(), axis->GetCenter().y());
    transform.rotate(-axis->AngleOfValue(v).Degrees());
    // The mapped point one unit from the centre gives only the direction; setLength then puts the
    // tip below the tick band, at 90 - 10 - 5 = 75 for R 100, scale ratio 0.9 and band ratio 0.1.
    QLineF needle(axis->GetCenter(), transform.map(QPointF(1.0, 0.0)));
    needle.setLength(R * mScaleRadiusRatio - R * mTickBandRatio - VisualEdgewiseInset);
    const QLineF bottom(mWidgetRect.bottomLeft(), mWidgetRect.bottomRight());
    QPointF crossing;
    // Only a needle parallel to the bottom edge has no crossing and is skipped; a crossing on the
    // extension of either line is accepted.
    if (needle.intersects(bottom, &crossing) == QLineF::NoIntersection)
        return;
    const QPointF tip = needle.p2();
    QLineF drawn(tip, crossing);
    // setLength keeps the tip and moves the other end, so a needle of 140 pixels is cut to 100 and
    // its foot ends above the edge.
    if (drawn.length() > VisualEdgewiseLongest)
        drawn.setLength(VisualEdgewiseLongest);
    const QPointF foot = drawn.p2();
    painter->drawLine(drawn);
    const QPolygonF head = QVector<QPointF> { QPointF(foot.x() + VisualEdgewiseFoot, foot.y()), tip,
        QPointF(foot.x() - VisualEdgewiseFoot, foot.y()) };
    painter->drawPolygon(head);
}
