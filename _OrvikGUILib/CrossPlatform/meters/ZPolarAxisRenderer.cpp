/*
 * Turns a polar axis into ticks and value labels. SetCircleRect hands the square to the axis, and
 * layout and drawing read the centre, radius and ticks back from it. LayoutLabels fills two
 * parallel lists, texts and boxes, with the hidden text element's font as its working size.
 * DrawScale draws the ticks and then those lists, and runs the layout itself when there are no
 * boxes. The setters for rectangles and ratios leave the lists as they are, so LayoutLabels or
 * ClearLabelRects must follow before the labels move.
 */
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxisRenderer.h"

#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int RendererLowerExponent = -5;
constexpr int RendererUpperExponent = 5;
constexpr double RendererFontPerRadius = 0.138;
// Pixels added on every side of the newest label before the overlap test, so a gap under 4 pixels
// already counts as an overlap.
constexpr double RendererOverlapGrowth = 4.0;
// Share of a major division by which the upper limit grows in each pass, so that rounding in the
// tick values does not lose the last label. Over at most 52 passes it adds up to 0.52 of a
// division, still short of a further tick.
constexpr double RendererHighGrowth = 0.01;
// Each pass takes a pixel off the font; this many can never be needed.
constexpr int RendererMostPasses = ZPolarAxisRenderer::MaximumLabelFontPixelSize + 2;

bool PrintingInGrayScale()
{
    IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsPrintingInGrayScale();
}

