/*
 * Joins a polar coordinate system, its axis and renderer, and a set of visual elements into one
 * painted dial. A style picks angles and proportions from a table, the layout fits the arc into
 * the widget's rectangle, and paint draws the face, the visual elements and the scale in that
 * order. Label formatting is derived from the axis ticks, so SetRange and ChangeTickMarks refresh
 * the formatter after the axis has changed. The coordinate system and the visual elements are
 * owned here, while the axis and renderer pointers are fetched from the coordinate system and have
 * to be fetched again when it is replaced.
 */
#include "_OrvikGUILib/CrossPlatform/meters/ZMeter.h"

#include "_OrvikGUILib/CrossPlatform/meters/ZMeterVisualElements.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxis.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxisRenderer.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarCoordinateSystem.h"
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace {

// The proportions of each meter style; style 3 shown with angular data runs from three o'clock.
struct MeterStyleValues
{
    // Angles are in degrees. The angular pair replaces the plain pair while the meter shows
    // angular data.
    double mStart;
    double mEnd;
    double mAngularStart;
    double mAngularEnd;
    int mNeedle;
    // The ratios scale different things: the ring ratio the size of the face rectangle, the clip
    // ratio the axis radius. The bottom reserve is no ratio and goes to the renderer unscaled.
    double mFaceRing;
    double mFaceClip;
    double mMajorTick;
    double mMinorTick;
    double mScaleRadius;
    double mBottomReserve;
};

// The style number is the row index. Raising StyleCount without adding a row would leave a
// zero-filled row, and so a dial with zero ratios.
constexpr MeterStyleValues MeterStyles[ZMeter::StyleCount] = {
    { 105, 75, 105, 75, 1, 0.995, 0.99, 0.022, 0.01, 0.985, 0 },
    { 180, 0, 180, 0, 0, 0.98, 0.97, 0.1, 0.04, 0.96, 20 },
    { 225, -45, 225, -45, 0, 0.98, 0.97, 0.1, 0.04, 0.96, 1 },
    { 270, -90, 360, 0, 0, 0.98, 0.97, 0.1, 0.04, 0.96, 1 },
};

// These names are part of the saved state. If one is changed, states written under the old name
// restore as if the entry were absent.
const QString MeterValueKey = QStringLiteral("Value");
const QString MeterNumberFormatterKey = QStringLiteral("NumberFormatter");
constexpr double MeterEqualBoundsWidening = 0.1;

} // namespace

ZMeter::ZMeter(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    // Virtual dispatch does not reach a derived class during construction, and the qualified call
    // says so: an override of CreateVisualElements does not run from here.
    ZMeter::CreateVisualElements();
}

ZMeter::~ZMeter()
{
    // The visual elements hold a raw pointer to the coordinate system, so they have to go first.
    mVisualElements.reset();
    mCoordinates.reset();
}

void ZMeter::CreateVisualElements()
{
    // The old elements are released before the coordinate system they point to is replaced, in the
    // same order as in the destructor.
    mVisualElements.reset();
    mCoordinates = std::make_unique<ZPolarCoordinateSystem>();
    mVisualElements
        = std::make_unique<ZMeterVisualElements>(ZMeterVisualElements::PointerNeedle, mCoordinates.get());
    connect(mVisualElements.get(), &ZMeterVisualElements::SignalRepaintObject, this,
        &ZMeter::SlotVisualElementsNeedToUpdate);
    // Both pointers come from the coordinate system just made. They must be set before
    // SetMeterStyle, which returns early without them.
    mAxis = mCoordinates->GetAxis();
    mRenderer = mCoordinates->GetRenderer();
    SetMeterStyle(1);
}

void ZMeter::SlotVisualElementsNeedToUpdate()
{
    update();
}

