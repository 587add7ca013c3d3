/*
 * Lays out, paints and measures the box of a graph tool. The text setters place child elements
 * and, where the box follows its text, ApplyTextSize resizes it and has the border lines computed
 * again; PaintBox later draws those stored lines, so they must be renewed whenever the rectangle
 * changes. Painting works on rect() in the box's own coordinates, while the attachment methods
 * work on geometry() in the parent's. Control points are made when first shown, follow the box
 * through its Resized and Moved events and report their own resizing back by a signal.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/RasterBlendTarget.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolGeometry.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZLineImageCache.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBaseObjectOwner.h"
#include "_OrvikGUILib/CrossPlatform/meters/QWY_ArrowHead.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidgetCreator.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QCursor>
#include <QDebug>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The sum of Qt's first five button bits, 1 + 2 + 4 + 8 + 16: left, right, middle, back and
// forward.
constexpr int AllMouseButtons = 31;

// The first and last quarter of an edge, at whole pixels inside as the fancy selection box draws them.
void SplitIntoCorners(const QLineF& edge, QLineF& first, QLineF& second)
{
    const QPointF start = edge.p1();
    const QPointF end = edge.p2();
    // The edges are parallel to an axis, so an equal y means a horizontal one. For x from 0 to 50
    // the quarter is 12.5, and the pieces run from 0 to 12 and from 37 to 50.
    if (start.y() == end.y()) {
        const double quarter = (end.x() - start.x()) / 4.0;
        first = QLineF(start, QPointF(std::trunc(start.x() + quarter), start.y()));
        second = QLineF(QPointF(std::trunc(end.x() - quarter), end.y()), end);
    } else {
        const double quarter = (end.y() - start.y()) / 4.0;
        first = QLineF(start, QPointF(start.x(), std::trunc(start.y() + quarter)));
        second = QLineF(QPointF(end.x(), std::trunc(end.y() - quarter)), end);
    }
}

} // namespace

ZSmartToolBox::ZSmartToolBox(
    QGraphicsObject* parent, bool hideControlPointsOnFocusOut, ZSmartToolBaseObjectOwner* objectOwner)
    : QGraphicsWidget(parent)
    , mHideControlPointsOnFocusOut(hideControlPointsOnFocusOut)
    , mObjectOwner(objectOwner)
    , mBorderImages(std::make_unique<ZLineImageCache>())
{
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::OpenHandCursor);
    setFlag(QGraphicsItem::ItemIsMovable);
    setFlag(QGraphicsItem::ItemIsSelectable);
    setContentsMargins(0, 0, 0, 0);
    // The first two stops are alike, so the upper half is one flat colour and only the lower half
    // shades. DrawShape sets the end points, as they depend on the rectangle.
    mGradient.setColorAt(0.0, QColor(233, 246, 253, 255));
    mGradient.setColorAt(0.5, QColor(233, 246, 253, 255));
    mGradient.setColorAt(1.0, QColor(168, 217, 245, 255));
    UpdateBorderLines();
}

ZSmartToolBox::~ZSmartToolBox()
{
    qDeleteAll(mTextElements);
    mTextElements.clear();
    // Told from within this destructor's body, so the object passed is still a complete box. Its
    // text list is already empty, which keeps deleted elements out of the owner's reach; the
    // control points are still alive.
    if (mObjectOwner)
        mObjectOwner->ObjectDestroyed(this);
    qDeleteAll(mControlPoints);
    mControlPoints.clear();
}

void ZSmartToolBox::SetShow(bool show)
{
    setVisible(show);
    // Raised before the base class stores the flag: a directly connected listener that reads
    // mShown still gets the old value, so it should use the argument.
    emit SignalShowEvent(show);
    for (ZTextElement* element : qAsConst(mTextElements))
        element->setVisible(show);
    ZSmartToolBase::SetShow(show);
    update();
}

void ZSmartToolBox::SetTextLines(const QVector<QString>& lines, const QFont& font)
{
    // With an unchanged number of lines the elements are kept and only get new text; otherwise all
    // are made anew. No lines at all leave no elements, and the box shrinks to its margins and
    // border allowance.
    if (lines.size() != mTextElements.size()) {
        qDeleteAll(mTextElements);
        mTextElements.clear();
        for (int i = 0; i < lines.size(); ++i) {
            auto* element = new ZTextElement(this);
            element->SetFont(font);
            element->setVisible(true);
            element->SetDisplayFlag(false);
            mTextElements.append(element);
        }
    }
    LayOutTextLines(lines, font);
}

void ZSmartToolBox::LayOutTextLines(const QVector<QString>& lines, const QFont& font)
{
    double y = 0.0;
    double width = 0.0;
    for (int i = 0; i < lines.size(); ++i) {
        ZTextElement* element = mTextElements.at(i);
        // Each element was given the font when it was made: the same font again would only have the
        // element's size asked anew.
        if (element->font() != font)
            element->SetFont(font);
        element->SetText(lines.at(i));
        // The element's own measure of its text, with its margin: the geometry asks for it anyway, so
        // each new text is laid out once.
        const QSizeF bounds = element->effectiveSizeHint(Qt::PreferredSize);
        element->setGeometry(QRectF(mTextMarginX, mTextMarginY + y, bounds.width(), bounds.height()));
        // The size is asked back from the element because setGeometry keeps it within the
        // element's minimum and maximum, so it can differ from the bounds passed in.
        y += element->size().height();
        width = std::fmax(width, element->size().width());
    }
    // The focused border width counts in either look, so the box doesn't change size with the
    // focus. With the default widths and margins, one line of 40 by 15 gives (3 + 4) * 2 + 40 = 54
    // by (3 + 1) * 2 + 15 = 23.
    ApplyTextSize(QSizeF(
        (mFocusedBorderWidth + mTextMarginX) * 2 + width, (mFocusedBorderWidth + mTextMarginY) * 2 + y));
}

void ZSmartToolBox::ApplyTextSize(const QSizeF& size)
{
    mSize = size;
    // The resize has to come before UpdateBorderLines, which reads the new rectangle through
    // rect().
    resize(size);
    update();
    UpdateBorderLines();
}

void ZSmartToolBox::SetText(const QString& text, const QFont& font)
{
    SetTextLines(QVector<QString> { text }, font);
}

void ZSmartToolBox::SetLabelText(const QString& text, int x, int y, const QFont& font, const QColor& colour)
{
    // The label is made once, by the first call that finds no element. Later calls change only the
    // font and text of the first element: their position and colour are not used.
    if (!mTextElements.isEmpty()) {
        ZTextElement* element = mTextElements.first();
        element->SetFont(font);
        element->SetText(text);
        if (!mWidenLabel)
            return;
        element->adjustSize();
        double width = element->size().width();
        // A minimum of 0 means none. With a minimum of 60, a text 45 wide gets an element and a
        // box 60 wide; a text 80 wide keeps its 80. The box's height is left as it is.
        if (mMinimumLabelWidth != 0 && mMinimumLabelWidth >= width) {
            width = mMinimumLabelWidth;
            element->resize(width, element->size().height());
        }
        ApplyTextSize(QSizeF(width, size().height()));
        return;
    }
    auto* element = new ZTextElement(text, this);
    element->SetFont(font);
    element->SetColor(colour);
    element->setVisible(true);
    element->SetDisplayFlag(false);
    if (mWidenLabel)
        element->SetMargin(mTextMarginX);
    element->setGeometry(QRectF(x, y, 70, 30));
    mTextElements.append(element);
}

void ZSmartToolBox::UpdateBorderLines()
{
    // Without a border the stored lines keep their old values, so switching the border on needs
    // another call before the next paint.
    if (!mDrawBorder)
        return;
    const QRectF r = rect();
    mBorderLines[0] = QLineF(r.topLeft(), r.topRight());
    mBorderLines[1] = QLineF(r.bottomLeft(), r.bottomRight());
    mBorderLines[2] = QLineF(r.topLeft(), r.bottomLeft());
    mBorderLines[3] = QLineF(r.topRight(), r.bottomRight());
    if (!mFancySelectionBox)
        return;
    for (int i = 0; i < 4; ++i)
        SplitIntoCorners(mBorderLines[i], mCornerLines[2 * i], mCornerLines[2 * i + 1]);
}

void ZSmartToolBox::SetControlPointsVisible(bool visible)
{
    // A box that isn't shown refuses to show its points but still lets them be hidden. A call that
    // changes nothing ends here too.
    if ((visible && !mShown) || visible == mControlPointsShown)
        return;
    if (visible && mControlPoints.isEmpty())
        CreateControlPoints();
    mControlPointsShown = visible;
    for (ZBoxControlPointWidget* point : qAsConst(mControlPoints))
        point->setVisible(visible);
}

void ZSmartToolBox::CreateControlPoints()
{
    // Relies on the handle codes being consecutive. Points that exist already are not looked for,
    // so a second call would add another set on top of the first.
    for (int code = ControlPointTopLeft; code <= ControlPointBottomRight; ++code)
        CreateControlPoint(code);
}

void ZSmartToolBox::CreateControlPoint(int handleCode)
{
    ZBoxControlPointWidget* point = ZBoxControlPointWidgetCreator::Instance()->Create(
        this, this, static_cast<BoxControlPointType>(handleCode), mAllowResizing);
    if (!point) {
        // The name is kept as the older program logged it, so that logs of both read alike.
        qDebug().noquote() << "failed to allocate memory for smart tool box control points"
                           << "void __cdecl ZSmartToolBox::CreateControlPoint(int)";
        return;
    }
    // The traffic runs both ways: the point follows the box through these two events, and a resize
    // made at the point comes back through the signal.
    Resized.AddHandler(ZTwoArgDelegate(point, &ZBoxControlPointWidget::OnOwnerGeometryChanged));
    Moved.AddHandler(ZTwoArgDelegate(point, &ZBoxControlPointWidget::OnOwnerMoved));
    connect(point, &ZBoxControlPointWidget::ResizedSignal, this, &ZSmartToolBox::SlotControlPointsResized);
    mControlPoints.append(point);
}

bool ZSmartToolBox::ControlPointHasFocus() const
{
    for (const ZBoxControlPointWidget* point : mControlPoints) {
        if (point->hasFocus())
            return true;
    }
    return false;
}

bool ZSmartToolBox::OwnsItem(const QGraphicsItem* item) const
{
    if (!item)
        return false;
    if (item == this)
        return true;
    // The box's text elements are children too but don't count as owned here.
    for (const ZBoxControlPointWidget* point : mControlPoints) {
        if (item == point)
            return true;
    }
    return false;
}

void ZSmartToolBox::SetMouseInputEnabled(bool enabled)
{
    if (!enabled) {
        // The earlier state is noted only on the first disabling. A second one would find the
        // NoButton set below and take it for the box's own choice, and enabling would then never
        // bring the buttons back.
        if (!mMouseInputDisabled)
            mMouseHadNoButtons = acceptedMouseButtons() == Qt::NoButton;
        mMouseInputDisabled = true;
        setAcceptedMouseButtons(Qt::NoButton);
        return;
    }
    // Enabling without an earlier disabling changes nothing. A box that accepted some buttons gets
    // the full set back, not its former selection; one that accepted none stays that way.
    if (mMouseInputDisabled && !mMouseHadNoButtons)
        setAcceptedMouseButtons(Qt::MouseButtons(AllMouseButtons));
    mMouseInputDisabled = false;
}

QPointF ZSmartToolBox::GetAttachmentPoint(const QPointF& target) const
{
    // Type 0 takes the outline point nearest the target and type 2 the nearest of the eight spots.
    // Any other type uses the fixed spot whatever the target is; the defaults, type 1 and spot 9,
    // give the centre.
    if (mAttachmentType == 0)
        return NearestOutlinePoint(target);
    if (mAttachmentType == 2) {
        QPointF spotPoint;
        NearestSpot(target, spotPoint);
        return spotPoint;
    }
    return GetSpotPoint(mFixedAttachmentSpot);
}

QPointF ZSmartToolBox::NearestOutlinePoint(const QPointF& target) const
{
    return NearestOutlinePointOf(geometry(), target);
}

QPointF ZSmartToolBox::GetSpotPoint(int spot) const
{
    const QRectF g = geometry();
    // The ratio is a share of the whole side, halved because both sides move in: 0.2 on a width of
    // 100 moves the left and right spots 10 inwards. At 0 they lie on the outline, at 1 all of
    // them meet in the centre.
    const double dx = g.width() * mSpotInsetRatio / 2.0;
    const double dy = g.height() * mSpotInsetRatio / 2.0;
    const double middleX = (g.right() - g.left()) / 2.0 + g.left();
    const double middleY = (g.bottom() - g.top()) / 2.0 + g.top();
    switch (spot) {
    case 1:
        return QPointF(g.left() + dx, g.top() + dy);
    case 2:
        return QPointF(middleX, g.top() + dy);
    case 3:
        return QPointF(g.right() - dx, g.top() + dy);
    case 4:
        return QPointF(g.right() - dx, middleY);
    case 5:
        return QPointF(g.right() - dx, g.bottom() - dy);
    case 6:
        return QPointF(middleX, g.bottom() - dy);
    case 7:
        return QPointF(g.left() + dx, g.bottom() - dy);
    case 8:
        return QPointF(g.left() + dx, middleY);
    default:
        return QPointF(middleX, middleY);
    }
}

int ZSmartToolBox::NearestSpot(const QPointF& target, QPointF& spotPoint) const
{
    int nearest = 1;
    spotPoint = GetSpotPoint(1);
    // Distances are compared in whole units and a tie keeps the lower spot number: 10.9 for spot 1
    // and 10.2 for spot 2 both count as 10, so spot 1 stays.
    double best = std::trunc(PointDistance(target, spotPoint));
    for (int spot = 2; spot <= 8; ++spot) {
        const QPointF point = GetSpotPoint(spot);
        const double distance = std::trunc(PointDistance(target, point));
        if (distance < best) {
            best = distance;
            nearest = spot;
            spotPoint = point;
        }
    }
    return nearest;
}

bool ZSmartToolBox::IntersectOutline(const QPointF& from, const QPointF& to, QPointF& hit) const
{
    return ClipSegmentToRect(from, to, geometry(), hit);
}

void ZSmartToolBox::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mShown)
        return;
    // A plain rectangle with a border up to two pixels wide stays within a pixel of the box (its own
    // text may run past it).
    const int width = mFocused ? mFocusedBorderWidth : mNotFocusedBorderWidth;
    // With the default widths the unfocused border of 1 takes this route and the focused one of 3
    // doesn't. When the clip was narrowed, the restore below takes it off again; otherwise the box
    // is painted with the clip as it came.
    if (mShape == RectangleShape && !mShowText && (!mDrawBorder || width <= 2)
        && NarrowClipToDrawnPixels(painter, rect())) {
        PaintBox(painter);
        painter->restore();
        return;
    }
    PaintBox(painter);
}

void ZSmartToolBox::PaintBox(QPainter* painter)
{
    const QRectF r = rect();
    const bool focusedLook = mFocused;
    // Only the pen, the brush and antialiasing change here (the shape and the border put back their
    // world transform themselves): put back one by one at a small part of a save's and a restore's cost.
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    // From here on there must be no early return: the hint, brush and pen are put back only at the
    // end, and a caller that didn't save the painter would keep the changed ones.
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    const QColor fill = FillColor();
    // A new QBrush has no pattern, so the style test makes the first paint build one whatever the
    // colour.
    if (fill != mPaintTools.mFill || mPaintTools.mFillBrush.style() != Qt::SolidPattern) {
        mPaintTools.mFill = fill;
        mPaintTools.mFillBrush = QBrush(fill, Qt::SolidPattern);
    }
    painter->setBrush(mPaintTools.mFillBrush);
    DrawShape(painter, r);
    // Tested only after DrawShape, because drawing a callout clears the flag and its border must
    // already be left out in this same paint.
    if (mDrawBorder) {
        const QColor colour = focusedLook ? mActiveBorderColor : mInactiveBorderColor;
        const int width = focusedLook ? mFocusedBorderWidth : mNotFocusedBorderWidth;
        // The kept width starts at -1, which no usual border width equals, so the first paint
        // builds the pen.
        if (colour != mPaintTools.mBorder || width != mPaintTools.mBorderWidth
            || mPaintTools.mBorderPen.style() != Qt::SolidLine) {
            mPaintTools.mBorder = colour;
            mPaintTools.mBorderWidth = width;
            mPaintTools.mBorderPen = QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        }
        painter->setPen(mPaintTools.mBorderPen);
        const QLineF* lines = mFancySelectionBox ? mCornerLines : mBorderLines;
        const int count = mFancySelectionBox ? 8 : 4;
        // The kept image is tried first; when Draw returns false the lines are stroked directly.
        if (!mBorderImages->Draw(painter, lines, count))
            painter->drawLines(lines, count);
    }
    if (mShowText) {
        painter->setPen(QPen(QBrush(mTextColor), focusedLook ? mFocusedBorderWidth : mNotFocusedBorderWidth));
        // drawText takes the start of the baseline, so the 12 is measured down to the foot of the
        // letters, not to their top.
        painter->drawText(QPointF(std::trunc(r.left() + 3), std::trunc(r.top() + 12)), mText);
    } else if (mShape == RectangleShape && mTextElements.size() == 1) {
        TellTextItsBackdrop(painter, r, focusedLook ? mFocusedBorderWidth : mNotFocusedBorderWidth);
    }
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
    painter->setBrush(brush);
    painter->setPen(pen);
}

void ZSmartToolBox::TellTextItsBackdrop(const QPainter* painter, const QRectF& r, int borderWidth) const
{
    const QColor fill = FillColor();
    // A fill with any transparency lets what lies behind the box show through, so the colour under
    // the text wouldn't be known.
    if (fill.alpha() != 255 || !IsPlainRasterBlendTarget(painter))
        return;
    // Nothing else of the box, such as its handles, may paint over the line's place before the line.
    ZTextElement* line = mTextElements.first();
    const QList<QGraphicsItem*> children = childItems();
    if (std::any_of(children.cbegin(), children.cend(),
            [line](const QGraphicsItem* child) { return child != line && child->isVisible(); }))
        return;
    // The pixels the opaque fill covers whole, less those the border reaches with its width and its
    // antialiased edge: all of the fill's colour after this paint.
    const QTransform device = painter->deviceTransform();
    const QRectF onDevice = r.translated(device.dx(), device.dy());
    const double inset = (mDrawBorder ? borderWidth / 2.0 + 1.0 : 0.0);
    // Rounded inwards to whole pixels; the -1 is there because QRect's bottom-right corner is
    // itself inside. With left 10.5, right 60.5 and a border of 1, the inset is 1.5 and the
    // columns run from ceil(12) = 12 to floor(59) - 1 = 58.
    const QRect pixels(
        QPoint(int(std::ceil(onDevice.left() + inset)), int(std::ceil(onDevice.top() + inset))),
        QPoint(
            int(std::floor(onDevice.right() - inset)) - 1, int(std::floor(onDevice.bottom() - inset)) - 1));
    if (pixels.isEmpty())
        return;
    line->SetOpaqueBackdrop(painter, pixels, qPremultiply(fill.rgba64()).toArgb32());
}

void ZSmartToolBox::DrawShape(QPainter* painter, const QRectF& r)
{
    if (mShape == ArrowHeadShape) {
        // The measures are shares of the rectangle, so the arrow scales with the box: 40 by 20
        // gives 10, 20, 5 and 5.
        const QWY_ArrowHead arrow(r.width() * 0.25, r.height(), r.height() * 0.25, r.width() * 0.125, 0);
        const QColor fill = FillColor();
        arrow.DrawPointerShape(painter, r.center(), mPointerAngle, fill, fill);
        return;
    }
    if (mShape == CalloutShape) {
        if (mGradientFill) {
            // Set in each paint, since the rectangle may have changed since the last. Without the
            // gradient the fill brush from PaintBox stays in use.
            mGradient.setStart(r.topLeft());
            mGradient.setFinalStop(r.bottomLeft());
            painter->setBrush(mGradient);
        }
        QPen pen(Qt::darkGray);
        // Width 0 is Qt's cosmetic pen: one pixel wide at whatever scale.
        pen.setWidth(0);
        pen.setStyle(Qt::SolidLine);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::BevelJoin);
        painter->setPen(pen);
        const double w = r.width();
        QPainterPath path;
        path.addRoundedRect(r, 5, 5);
        QPainterPath pointer;
        // The tip rises 10 above the box's top edge, and the base lies 1 below it, so that the
        // union joins both shapes into one outline without a line between them. For a width of 100
        // the tip is at x 50 and the base runs from 30 to 70.
        pointer.addPolygon(
            QPolygonF({ QPointF(w / 2, -10), QPointF(w / 2 + 20, 1), QPointF(w / 2 - 20, 1) }));
        pointer.closeSubpath();
        painter->drawPath(path.united(pointer));
        // The callout draws its own outline; the border stays off from now on.
        mDrawBorder = false;
        return;
    }
    // PaintBox has set no pen, so this only fills; the outline comes from the border lines drawn
    // afterwards.
    painter->drawRect(r);
}