// Only ASCII digits count, so a label in Arabic-Indic digits has none here. Empty text gives true
// as well.
bool HasNoDigit(const QString& text)
{
    return std::none_of(
        text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

ZPolarAxisRenderer::ZPolarAxisRenderer()
    : mLabelElement(std::make_unique<ZTextElement>(QStringLiteral("1.0"), nullptr))
{
    // The element stays hidden: it holds the label font, its size limits and the margin that
    // AddLabel measures with.
    mLabelElement->hide();
    mLabelElement->SetAutoFitFont(true);
    mLabelElement->SetAutoFitText(true);
    mLabelElement->SetMaximumFontPixelSize(MaximumLabelFontPixelSize);
    mLabelFormatter.SetSNLowerExponent(RendererLowerExponent);
    mLabelFormatter.SetSNUpperExponent(RendererUpperExponent);
}

// Defined here because the header only forward-declares ZTextElement, and the unique_ptr needs the
// complete type to delete it.
ZPolarAxisRenderer::~ZPolarAxisRenderer() = default;

void ZPolarAxisRenderer::SetRect(const QRectF& rect)
{
    mOuterRect = rect;
    // Starting from the full rectangle keeps repeated calls from insetting twice; ApplyInsets
    // relies on this to take up a new bottom reserve.
    mInnerRect = rect;
    if (mAxis)
        mInnerRect.adjust(1.0, 1.0, -1.0, -mBottomReserve);
}

void ZPolarAxisRenderer::SetCircleRect(const QRectF& square)
{
    mCircleRect = square;
    if (mAxis)
        mAxis->SetGeometry(square);
}

void ZPolarAxisRenderer::SetOuterRadiusRatio(double ratio)
{
    mOuterRadiusRatio = std::clamp(ratio, 0.0, 1.0);
}

void ZPolarAxisRenderer::SetMinorTickRatio(double ratio)
{
    mMinorTickRatio = std::clamp(ratio, 0.0, 1.0);
}

// At 0.1 and a tick ring of radius 90 a major tick runs from 81 to 90. A ratio of 1.0 draws it
// from the centre.
void ZPolarAxisRenderer::SetMajorTickRatio(double ratio)
{
    mMajorTickRatio = std::clamp(ratio, 0.0, 1.0);
}

void ZPolarAxisRenderer::SetLabelFont(const QFont& font)
{
    mLabelElement->SetFont(font);
    LayoutLabels();
}

void ZPolarAxisRenderer::SetLabelFormatter(const ZNumberFormatter& format)
{
    mLabelFormatter.CopyFormat(format);
    LayoutLabels();
}

int ZPolarAxisRenderer::LabelFontPixelSize() const
{
    return mLabelElement->font().pixelSize();
}

void ZPolarAxisRenderer::SetLabelFontPixelSize(int size)
{
    QFont font = mLabelElement->font();
    // QFont does not accept a pixel size of zero or less, hence the floor of 1.
    font.setPixelSize(std::max(size, 1));
    mLabelElement->SetFont(font);
}

// Sets the starting size rather than just limiting it, so a layout forgets the shrinking of the
// one before and labels can grow again with the radius. Radius 100 gives floor(13.8 + 0.5) = 14
// pixels.
void ZPolarAxisRenderer::CapLabelFontSize()
{
    if (!mAxis)
        return;
    const double scaled = std::floor(mAxis->GetRadius() * RendererFontPerRadius + 0.5);
    // The limit is applied before the conversion, so a huge radius cannot overflow the int.
    const int size = int(std::min<double>(scaled, mLabelElement->GetMaximumFontPixelSize()));
    // Below a radius of about 3.6 the size comes out as 0 and the font keeps its old size.
    if (size != 0)
        SetLabelFontPixelSize(size);
}

void ZPolarAxisRenderer::ClearLabelRects()
{
    mLabelTexts.clear();
    mLabelRects.clear();
}

// Tests only the newest box against the earlier ones. That is enough when it runs after each
// AddLabel, as in LayoutLabels, because the older pairs have been tested by then.
bool ZPolarAxisRenderer::LabelsOverlap() const
{
    if (mLabelRects.size() < 2)
        return false;
    const QRectF newest = mLabelRects.last().adjusted(
        -RendererOverlapGrowth, -RendererOverlapGrowth, RendererOverlapGrowth, RendererOverlapGrowth);
    for (int index = mLabelRects.size() - 2; index >= 0; --index) {
        if (newest.intersects(mLabelRects.at(index)))
            return true;
    }
    return false;
}

void ZPolarAxisRenderer::ApplyInsets()
{
    SetRect(mOuterRect);
}

// With a minimum of 8, a call at size 9 sets 8; the next finds 7 too small, keeps 8 and clears
// shrinkable, so the following pass stands even if labels overlap. The boxes were measured for the
// pass being given up, so they are dropped in both cases.
void ZPolarAxisRenderer::ShrinkLabelFont(bool& shrinkable)
{
    const int minimum = mLabelElement->GetMinimumFontPixelSize();
    const int smaller = LabelFontPixelSize() - 1;
    if (smaller < minimum) {
        SetLabelFontPixelSize(minimum);
        shrinkable = false;
    } else {
        SetLabelFontPixelSize(smaller);
    }
    ClearLabelRects();
}

void ZPolarAxisRenderer::LayoutLabels()
{
    mLastLayoutPasses = 0;
    if (!mAxis || !(mAxis->GetRadius() > 0.0))
        return;
    const int minimum = mLabelElement->GetMinimumFontPixelSize();
    const ZPolarAxis::TickInfo info = mAxis->GetTickInfo();
    if (info.mMajorCount == 0)
        return;
    CapLabelFontSize();
    double low = mAxis->GetScale().GetMinimum();
    double high = mAxis->GetScale().GetMaximum();
    if (mAxis->GetTicksEndOnEndPoints()) {
        low = info.mFirstTick;
        high = mAxis->GetTickEnd();
    }
    // Labels of a half circle may use the whole outer rectangle, bottom reserve included; the
    // other sweeps must stay inside the inset one.
    const QRectF clip = mAxis->GetSweepKind() == ZPolarAxis::HalfCircle ? mOuterRect : mInnerRect;
    const bool fullCircle
        = std::fabs(mAxis->GetEndAngle().Degrees() - mAxis->GetStartAngle().Degrees()) == 360.0;
    // On a full circle the last tick falls on the first, so 12 divisions get labels 0 to 11 there,
    // but 0 to 12 on an open arc.
    const int labelCount = fullCircle ? info.mMajorCount - 1 : info.mMajorCount;
    bool shrinkable = LabelFontPixelSize() > minimum;
    ClearLabelRects();

    while (mLastLayoutPasses < RendererMostPasses) {
        ++mLastLayoutPasses;
        high += info.mDivisionSize * RendererHighGrowth;
        bool restart = false;
        for (int i = 0; i <= labelCount && !restart; ++i) {
            const double v = info.mFirstTick + i * info.mDivisionSize;
            // Written as a negation so that a NaN ends the loop too.
            if (!(v <= high))
                break;
            if (v >= low)
                AddLabel(v);
            if (shrinkable && LabelsOverlap()) {
                ShrinkLabelFont(shrinkable);
                restart = true;
            }
        }
        if (restart)
            continue;
        // Reached when no labels overlapped or the font can shrink no more. In the second case the
        // labels are kept even where they stick out.
        if (shrinkable) {
            const bool outside = std::any_of(mLabelRects.begin(), mLabelRects.end(),
                [&clip](const QRectF& rect) { return !clip.contains(rect); });
            if (outside) {
                ShrinkLabelFont(shrinkable);
                continue;
            }
        }
        break;
    }
}

void ZPolarAxisRenderer::AddLabel(double value)
{
    if (!mAxis)
        return;
    const double radius = mAxis->GetRadius();
    double r = radius;
    // Puts labels inside the major ticks: with radius 100, outer ratio 0.9 and tick ratio 0.1, r
    // is 80, just under the ticks' inner end at 81. If either ratio is 1.0, the full radius is
    // used.
    if (mOuterRadiusRatio != 1.0 && mMajorTickRatio != 1.0)
        r = radius * mOuterRadiusRatio - radius * mMajorTickRatio;
    if (!(r > 0.0))
        return;
    const ZAngle angle = mAxis->AngleOfValue(value);
    double low = 0.0;
    double high = 0.0;
    mAxis->GetValueRange(low, high);
    if (value < low || value > high)
        return;

    QString text;
    // Angular values are held in degrees, so 180 is written as 3.14 when radians are wanted.
    if (mAxis->IsAngularData() && !mAxis->IsAngleInDegrees()) {
        text = QString::number(value * M_PI / 180.0, 'f', 2);
    } else {
        QString powerOfTen;
        QString mantissa;
        int modeUsed = 0;
        text = mLabelFormatter.FormatValueSplit(value, powerOfTen, mantissa, modeUsed);
        if (mLabelFormatter.GetFixedExponent() != 0 && !mantissa.isEmpty())
            text = mantissa;
    }
    mLabelElement->SetText(text);
    const QFontMetricsF metrics(mLabelElement->font());
    const double margin = mLabelElement->GetMargin();
    const QRectF bounds = metrics.boundingRect(text);
    const double w = bounds.width() + 2.0 * margin;
    const double h = bounds.height() + 2.0 * margin;
    const double rho = r - mLabelInset;
    const QPointF& c = mAxis->GetCenter();
    // Moving the centre in by half the width along x and half the height along y keeps the text
    // inside rho: with rho 78 and width 20, a label at 0 degrees is centred 68 from the middle and
    // its right edge lies at 78. The sine is subtracted because y grows downwards.
    const QPointF centre(c.x() + angle.Cos() * (rho - w / 2.0), c.y() - angle.Sin() * (rho - h / 2.0));
    mLabelRects.append(QRectF(centre.x() - w / 2.0, centre.y() - h / 2.0, w, h));
    mLabelTexts.append(text);
}

void ZPolarAxisRenderer::Paint(QPainter* painter)
{
    // The inner height turns negative when the bottom reserve is larger than the room; nothing is
    // drawn then.
    if (mAxis && painter && mAxis->GetRadius() > 0.0 && mInnerRect.height() >= 0.0)
        DrawScale(painter);
}

void ZPolarAxisRenderer::DrawTick(
    QPainter* painter, const QTransform& base, double value, double inner, double outer) const
{
    // Starting from the painter's own transform keeps its scaling and offset, and stops rotations
    // from adding up between ticks. The angle is negated because QTransform turns clockwise on
    // screen for positive angles.
    QTransform transform = base;
    transform.translate(mAxis->GetCenter().x(), mAxis->GetCenter().y());
    transform.rotate(-mAxis->AngleOfValue(value).Degrees());
    painter->setWorldTransform(transform);
    painter->drawLine(QPointF(inner, 0.0), QPointF(outer, 0.0));
}

void ZPolarAxisRenderer::DrawScale(QPainter* painter)
{
    painter->save();
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    painter->setPen(PrintingInGrayScale() && appearance ? appearance->GetPrintPen() : QPen(mTickColor));

    const ZPolarAxis::TickInfo info = mAxis->GetTickInfo();
    double low = 0.0;
    double high = 0.0;
    mAxis->GetValueRange(low, high);
    const double tickEnd
        = mAxis->GetTicksEndOnEndPoints() ? mAxis->GetTickEnd() : mAxis->GetScale().GetMaximum();
    const double R = mAxis->GetRadius() * mOuterRadiusRatio;
    const QTransform base = painter->worldTransform();

    // A value of 5 splits the division into five parts and draws four minor ticks, leaving both
    // ends to the major ones. Zero would make the step a division by zero.
    if (info.mMinorPerMajor > 0) {
        const double minorStep = info.mDivisionSize / info.mMinorPerMajor;
        for (int i = 0; i < info.mMajorCount; ++i) {
            const double v = info.mFirstTick + i * info.mDivisionSize;
            if (!(v <= tickEnd))
                break;
            for (int j = 1; j < info.mMinorPerMajor; ++j) {
                const double m = v + j * minorStep;
                if (!(m <= tickEnd))
                    break;
                if (low <= m && m <= high)
                    DrawTick(painter, base, m, R - R * mMinorTickRatio, R);
            }
        }
    }
    for (int i = 0; i <= info.mMajorCount; ++i) {
        const double v = info.mFirstTick + i * info.mDivisionSize;
        if (low <= v && v <= high)
            DrawTick(painter, base, v, R - R * mMajorTickRatio, R);
    }
    // Must come before the font is read below, since the layout can change its size.
    if (mLabelRects.isEmpty())
        LayoutLabels();

    // DrawTick leaves the painter rotated; without this the labels would be turned like the last
    // tick.
    painter->setWorldTransform(base);
    painter->setFont(mLabelElement->font());
    painter->setClipping(false);
    QTextOption option;
    // The first label decides the text direction for the whole scale.
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft && !mLabelTexts.isEmpty()
        && HasNoDigit(mLabelTexts.first()))
        option.setTextDirection(Qt::RightToLeft);
    if (mShowScaleValues) {
        for (int index = 0; index < mLabelRects.size() && index < mLabelTexts.size(); ++index)
            painter->drawText(mLabelRects.at(index), mLabelTexts.at(index), option);
    }
    painter->restore();
}

QRectF ZPolarAxisRenderer::ArcBoundingRect(double* leftAngle, double* topAngle) const
{
    if (!mAxis || mAxis->GetRadius() == 0.0)
        return QRectF();
    const auto at = [this](double degrees) { return mAxis->PointAtAngle(ZAngle(degrees, true)); };
    QPointF topLeft;
    QPointF bottomRight;
    double left = 180.0;
    const double top = 90.0;
    switch (mAxis->GetSweepKind()) {
    case ZPolarAxis::ThirtyDegreeArc:
        topLeft = QPointF(at(105).x(), at(90).y());
        bottomRight = at(75);
        left = 105.0;
        break;
    case ZPolarAxis::HalfCircle:
        topLeft = QPointF(at(180).x(), at(90).y());
        bottomRight = at(0);
        break;
    case ZPolarAxis::OpenAtBottom:
        topLeft = QPointF(at(180).x(), at(90).y());
        // The arc's lowest points are its ends, at 225 degrees and its mirror image, so the box
        // stops about 0.71 of the radius below the centre.
        bottomRight = QPointF(at(0).x(), at(225).y());
        break;
    case ZPolarAxis::FullCircle:
        topLeft = QPointF(at(180).x(), at(90).y());
        bottomRight = QPointF(at(0).x(), at(270).y());
        break;
    default:
        // Returns before the angles are written, so the caller's variables keep their values, as
        // they do without an axis or radius.
        return QRectF(QPointF(INT_MAX, INT_MAX), QPointF(-INT_MAX, -INT_MAX));
    }
    if (leftAngle)
        *leftAngle = left;
    if (topAngle)
        *topAngle = top;
    bottomRight += QPointF(1.0, 1.0);
    return QRectF(topLeft, bottomRight);
}