// Applies a style in a fixed order: proportions, angles, then layout, since the layout measures
// the arc that the angles give. A style outside 0 to 3 is still stored, but gets the general
// ratios, a start and end angle of zero and the needle style already in use.
void ZMeter::SetMeterStyle(int style)
{
    if (!mCoordinates)
        return;
    // The range is noted first, so that UnitRangeChanged is emitted at the end only if the new
    // angles or ticks have moved it.
    double low0 = 0.0;
    double high0 = 0.0;
    GetValueRange(low0, high0);
    mBottomReserve = 1.0;
    mMajorTickRatio = 0.1;
    mMinorTickRatio = 0.04;
    mScaleRadiusRatio = 0.96;
    if (!mVisualElements || !mRenderer || !mAxis)
        return;
    mMeterStyle = style;
    mFaceRingRatio = 0.98;
    mFaceClipRatio = 0.97;
    mVisualElements->SetLayoutKind(style);
    double start = 0.0;
    double end = 0.0;
    if (style >= 0 && style < StyleCount) {
        const MeterStyleValues& values = MeterStyles[style];
        start = mAngularData ? values.mAngularStart : values.mStart;
        end = mAngularData ? values.mAngularEnd : values.mEnd;
        mVisualElements->SetNeedleStyle(values.mNeedle);
        mFaceRingRatio = values.mFaceRing;
        mFaceClipRatio = values.mFaceClip;
        mMajorTickRatio = values.mMajorTick;
        mMinorTickRatio = values.mMinorTick;
        mScaleRadiusRatio = values.mScaleRadius;
        mBottomReserve = values.mBottomReserve;
    }
    mCoordinates->SetAngles(ZAngle(start, true), ZAngle(end, true));
    // With angular data the range is the pair of dial angles itself, so it has to be set again
    // whenever a style changes them. SetRange emits UnitRangeChanged on its own, before the
    // comparison below.
    if (mAngularData) {
        ZAngle a;
        ZAngle b;
        mCoordinates->GetAngles(a, b);
        SetRange(a.Degrees(), b.Degrees());
    }
    mRenderer->SetBottomReserve(mBottomReserve);
    mRenderer->SetMajorTickRatio(mMajorTickRatio);
    mRenderer->SetMinorTickRatio(mMinorTickRatio);
    mRenderer->SetOuterRadiusRatio(mScaleRadiusRatio);
    mVisualElements->SetScaleRadiusRatio(mScaleRadiusRatio);
    mVisualElements->SetTickBandRatio(mMajorTickRatio);
    LayoutMeter(rect());
    mVisualElements->SetRect(rect());
    // The angular ticks are fitted after the layout, and the labels are then placed once more to
    // match the new ticks.
    if (mAngularData) {
        mAxis->FitAngularTicks();
        mRenderer->LayoutLabels();
    }
    double low = 0.0;
    double high = 0.0;
    GetValueRange(low, high);
    if (low != low0 || high != high0)
        emit UnitRangeChanged();
    update();
}

// Emits UnitRangeChanged on each call that reaches the axis, even if the bounds are the same as
// before. SetMeterStyle and resizeEvent compare the range first.
void ZMeter::SetRange(double low, double high)
{
    if (!mCoordinates)
        return;
    // Equal bounds would leave the scale without a span. A positive value is widened by a tenth on
    // both sides: 50 and 50 become 45 and 55.
    if (low == high) {
        high += high * MeterEqualBoundsWidening;
        low -= low * MeterEqualBoundsWidening;
    }
    // True only for a range with zero exactly in the middle: -50 to 50 is symmetric, -50 to 40 and
    // 0 to 100 are not. It is tested after the widening.
    mSymmetricRange = low < 0.0 && high > 0.0 && std::fabs(high) - std::fabs(low) == 0.0;
    mCoordinates->SetRange(low, high);
    // The number of decimals follows the division size, so the labels are reconfigured only once
    // the axis has the new range.
    RefreshLabelFormatter();
    if (mVisualElements)
        mVisualElements->Refresh();
    emit UnitRangeChanged();
    update();
}

void ZMeter::GetValueRange(double& low, double& high) const
{
    low = 0.0;
    high = 0.0;
    if (mAxis)
        mAxis->GetValueRange(low, high);
}

// Switches between a plain scale and one that shows angles. The flag is stored before
// SetMeterStyle runs, because that method reads it to choose the angle pair and to decide whether
// the range follows the angles.
void ZMeter::SetAngularData(bool on)
{
    if (!mCoordinates || !mVisualElements)
        return;
    mAngularData = on;
    mCoordinates->SetAngularData(on);
    mCoordinates->SetCounterClockwise(on);
    // This overrides an earlier SetManualTicks: entering angular mode makes the ticks manual,
    // leaving it makes them automatic again.
    mCoordinates->SetManualTicks(on);
    mVisualElements->SetAngularData(on);
    SetMeterStyle(mMeterStyle);
    if (on) {
        mAxis->FitAngularTicks();
        mRenderer->LayoutLabels();
        mVisualElements->SetValue(0.0);
    }
    RefreshLabelFormatter();
    mVisualElements->Refresh();
}

