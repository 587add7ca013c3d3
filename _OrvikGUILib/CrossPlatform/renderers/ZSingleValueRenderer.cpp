/*
 * Paints a value on an axis as a line with an arrow, an optional label and, for a soft threshold,
 * a shaded band. UpdateText builds the label, then UpdateGeometry measures it, finds the value's
 * pixel and fits the item's box to it; the order matters because the box depends on the text.
 * Painting and DrawnBounds both ask PointerIn where arrow and line lie in that box, so the bounds
 * match what is drawn. Repaints are kept few and cheap: positions are rounded to whole pixels,
 * text sizes and pens are cached, and parts outside the clip are skipped.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/ZSingleValueRenderer.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/RasterBlendTarget.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// NaN for a value whose number is NaN, else the number.
double NumberOf(const ZDataValue& value)
{
    return std::isnan(value.GetValue()) ? std::nan("") : value.GetValue();
}

bool IsFiniteAndUsable(const ZDataValue& value)
{
    return value.IsUsable() && std::isfinite(value.GetValue());
}

QColor WithAlpha(QColor colour, double alpha)
{
    // Truncates and clamps to Qt's range: 127.9 becomes 127, 300 becomes 255 and -5 becomes 0.
    colour.setAlpha(std::max(0, std::min(255, int(alpha))));
    return colour;
}

QPen CosmeticPen(const QColor& colour)
{
    // Width 0 and cosmetic: the line stays one device pixel wide whatever the painter's scale.
    QPen pen(colour, 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

// Whether a part drawn within the rectangle (in the painter's coordinates) can change a pixel that
// this paint shows: Qt lays out a shape's pixels whole, antialiased edges and outline included, before
// the repaint's region and the clip cut them away, so a part that meets neither is left out and every
// pixel stays as drawing it would leave it.
bool CanShow(const QPainter* painter, const QRectF& rect)
{
    const QTransform& device = painter->deviceTransform();
    const QRect pixels = device.mapRect(rect).toAlignedRect().adjusted(-2, -2, 2, 2);
    if (painter->hasClipping()
        && !device.mapRect(painter->clipBoundingRect())
                .toAlignedRect()
                .adjusted(-1, -1, 1, 1)
                .intersects(pixels))
        return false;
    const QPaintEngine* engine = painter->paintEngine();
    const QRegion system = engine ? engine->systemClip() : QRegion();
    // An empty system clip means that Qt sets no limit here, not that nothing shows.
    return system.isEmpty() || system.intersects(pixels);
}

} // namespace

ZSingleValueRenderer::ZSingleValueRenderer(QGraphicsItem* parent, ZTwoDimensionDataRender* renderer,
    ZLinearAxis* axis, ZPlotArea* owner, const QString& name, const ZDataValue& value, int unit, int kind,
    const QColor& colour, double opacity, const QFont& labelFont)
    : QGraphicsWidget(parent)
    , mKind(kind)
    , mAxis(axis)
    , mName(name)
    , mRenderer(renderer)
    , mOwner(owner)
    , mValue(value)
    , mUnit(unit)
    , mOpacity(opacity)
    , mLabelFont(labelFont)
{
    // Registration as a customer has to end again: through the destructor, through SetAxis, or
    // through AxisDestroyed when the axis goes first.
    if (mAxis) {
        mAxis->AddCustomer(this);
        UpdateGeometry();
    }
    if (mName.isEmpty())
        mName = DefaultName(mKind);
    mBaseColor = colour;
    update();
}

ZSingleValueRenderer::~ZSingleValueRenderer()
{
    if (mAxis)
        mAxis->RemoveCustomer(this);
}

QString ZSingleValueRenderer::DefaultName(int kind)
{
    switch (kind) {
    case HardThreshold:
        return QStringLiteral("Hard Threshold");
    case SoftThreshold:
        return QStringLiteral("Soft Threshold");
    case UpperLimit:
        return QStringLiteral("Upper Limit");
    case LowerLimit:
        return QStringLiteral("Lower Limit");
    case Count:
        return QStringLiteral("Count");
    default:
        return QString();
    }
}

// ---- setters ----

void ZSingleValueRenderer::SetUnit(int unit)
{
    mUnit = unit;
    UpdateText();
    UpdateGeometry();
}

void ZSingleValueRenderer::SetName(const QString& name)
{
    mName = name;
    UpdateText();
    UpdateGeometry();
}

// A new value paints nothing by itself: the item repaints where its text or its place on whole
// pixels changes (a move repaints the old and the new place), or where its band appears or goes.
void ZSingleValueRenderer::SetValue(const ZDataValue& value)
{
    mValue = value;
    UpdateText();
    UpdateGeometry();
}

// Value and band change in one pass, so the item is laid out once. Whether the band can be drawn
// is known only after UpdateGeometry has recomputed mBandPixels, hence the comparison of before
// and after: a band can appear or vanish without the box changing.
void ZSingleValueRenderer::SetValueAndBand(const ZDataValue& value, const ZDataValue& band)
{
    const bool drawable = IsBandDrawable();
    mValue = value;
    mLowBandValue = band;
    mHighBandValue = band;
    UpdateText();
    UpdateGeometry();
    if (drawable != IsBandDrawable())
        update();
}

void ZSingleValueRenderer::SetBandValues(const ZDataValue& value)
{
    const bool drawable = IsBandDrawable();
    mLowBandValue = value;
    mHighBandValue = value;
    UpdateText();
    UpdateGeometry();
    if (drawable != IsBandDrawable())
        update();
}

void ZSingleValueRenderer::SetLabelFont(const QFont& font)
{
    mLabelFont = font;
    UpdateGeometry();
}

void ZSingleValueRenderer::SetOwner(ZPlotArea* owner)
{
    mOwner = owner;
    QGraphicsItem* parent = nullptr;
    if (mRenderer)
        parent = mRenderer->parentItem();
    else if (owner)
        parent = owner->GetDataArea();
    // The parent is set before the geometry is computed, since OwnerArea and the rounding to whole
    // pixels both read it.
    setParentItem(parent);
    UpdateGeometry();
}

void ZSingleValueRenderer::SetAxis(ZLinearAxis* axis)
{
    if (mAxis)
        mAxis->RemoveCustomer(this);
    mAxis = axis;
    if (mAxis) {
        mAxis->AddCustomer(this);
        UpdateGeometry();
    }
}

void ZSingleValueRenderer::SetNumberFormatter(const ZNumberFormatter& formatter)
{
    mNumberFormatter = formatter;
    UpdateText();
    UpdateGeometry();
    update();
}

// This factor multiplies the alphas used in PaintParts; it is separate from QGraphicsItem's own
// setOpacity.
void ZSingleValueRenderer::SetOpacity(double opacity)
{
    mOpacity = opacity;
    UpdateGeometry();
    update();
}

void ZSingleValueRenderer::AxisDestroyed(ZLinearAxis* axis)
{
    // The dying axis is forgotten without RemoveCustomer. Another axis is ignored, so a late
    // notice cannot unset the current one.
    if (axis == mAxis)
        mAxis = nullptr;
}

// ---- text ----

void ZSingleValueRenderer::UpdateText()
{
    double number = NumberOf(mValue);
    if (mDisplayMode == 1)
        number = NumberOf(mLowBandValue);
    else if (mDisplayMode == 2)
        number = NumberOf(mHighBandValue);
    QString valueText;
    // A count of 12.9 reads 12 and NaN reads 0; infinities go to the formatter.
    if (mKind == Count) {
        // Written from the truncated double: a value that is not finite never becomes an integer.
        const double whole = std::isnan(number) ? 0.0 : std::trunc(number);
        valueText
            = std::isfinite(whole) ? QString::number(whole, 'f', 0) : mNumberFormatter.FormatValue(whole);
    } else if (mLeastSignificantDigits > 0) {
        valueText
            = mNumberFormatter.WithSignificantAtLeast(number, mLeastSignificantDigits).FormatValue(number);
    } else {
        valueText = mNumberFormatter.FormatValue(number);
    }
    // In a right-to-left layout a leading minus could move to the other end of the number; the
    // left-to-right mark U+200E in front keeps it in place. Text without an ASCII digit gets no
    // mark.
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft && valueText.startsWith(QLatin1Char('-'))
        && std::any_of(valueText.begin(), valueText.end(),
            [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        valueText.prepend(QChar(0x200E));

    QString pattern;
    if (mRenderer)
        pattern = mShowUnits ? mRenderer->GetLabelWithUnitFormat() : mRenderer->GetLabelFormat();
    else
        pattern = mShowUnits ? QStringLiteral("SVR %1: %2 %3") : QStringLiteral("SVR %1: %2");
    // All parts at once: a name that holds "%2" stays as it is.
    QString text = mShowUnits ? pattern.arg(mName, valueText, ZHWResourceInfo::Instance().GetUnitName(mUnit))
                              : pattern.arg(mName, valueText);
    // An unchanged text asks for no repaint. The new size is not applied here, so callers follow
    // up with UpdateGeometry.
    if (text == mDisplayText)
        return;
    mDisplayText = std::move(text);
    // The text's own size moves the item through its geometry; the text itself shows only here.
    if (mDrawsLabelText)
        update();
}

// A one-entry cache filled from a const method; mMeasured keeps the first call from matching
// members that were never filled.
QRectF ZSingleValueRenderer::GetTextRect(const QString& text) const
{
    // Left aligned without wrapping, the size depends on the text and the font alone.
    if (mMeasured && text == mMeasuredText && mLabelFont == mMeasuredFont)
        return mMeasuredRect;
    const QFontMetricsF metrics(mLabelFont);
    QRectF bounds = metrics.boundingRect(rect(), Qt::AlignLeft, text);
    bounds.moveTopLeft(QPointF(0.0, 0.0));
    mMeasuredText = text;
    mMeasuredFont = mLabelFont;
    mMeasuredRect = bounds;
    mMeasured = true;
    return bounds;
}

// ---- geometry ----

QRectF ZSingleValueRenderer::OwnerArea() const
{
    const QGraphicsItem* parent = parentItem();
    return parent ? parent->boundingRect() : QRectF();
}

// A finite value maps straight to its pixel. For the others, with a text 15 pixels high, +inf is
// placed 15 pixels short of the maximum, while -inf and NaN, which both fail value > 0, are placed
// 15 / 2 = 7 pixels in from the minimum.
double ZSingleValueRenderer::GetAnchorPixel() const
{
    if (!mAxis)
        return 0.0;
    const double value = mValue.GetValue();
    const int textHeight = int(mTextRect.height());
    if (std::isfinite(value))
        return mAxis->ValueToPixel(value);
    if (value > 0.0)
        return mAxis->ValueToPixel(mAxis->GetMaximum() - mAxis->PixelsToValueSpan(textHeight));
    // -inf and NaN sit near the low end.
    return mAxis->ValueToPixel(mAxis->GetMinimum() + mAxis->PixelsToValueSpan(textHeight / 2));
}

bool ZSingleValueRenderer::IsBandDrawable() const
{
    return IsFiniteAndUsable(mLowBandValue) && IsFiniteAndUsable(mHighBandValue) && std::isfinite(mBandPixels)
        && mBandPixels >= 0.0;
}

QPointF ZSingleValueRenderer::ToWholePixels(const QGraphicsItem* item, const QPointF& point)
{
    // Whole pixels of the scene, which a view without zoom shows on whole pixels of the screen.
    const QTransform toScene = item ? item->sceneTransform() : QTransform();
    // Only a pure translation gives an offset; under scaling or rotation the point is rounded in
    // its own coordinates. With an offset of 10.3, the point 5.4 lies at 15.7, rounds to 16 and
    // comes back as 5.7.
    const QPointF offset
        = toScene.type() <= QTransform::TxTranslate ? QPointF(toScene.dx(), toScene.dy()) : QPointF();
    if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
        return point;
    return QPointF(
        std::round(point.x() + offset.x()) - offset.x(), std::round(point.y() + offset.y()) - offset.y());
}

// Runs in a fixed order: text size, anchor pixel (which needs the text height), band reach, arrow
// direction, then the box. Without axis, owner or data area, or with an anchor that is not finite,
// it returns early and the last box stays.
void ZSingleValueRenderer::UpdateGeometry()
{
    if (!mAxis || !mOwner || !mOwner->GetDataArea())
        return;
    mTextRect = GetTextRect(mDisplayText);
    const double width = mTextRect.width();
    const double height = mTextRect.height();
    double anchor = GetAnchorPixel();
    if (!std::isfinite(anchor))
        return;
    // On the value's whole pixel the line covers whole pixels, and a value that moves within its
    // pixel leaves every pixel as it was: the item is not painted again.
    anchor = mAxis->IsHorizontal() ? ToWholePixels(parentItem(), QPointF(anchor, 0.0)).x()
                                   : ToWholePixels(parentItem(), QPointF(0.0, anchor)).y();
    // A band value that is not usable keeps its side's last reach in pixels. With 12 pixels low
    // and 12 high, mBandPixels is 24, the whole width and not one half.
    if (mKind == SoftThreshold) {
        if (mLowBandValue.IsUsable())
            mLowBandPixels = mAxis->ValueSpanToPixels(mLowBandValue.GetValue());
        if (mHighBandValue.IsUsable())
            mHighBandPixels = mAxis->ValueSpanToPixels(mHighBandValue.GetValue());
        mBandPixels = mLowBandPixels + mHighBandPixels;
    }
    const bool horizontal = mAxis->IsHorizontal();
    const bool farSide = mAxis->IsMirrored();
    // PointerIn reads the direction as a turn of the arrow: 1 none, 2 by -180, 3 by -90 and 4 by
    // 90 degrees. A threshold's direction depends on whether the axis is mirrored, a limit's does
    // not. Other kinds keep the direction they had.
    switch (mKind) {
    case HardThreshold:
    case SoftThreshold:
        mPointerDirection = horizontal ? (farSide ? 2 : 1) : (farSide ? 3 : 4);
        break;
    case UpperLimit:
        mPointerDirection = horizontal ? 4 : 1;
        break;
    case LowerLimit:
        mPointerDirection = horizontal ? 3 : 2;
        break;
    default:
        break;
    }
    const double a = mArrowHead.mHeadHalfWidth;
    const double b = mArrowHead.mShaftLength;
    const bool upDown = mPointerDirection == 1 || mPointerDirection == 2;
    // The room that text and arrow need along the axis. On a horizontal axis, a text 40 wide with
    // a head half-width of 4 and direction 1 or 2 needs 40 + 2.25 * 4 = 49. On a vertical axis
    // only the soft threshold uses this length.
    const double length
        = horizontal ? (upDown ? width + 2.25 * a : width + 1.25 * b) : (upDown ? 1.25 * b : 2.25 * a);
    // A band that is not a finite, non-negative reach is not drawn and does not widen the box.
    const double band = std::isfinite(mBandPixels) && mBandPixels >= 0.0 ? mBandPixels : 0.0;

    // Starting from the parent's bounds makes the box span the whole parent across the axis; only
    // its extent along the axis is replaced below.
    QRectF box = OwnerArea();
    if (horizontal) {
        box.setWidth(length);
        // Thresholds are centred on the anchor, while an upper limit's box ends at it and a lower
        // limit's box starts there.
        switch (mKind) {
        case HardThreshold:
            box.moveLeft(anchor - box.width() / 2.0);
            break;
        case SoftThreshold:
            box.setWidth(std::max(length, KeptBandReach(band)));
            box.moveLeft(anchor - box.width() / 2.0);
            break;
        case UpperLimit:
            box.moveRight(anchor);
            break;
        case LowerLimit:
            box.moveLeft(anchor);
            break;
        default:
            break;
        }
    } else {
        // On a vertical axis an upper limit's box hangs below its anchor and a lower limit's box
        // stands on it.
        box.setHeight(std::max(2.0 * height, b));
        switch (mKind) {
        case HardThreshold:
            box.moveTop(anchor - box.height() / 2.0);
            break;
        case SoftThreshold:
            box.setHeight(std::max(box.height(), KeptBandReach(std::max(length, band))));
            box.moveTop(anchor - box.height() / 2.0);
            break;
        case UpperLimit:
            box.moveTop(anchor);
            break;
        case LowerLimit:
            box.moveBottom(anchor);
            break;
        default:
            break;
        }
    }
    // A changed size sends resizeEvent, which calls UpdateGeometry again; the second pass arrives
    // at the same box, for which Qt sends no resize, so the recursion ends.
    setGeometry(box);
    RefreshBounds();
}

// With 20 held, 20.9 and 19.1 both return 20, while 21.3 lies 1.3 away and returns 21. A held
// value that is negative or NaN is replaced at once.
double ZSingleValueRenderer::KeptBandReach(double reach)
{
    // All of a band's pixels shift when its whole pixels change, and a standard deviation that wavers
    // about a whole pixel would have it drawn anew in every other event for a change nobody sees: its
    // whole pixels stay while the exact reach stays within a pixel of them.
    if (!(mBandReach >= 0.0 && std::abs(reach - mBandReach) < 1.0))
        mBandReach = std::trunc(reach);
    return mBandReach;
}

void ZSingleValueRenderer::SetBandShown(bool shown)
{
    if (shown == mBandShown)
        return;
    // Qt needs this call before the bounds change, or the scene would go on searching and
    // repainting with the old rectangle.
    prepareGeometryChange();
    mBandShown = shown;
    mBounds = DrawnBounds();
    update();
}

void ZSingleValueRenderer::SetArrowHead(const QWY_ArrowHead& arrowHead)
{
    mArrowHead = arrowHead;
    RefreshBounds();
    update();
}

void ZSingleValueRenderer::SetDrawsLabelText(bool draws)
{
    prepareGeometryChange();
    mDrawsLabelText = draws;
    mBounds = DrawnBounds();
}

QRectF ZSingleValueRenderer::DrawnBounds() const
{
    const QRectF whole = QGraphicsWidget::boundingRect();
    // The whole box is needed when the label or the band can fill it, and also without an axis,
    // which PointerIn requires.
    if (mDrawsLabelText || !mAxis || (mKind == SoftThreshold && mBandShown))
        return whole;
    if (mKind == Count)
        return QRectF();
    // The arrow and the line, with a pixel to spare for their antialiased edges.
    const Pointer pointer = PointerIn(rect().adjusted(1.0, 1.0, -1.0, -1.0));
    // The arrow is placed as DrawArrow places it: turned about its origin, then moved to the tip.
    // PaintParts insets the rectangle by the same one pixel, so both get the same pointer.
    QTransform place;
    place.translate(pointer.mTip.x(), pointer.mTip.y());
    place.rotate(pointer.mAngle);
    const QRectF arrow = place.map(mArrowHead.GetShape()).boundingRect();
    const QRectF line = QRectF(pointer.mLine.p1(), pointer.mLine.p2()).normalized();
    return arrow.united(line).adjusted(-2.0, -2.0, 2.0, 2.0);
}

void ZSingleValueRenderer::RefreshBounds()
{
    // Checked after each layout, because arrow and line can move within a box of unchanged size.
    const QRectF bounds = DrawnBounds();
    if (bounds == mBounds)
        return;
    prepareGeometryChange();
    mBounds = bounds;
}

void ZSingleValueRenderer::hideEvent(QHideEvent* event)
{
    QGraphicsWidget::hideEvent(event);
    UpdateGeometry();
}

void ZSingleValueRenderer::showEvent(QShowEvent* event)
{
    QGraphicsWidget::showEvent(event);
    UpdateGeometry();
}

void ZSingleValueRenderer::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    UpdateGeometry();
    RefreshBounds();
}

// Sets only the coordinate along the axis; the other one stays as the caller left it. Without an
// axis both points stay untouched although the result is true.
bool ZSingleValueRenderer::GetValuePoints(QPointF& p1, QPointF& p2) const
{
    if (!mValue.IsUsable())
        return false;
    if (!mAxis)
        return true;
    if (mAxis->IsHorizontal()) {
        p1.setX(mValue.GetValue());
        p2.setX(mValue.GetValue());
    } else {
        p1.setY(mValue.GetValue());
        p2.setY(mValue.GetValue());
    }
    return true;
}

// ---- painting ----

void ZSingleValueRenderer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (mKind == Count || !mAxis)
        return;
    // A true result comes with a saved painter state, which has to be restored here; on false
    // there is nothing to restore.
    if (NarrowClipToDrawnPixels(painter, boundingRect())) {
        PaintParts(painter);
        painter->restore();
        return;
    }
    PaintParts(painter);
}

void ZSingleValueRenderer::PaintParts(QPainter* painter)
{
    // Only these few states change here (the parts put back their world transform themselves): they
    // are put back one by one, which costs far less than saving and restoring the whole state.
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    const Qt::BGMode background = painter->backgroundMode();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setBrush(Qt::NoBrush);
    // A font is made anew for the device each time it is set: only for the label that uses it.
    QFont font;
    if (mDrawsLabelText) {
        font = painter->font();
        painter->setFont(mLabelFont);
    }
    const QRectF r = rect().adjusted(1.0, 1.0, -1.0, -1.0);
    const QColor effective = GetRenderColor();
    const QColor line = WithAlpha(effective, mBaseAlpha * mOpacity);
    if (mKind == SoftThreshold && mBandShown && IsBandDrawable() && CanShow(painter, r)) {
        const bool horizontal = mAxis->IsHorizontal();
        // The gradient runs along the axis: edge alpha at both ends and centre alpha halfway, near
        // the value.
        QLinearGradient gradient(
            QPointF(0.0, 0.0), horizontal ? QPointF(r.width(), 0.0) : QPointF(0.0, r.height()));
        const QColor edge = WithAlpha(effective, mBandEdgeAlpha * mOpacity);
        gradient.setColorAt(0.0, edge);
        gradient.setColorAt(0.5, WithAlpha(effective, mBandCentreAlpha * mOpacity));
        gradient.setColorAt(1.0, edge);
        if (!mBandFill.Fill(painter, r, gradient, horizontal))
            painter->fillRect(r, gradient);
    }
    if (mAxis->IsHorizontal())
        PaintOnHorizontalAxis(painter, r, line);
    else
        PaintOnVerticalAxis(painter, r, line);
    if (mDrawsLabelText)
        painter->setFont(font);
    painter->setBackgroundMode(background);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
    painter->setBrush(brush);
    painter->setPen(pen);
}

const ZSingleValueRenderer::LineTools& ZSingleValueRenderer::LineToolsFor(const QColor& colour)
{
    // A default QBrush has no solid pattern, so the first call builds the tools even if the colour
    // equals the initial one. The returned reference is to a shared member: a later call with
    // another colour changes what it shows.
    if (colour != mLineTools.mColour || mLineTools.mBrush.style() != Qt::SolidPattern) {
        mLineTools.mColour = colour;
        mLineTools.mPen = CosmeticPen(colour);
        mLineTools.mBrush = QBrush(colour, Qt::SolidPattern);
    }
    return mLineTools;
}

ZSingleValueRenderer::Pointer ZSingleValueRenderer::PointerIn(const QRectF& r) const
{
    const bool farSide = mAxis->IsMirrored();
    const double a = mArrowHead.mHeadHalfWidth;
    const double b = mArrowHead.mShaftLength;
    Pointer pointer;
    if (mAxis->IsHorizontal()) {
        switch (mPointerDirection) {
        case 1:
            pointer.mTip = QPointF(r.center().x(), farSide ? r.top() + b : r.bottom() - b);
            break;
        case 2:
            pointer.mTip = QPointF(r.center().x(), farSide ? r.top() + b : r.bottom());
            pointer.mAngle = -180.0;
            break;
        case 3:
            pointer.mTip = QPointF(r.left(), farSide ? r.top() + a : r.bottom() - a);
            pointer.mAngle = -90.0;
            break;
        default:
            pointer.mTip = QPointF(r.right(), farSide ? r.top() + a : r.bottom() - a);
            pointer.mAngle = 90.0;
            break;
        }
        pointer.mLine = QLineF(QPointF(pointer.mTip.x(), r.top()), QPointF(pointer.mTip.x(), r.bottom()));
        return pointer;
    }
    const double middle = r.center().y() + 1.0;
    // For directions 1 and 2 the line follows the top or bottom edge, where UpdateGeometry put a
    // limit's anchor. For the others it is added after the switch.
    switch (mPointerDirection) {
    case 1:
        pointer.mTip = QPointF(farSide ? r.right() - a : r.left() + a, r.top());
        pointer.mLine = QLineF(r.left(), r.top(), r.right(), r.top());
        break;
    case 2:
        pointer.mTip = QPointF(farSide ? r.right() - a : r.left() + a, r.bottom());
        pointer.mLine = QLineF(r.left(), r.bottom(), r.right(), r.bottom());
        pointer.mAngle = -180.0;
        break;
    case 3:
        pointer.mTip = QPointF(farSide ? r.right() - b : r.left(), middle);
        pointer.mAngle = -90.0;
        break;
    default:
        pointer.mTip = QPointF(farSide ? r.right() : r.left() + b, middle);
        pointer.mAngle = 90.0;
        break;
    }
    if (mPointerDirection != 1 && mPointerDirection != 2) {
        // The line leaves out the arrow's length: with r from 0 to 100 and a shaft of 12 it runs
        // from 12 to 100, or from 0 to 88 on a mirrored axis.
        pointer.mLine = farSide ? QLineF(r.left(), middle, r.right() - b, middle)
                                : QLineF(r.left() + b, middle, r.right(), middle);
    }
    return pointer;
}

void ZSingleValueRenderer::PaintOnHorizontalAxis(QPainter* painter, const QRectF& r, const QColor& lineColour)
{
    const bool farSide = mAxis->IsMirrored();
    const Pointer pointer = PointerIn(r);
    const QPointF tip = pointer.mTip;
    const LineTools& tools = LineToolsFor(lineColour);
    DrawArrow(painter, pointer, tools);
    // On a horizontal axis a false mLineAndLabel hides the line as well as the label; on a
    // vertical one the line is still drawn.
    if (!mLineAndLabel)
        return;
    DrawValueLine(painter, pointer, tools);
    const double width = mTextRect.width();
    const double height = mTextRect.height();
    QRectF label = mTextRect;
    if (farSide)
        label.moveTop(rect().top() + height);
    else
        label.moveBottom(rect().bottom());
    // With the tip at 100 and a label 40 wide, the label starts at 103 after the line, or at 57
    // before it, so that it ends at 97.
    if (mKind == HardThreshold || mKind == SoftThreshold) {
        label.moveLeft(mLabelAfterLine ? tip.x() + 3.0 : tip.x() - (width + 3.0));
        if (farSide)
            label.moveTop(tip.y() + height);
        else
            label.moveBottom(tip.y());
    } else if (mKind == UpperLimit) {
        label.moveLeft(rect().left());
    } else if (mKind == LowerLimit) {
        label.moveLeft(rect().right() - width);
    }
    DrawLabel(painter, label);
}

void ZSingleValueRenderer::PaintOnVerticalAxis(QPainter* painter, const QRectF& r, const QColor& lineColour)
{
    const bool farSide = mAxis->IsMirrored();
    const double a = mArrowHead.mHeadHalfWidth;
    const double b = mArrowHead.mShaftLength;
    const Pointer pointer = PointerIn(r);
    const LineTools& tools = LineToolsFor(lineColour);
    DrawArrow(painter, pointer, tools);
    DrawValueLine(painter, pointer, tools);
    if (!mLineAndLabel)
        return;
    const double width = mTextRect.width();
    // Keeps the label clear of the arrow: directions 3 and 4 need the shaft length, the others
    // three half-widths of the head.
    const double clearance = mPointerDirection == 3 || mPointerDirection == 4 ? b : 3.0 * a;
    QRectF label = mTextRect;
    label.moveLeft(farSide ? rect().right() - (width + clearance) : rect().left() + clearance);
    label.moveBottom(rect().bottom());
    if (mKind == HardThreshold || mKind == SoftThreshold) {
        if (mLabelAfterLine)
            label.moveTop(rect().center().y());
        else
            label.moveBottom(rect().center().y());
    } else if (mKind == UpperLimit) {
        label.moveTop(rect().top() + 3.0);
    } else if (mKind == LowerLimit) {
        label.moveBottom(rect().bottom() - 3.0);
    }
    DrawLabel(painter, label);
}

void ZSingleValueRenderer::DrawArrow(QPainter* painter, const Pointer& pointer, const LineTools& tools) const
{
    QTransform place;
    place.translate(pointer.mTip.x(), pointer.mTip.y());
    place.rotate(pointer.mAngle);
    const QPolygonF shape = mArrowHead.GetShape();
    if (CanShow(painter, place.map(shape).boundingRect()))
        mArrowHead.DrawPointerShape(painter, shape, pointer.mTip, pointer.mAngle, tools.mPen, tools.mBrush);
}

void ZSingleValueRenderer::DrawValueLine(QPainter* painter, const Pointer& pointer, const LineTools& tools)
{
    // Antialiasing goes off so that the line fills whole pixels, and it stays off for what
    // follows; the arrow is therefore drawn earlier, and PaintParts puts the hint back at the end.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(tools.mPen);
    if (!CanShow(painter, QRectF(pointer.mLine.p1(), pointer.mLine.p2()).normalized()))
        return;
    if (!mLineImages.Draw(painter, &pointer.mLine, 1))
        painter->drawLine(pointer.mLine);
}

void ZSingleValueRenderer::DrawLabel(QPainter* painter, const QRectF& label)
{
    // PaintParts sets the label font under the same flag, so this test and that one have to agree.
    if (!mDrawsLabelText)
        return;
    static const QPen black = CosmeticPen(Qt::black);
    painter->setPen(black);
    // Names come from files and users: always drawn as plain text.
    painter->drawText(label, Qt::AlignLeft | Qt::TextSingleLine, mDisplayText);
}