void ZMeter::SetAngleInDegrees(bool degrees)
{
    mAngleInDegrees = degrees;
    if (mCoordinates)
        mCoordinates->SetAngleInDegrees(degrees);
}

void ZMeter::SetValue(double value)
{
    const double shown = GetValue();
    // NaN never equals itself, so two NaN values are compared separately. Without that test, a
    // repeated NaN would be passed on and repainted each time.
    if (mVisualElements && (value == shown || (std::isnan(value) && std::isnan(shown))))
        return;
    if (mVisualElements)
        mVisualElements->SetValue(value);
    update();
}

double ZMeter::GetValue() const
{
    return mVisualElements ? mVisualElements->GetValue() : 0.0;
}

void ZMeter::SetMinMax(double minimum, double maximum)
{
    if (mVisualElements)
        mVisualElements->SetMinMax(minimum, maximum);
}

void ZMeter::SetMean(double mean)
{
    if (mVisualElements)
        mVisualElements->SetMean(mean);
}

void ZMeter::SetStandardDeviation(double deviation)
{
    if (mVisualElements)
        mVisualElements->SetStandardDeviation(deviation);
}

void ZMeter::SetNeedleColor(const QColor& color)
{
    if (mVisualElements)
        mVisualElements->SetNeedleColor(color);
}

void ZMeter::SetStatisticsColor(const QColor& color)
{
    if (mVisualElements)
        mVisualElements->SetStatisticsColor(color);
}

// The units text shares the colour of the ticks, so both parts are set together.
void ZMeter::SetTickColor(const QColor& color)
{
    if (mRenderer)
        mRenderer->SetTickColor(color);
    if (mVisualElements)
        mVisualElements->SetUnitsTextColor(color);
}

QColor ZMeter::GetTickColor() const
{
    return mRenderer ? mRenderer->GetTickColor() : QColor();
}

void ZMeter::SetFaceColor(const QColor& color)
{
    mFaceColor = color;
    update();
}

void ZMeter::SetShowStatistics(bool show)
{
    if (mVisualElements)
        mVisualElements->SetShowStatistics(show);
    update();
}

bool ZMeter::IsStatisticsShown() const
{
    return mVisualElements && mVisualElements->IsStatisticsShown();
}

void ZMeter::SetShowMinMark(bool show)
{
    if (mVisualElements)
        mVisualElements->SetShowMinMark(show);
}

void ZMeter::SetShowMaxMark(bool show)
{
    if (mVisualElements)
        mVisualElements->SetShowMaxMark(show);
}

void ZMeter::SetShowMeanLine(bool show)
{
    if (mVisualElements)
        mVisualElements->SetShowMeanLine(show);
}

void ZMeter::SetShowSigmaBand(bool show)
{
    if (mVisualElements)
        mVisualElements->SetShowSigmaBand(show);
}

void ZMeter::SetShowMeterUnits(bool show)
{
    if (mVisualElements)
        mVisualElements->SetShowMeterUnits(show);
}

void ZMeter::SetShowScaleValues(bool show)
{
    if (mRenderer)
        mRenderer->SetShowScaleValues(show);
}

void ZMeter::SetUnitsText(const QString& text)
{
    if (mVisualElements)
        mVisualElements->SetUnitsText(text);
    update();
}

void ZMeter::SetNumberFormatter(const ZNumberFormatter& format)
{
    if (!mRenderer)
        return;
    // Works on a copy: the caller's object stays as it was, and its fixed exponent and decimals
    // are replaced in the copy by ones that suit the current ticks.
    ZNumberFormatter configured = format;
    ConfigureLabelFormatter(configured);
    mRenderer->SetLabelFormatter(configured);
    if (mVisualElements)
        mVisualElements->Refresh();
    update();
}

ZNumberFormatter ZMeter::GetLabelFormatter() const
{
    return mRenderer ? mRenderer->GetLabelFormatter() : ZNumberFormatter();
}

int ZMeter::GetLabelExponent() const
{
    return mRenderer ? mRenderer->GetLabelFormatter().GetFixedExponent() : 0;
}

int ZMeter::GetLabelDecimals() const
{
    return mRenderer ? mRenderer->GetLabelFormatter().GetFixedDecimals() : 0;
}

void ZMeter::SetManualTicks(bool manual)
{
    if (mCoordinates)
        mCoordinates->SetManualTicks(manual);
}

bool ZMeter::IsManualTicks() const
{
    return mAxis && mAxis->IsManualTicks();
}

void ZMeter::SetTicksEndOnEndPoints(bool on)
{
    if (mAxis)
        mAxis->SetTicksEndOnEndPoints(on);
}

bool ZMeter::GetTicksEndOnEndPoints() const
{
    return mAxis && mAxis->GetTicksEndOnEndPoints();
}

// One step through the tick table may leave the number of major divisions as it was, which would
// look like no response. The loop goes on until the count differs, for example from 5 past another
// 5 to 10, and gives up after MaximumTickSteps.
void ZMeter::ChangeTickMarks(bool finer)
{
    if (!mAxis)
        return;
    const double before = mAxis->GetScale().GetNumberOfMajorDivisions();
    for (int step = 0; step < MaximumTickSteps; ++step) {
        if (finer)
            mAxis->SelectFinerTicks();
        else
            mAxis->SelectCoarserTicks();
        if (mAxis->GetScale().GetNumberOfMajorDivisions() != before)
            break;
    }
    RefreshLabelFormatter();
    if (mVisualElements)
        mVisualElements->Refresh();
    emit UnitRangeChanged();
}

void ZMeter::IncreaseTickMarks()
{
    ChangeTickMarks(true);
}

void ZMeter::DecreaseTickMarks()
{
    ChangeTickMarks(false);
}

double ZMeter::GetMajorDivisionCount() const
{
    // Without an axis the result is -1, which cannot be confused with a real count.
    return mAxis ? double(mAxis->GetMajorDivisionCount()) : -1.0;
}

void ZMeter::GetAngles(ZAngle& start, ZAngle& end) const
{
    // Without a coordinate system the arguments keep the caller's values, unlike GetValueRange,
    // which sets its results to zero first.
    if (mCoordinates)
        mCoordinates->GetAngles(start, end);
}

QRectF ZMeter::GetScaleRect() const
{
    return mRenderer ? mRenderer->GetInnerRect() : QRectF();
}

// Gives all labels one exponent and one number of decimals, taken from the last tick and the major
// division size. It changes only the formatter passed in; the caller hands it to the renderer.
void ZMeter::ConfigureLabelFormatter(ZNumberFormatter& format) const
{
    const double tickEnd = mAxis ? mAxis->GetTickEnd() : 0.0;
    const double size = mAxis ? mAxis->GetMajorDivisionSize() : 0.0;
    format.SetValue(tickEnd);
    // The exponent stays 0 for a tick end that is zero or not finite, since neither has digits to
    // take one from.
    int e = 0;
    if (std::isfinite(tickEnd) && tickEnd != 0.0) {
        char digits[ZNumberFormatter::MaxShortestDigits];
        ZNumberFormatter::ShortestDigits(std::fabs(tickEnd), digits, e);
    }
    // An exponent strictly between the two limits needs no scientific notation, so the shared
    // exponent is 0. At a limit or beyond, the labels share the exponent of the tick end.
    const int shared = e > format.GetSNLowerExponent() && e < format.GetSNUpperExponent() ? 0 : e;
    format.SetFixedExponent(shared);
    // The division size is put on the scale of the shown numbers: with a shared exponent of 3, a
    // division of 500 becomes 0.5.
    const double d = size / std::pow(10.0, shared);
    format.SetFixedDecimals(shared > 0 ? shared : 24);
    // The decimals are found by formatting one division with a generous setting and counting those
    // shown. The threshold is off meanwhile and on again afterwards, so that it plays no part in
    // the count.
    format.SetZLThresholdAllowed(false);
    format.SetFixedDecimals(ZNumberFormatter::CountShownDecimals(format.FormatValue(d)));
    format.SetZLThresholdAllowed(true);
    // The band is half a shown division: for a division of 0.5 it is 0.25.
    format.SetZeroLimitBand(d * 0.5, true);
}

void ZMeter::RefreshLabelFormatter()
{
    if (!mRenderer)
        return;
    ZNumberFormatter format = mRenderer->GetLabelFormatter();
    ConfigureLabelFormatter(format);
    mRenderer->SetLabelFormatter(format);
}

void ZMeter::FitCircleInRect(const QRectF& rect)
{
    if (!mRenderer)
        return;
    // The side is cut to whole units: a rectangle of 200.7 by 101.9 gives a square of 101. A
    // square without width is not passed on, and the renderer keeps its earlier circle.
    const int side = int(std::min(rect.width(), rect.height()));
    QRectF square(0.0, 0.0, side, side);
    square.moveCenter(rect.center());
    if (square.width() / 2.0 > 0.0)
        mRenderer->SetCircleRect(square);
}

void ZMeter::LayoutMeter(const QRectF& rect)
{
    if (!mRenderer)
        return;
    // The order matters: the renderer's rectangle yields the inner rectangle, a circle is placed
    // in it as a starting size, the arc of that circle is measured and scaled, and the labels come
    // last because they follow the final circle.
    mRenderer->SetRect(rect);
    if (mCoordinates && !mRenderer->GetInnerRect().isEmpty())
        FitCircleInRect(mRenderer->GetInnerRect());
    FitArcToRect();
    mRenderer->LayoutLabels();
}

void ZMeter::FitArcToRect()
{
    if (!mRenderer)
        return;
    const QRectF inner = mRenderer->GetInnerRect();
    QRectF circle = mRenderer->GetCircleRect();
    double leftAngle = 180.0;
    double topAngle = 90.0;
    const QRectF box = mRenderer->ArcBoundingRect(&leftAngle, &topAngle);
    // Before the first layout, and for an arc of no known shape, there is nothing to fit.
    if (box.isEmpty() || inner.isEmpty())
        return;
    // The smaller relative slack of the two directions decides, so the arc fits both ways. With an
    // inner size of 200 by 100 and an arc box of 180 by 90, both give 0.111, and a circle of 180
    // grows to 200. An arc that is too large gives a negative factor and shrinks.
    const float f = std::min(float(int(inner.width() - box.width())) / float(box.width()),
        float(int(inner.height() - box.height())) / float(box.height()));
    const int W = int(circle.width());
    const int H = int(circle.height());
    circle.setWidth(W + int(W * double(f) + 0.5));
    circle.setHeight(H + int(H * double(f) + 0.5));
    if (circle.width() != circle.height()) {
        const int side = int(std::min(circle.width(), circle.height()));
        circle.setWidth(side);
        circle.setHeight(side);
    }
    if (!(circle.width() > 0.0))
        return;
    const double r = circle.width() / 2.0;
    const ZAngle left(leftAngle, true);
    const ZAngle top(topAngle, true);
    // Places the arc's highest point, not the circle's, at the top of the inner rectangle. If the
    // arc reaches 90 degrees the two coincide and the offset is zero.
    circle.moveTo(int(inner.left() - (left.Cos() * r + r)), int(inner.top() - (r - top.Sin() * r)));
    circle.moveLeft(inner.left() + (inner.width() - circle.width()) / 2.0);
    mRenderer->SetCircleRect(circle);
}

// Paints a bevelled rim from two overlaid pies whose gradients have their focal points at opposite
// corners. The painter state is saved and restored, so the clip does not affect what is drawn
// next.
void ZMeter::DrawFace(QPainter* painter)
{
    if (!mRenderer || !mAxis)
        return;
    const QRectF face = mRenderer->GetCircleRect();
    const double c = mAxis->GetRadius();
    const double start = mAxis->GetStartAngle().Degrees();
    const double sweep = ZAngle::Fold(mAxis->GetEndAngle().Degrees() - start);
    painter->save();
    QPainterPath outside;
    outside.addRect(face);
    QPainterPath centre;
    centre.addEllipse(mAxis->GetCenter(), c * mFaceClipRatio, c * mFaceClipRatio);
    // The inner disc is cut out of the clip, so only the rim beyond the clip radius receives
    // paint.
    painter->setClipPath(outside.subtracted(centre), Qt::ReplaceClip);

    const QColor dark(mFaceColor.red() / 9, mFaceColor.green() / 9, mFaceColor.blue() / 9, 1);
    // The focal point is a corner of the face, about 1.41 radii from its centre. A gradient radius
    // of 1.5 keeps it inside when c is half the face width.
    QRadialGradient lit(mAxis->GetCenter(), 1.5 * c, face.topLeft());
    lit.setColorAt(0.0, mFaceColor);
    lit.setColorAt(1.0, dark);
    painter->setPen(Qt::black);
    painter->setBrush(lit);
    // A pie would also stroke its two straight edges with the black pen and leave a seam in a
    // closed dial. The angles for drawPie are in sixteenths of a degree, so 225 becomes 3600.
    if (mMeterStyle == 3)
        painter->drawEllipse(face.center(), c, c);
    else
        painter->drawPie(face, int(start * 16.0), int(sweep * 16.0));

    QRectF ring(QPointF(), face.size() * mFaceRingRatio);
    ring.moveCenter(face.center());
    QRadialGradient shade(mAxis->GetCenter(), 1.5 * c, ring.bottomRight());
    shade.setColorAt(0.0, mFaceColor);
    shade.setColorAt(1.0, dark);
    painter->setPen(Qt::NoPen);
    painter->setBrush(shade);
    painter->drawPie(ring, int(start * 16.0), int(sweep * 16.0));
    painter->restore();
}

void ZMeter::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    if (!mRenderer || !option || !option->rect.isValid())
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF axisRect = mAxis ? mAxis->GetRect() : QRectF();
    // An axis rectangle of one unit or less, as before a usable layout, paints nothing.
    if (axisRect.height() > 1.0 && axisRect.width() > 1.0) {
        DrawFace(painter);
        if (mVisualElements)
            mVisualElements->Draw(painter);
        mRenderer->Paint(painter);
    }
}

bool ZMeter::event(QEvent* event)
{
    if (event->type() == QEvent::FontChange && mRenderer) {
        mRenderer->SetLabelFont(font());
        update();
    }
    return QGraphicsWidget::event(event);
}

void ZMeter::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    const QRectF area = rect();
    if (area.height() <= 1.0)
        return;
    double low0 = 0.0;
    double high0 = 0.0;
    GetValueRange(low0, high0);
    LayoutMeter(area);
    // The automatic tick count follows the length of the arc, which only the layout gives.
    if (!mAngularData && mAxis && !mAxis->IsManualTicks()) {
        mAxis->FitTickCount();
        mAxis->UpdateDegreesPerUnit();
        // New ticks mean a new division size, and with it possibly other decimals in the labels.
        RefreshLabelFormatter();
    }
    if (mVisualElements)
        mVisualElements->SetRect(area);
    double low = 0.0;
    double high = 0.0;
    GetValueRange(low, high);
    if (low != low0 || high != high0)
        emit UnitRangeChanged();
    if (mAngularData && mAxis) {
        mAxis->FitAngularTicks();
        mRenderer->LayoutLabels();
    }
}

QVariant ZMeter::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // A meter out of sight does not blink.
    if (change == ItemVisibleHasChanged && mVisualElements)
        mVisualElements->SetAnimationsAllowed(value.toBool() && isVisible());
    return QGraphicsWidget::itemChange(change, value);
}

void ZMeter::SaveState(QDomElement& element)
{
    // The coordinate system is written first, then the needle value as an attribute and the label
    // format as a child element.
    if (mCoordinates)
        mCoordinates->SaveState(element);
    XmlWriteDoubleAttribute(element, MeterValueKey, mVisualElements ? mVisualElements->GetValue() : 0.0);
    XmlWriteNumberFormatter(element, MeterNumberFormatterKey, GetLabelFormatter());
}

void ZMeter::RestoreState(QDomElement& element)
{
    // The axis has to be restored before the label format, because ConfigureLabelFormatter
    // computes exponent and decimals from its ticks.
    if (mCoordinates)
        mCoordinates->RestoreState(element);
    // A state without the value attribute puts the needle at 0. One without a readable format
    // element leaves the current label format in place.
    const double value = XmlDoubleAttributeOr(element, MeterValueKey, 0.0);
    if (mVisualElements)
        mVisualElements->SetValue(value);
    ZNumberFormatter format;
    if (mRenderer && !element.firstChildElement(MeterNumberFormatterKey).isNull()
        && XmlReadNumberFormatter(element, MeterNumberFormatterKey, format)) {
        ConfigureLabelFormatter(format);
        mRenderer->SetLabelFormatter(format);
        if (mVisualElements)
            mVisualElements->Refresh();
    }
    if (mRenderer)
        mRenderer->LayoutLabels();
    update();
}
