/*
 * Turns axis ticks into cached grid lines, paints them, and turns mouse and key input into calls
 * on the owner and the axes. Axis notifications and the division switches lead to
 * RefreshGridlines, which fills the two caches from rect() and schedules a repaint; paint only
 * draws what is cached. Changes of colour, opacity or focus need just a repaint, because paint
 * reads those values afresh. A drag runs from press through moves to release, sharing
 * mLastPointerPosition and mDragMoved, while the owner does the translating. The owner may be
 * null, so it is tested before use.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"

#include "_OrvikGUILib/CrossPlatform/plot/IDataAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZGridLinePainter.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZReadoutArranger.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZGridLineBuilder.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>

namespace {

const QColor FocusFrameActiveColor(0, 255, 255);

// The grid of one axis, as lines across the rectangle.
void AppendAxisGrid(const char* caller, ZLinearAxis* axis, const QRectF& area, bool vertical, bool showMajor,
    bool showMinor, QVector<QLineF>& majorLines, QVector<QLineF>& minorLines)
{
    // The axis supplies the tick layout and, through the lambda, the mapping from value to pixel;
    // the builder returns bare pixel positions. These must be in the same coordinates as the
    // rectangle, since toLine combines the two directly.
    ZGridLineBuilder::Parameters parameters;
    axis->GetGridInfo(parameters.mMinorCount, parameters.mMajorCount, parameters.mFirstMajor,
        parameters.mMajorSize, parameters.mZeroTolerance, parameters.mDecimals);
    parameters.mMaximum = axis->GetMaximum();
    QVector<double> majors;
    QVector<double> minors;
    ZGridLineBuilder::Build(
        caller, parameters, showMajor, showMinor, [axis](double value) { return axis->ValueToPixel(value); },
        majors, minors);
    // In a rectangle 200 wide and 100 high at the origin, pixel 50 becomes (50,0)-(50,100) when
    // vertical and (0,50)-(200,50) otherwise.
    const auto toLine = [&area, vertical](double pixel) {
        return vertical ? QLineF(pixel, area.top(), pixel, area.bottom())
                        : QLineF(area.left(), pixel, area.right(), pixel);
    };
    for (double pixel : qAsConst(majors))
        majorLines.append(toLine(pixel));
    for (double pixel : qAsConst(minors))
        minorLines.append(toLine(pixel));
}

QPen GridPen(const QColor& colour, qreal width)
{
    // A cosmetic pen keeps its width in device pixels whatever the painter's scale, so lines of
    // width 1 stay thin under zoom; the wider focus frame scales with the item.
    QPen pen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(width <= 1.0);
    return pen;
}

} // namespace

ZDataArea::ZDataArea(IDataAreaOwner* owner, QGraphicsItem* parentItem)
    : QGraphicsWidget(parentItem)
    , mOwner(owner)
{
    // Strong focus lets both Tab and a click give the keyboard focus that the shortcuts need. The
    // two clip flags cut this item's painting and its children at the rectangle, which paint
    // relies on for origin lines that fall outside.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptHoverEvents(false);
    setCursor(Qt::OpenHandCursor);
    setFlag(QGraphicsItem::ItemClipsToShape);
    setFlag(QGraphicsItem::ItemClipsChildrenToShape);
}

ZDataArea::~ZDataArea()
{
    // Axes that outlive the data area must not call it.
    ReplaceAxis(mHorizontalAxis, nullptr);
    // When both members held the same axis, the first call left the registration alone because
    // this member still used it; this second call removes it.
    ReplaceAxis(mVerticalAxis, nullptr);
}

void ZDataArea::ReplaceAxis(ZLinearAxis*& member, ZLinearAxis* axis)
{
    // Setting the axis already held is a no-op, so it is not registered again.
    if (member == axis)
        return;
    // The member is overwritten before the test below, so the test sees the new state. With axis A
    // in both members, putting B in one leaves A registered for the other; putting B in the second
    // as well then unregisters A.
    ZLinearAxis* old = member;
    member = axis;
    // The other member may still hold the same axis and want its notifications.
    if (old && old != mHorizontalAxis && old != mVerticalAxis)
        old->RemoveCustomer(this);
    if (axis)
        axis->AddCustomer(this);
}

void ZDataArea::SetHorizontalAxis(ZLinearAxis* axis)
{
    ReplaceAxis(mHorizontalAxis, axis);
}

void ZDataArea::SetVerticalAxis(ZLinearAxis* axis)
{
    ReplaceAxis(mVerticalAxis, axis);
}

void ZDataArea::RefreshGridlines()
{
    // Both compute methods append, so without clearing, old lines would pile up with each
    // notification.
    mMajorGridLines.clear();
    mMinorGridLines.clear();
    ComputeVerticalGridlines();
    ComputeHorizontalGridlines();
    update();
}

void ZDataArea::ComputeVerticalGridlines()
{
    // Vertical lines follow the horizontal axis, since each stands at one of its values.
    if (!mHorizontalAxis)
        return;
    AppendAxisGrid("ComputeVerticalGridlines", mHorizontalAxis, rect(), true, ShowMajorDivisions(),
        ShowMinorDivisions(), mMajorGridLines, mMinorGridLines);
}

void ZDataArea::ComputeHorizontalGridlines()
{
    // Horizontal lines follow the owner's reference axis and not mVerticalAxis, so without an
    // owner or a reference there are none. paint uses the same reference for the horizontal origin
    // line.
    ZLinearAxis* reference = mOwner ? mOwner->ReferenceDependentAxis() : nullptr;
    if (!reference)
        return;
    AppendAxisGrid("ComputeHorizontalGridlines", reference, rect(), false, ShowMajorDivisions(),
        ShowMinorDivisions(), mMajorGridLines, mMinorGridLines);
}

void ZDataArea::SetLastPointerPosition(const QPointF& position)
{
    // mouseMoveEvent measures its next step from this position, so setting it during a drag
    // changes how far that step goes.
    mLastPointerPosition = position;
}

QPointF ZDataArea::LastPointerPosition() const
{
    return mLastPointerPosition;
}

void ZDataArea::SetTouchMode(int mode)
{
    mTouchMode = mode;
}

int ZDataArea::TouchMode() const
{
    return mTouchMode;
}

void ZDataArea::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Without antialiasing the straight lines stay crisp instead of blurring over two pixel rows.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    const QRectF area = rect();

    if (mOwner && mOwner->WantsDataAreaFrame()) {
        painter->save();
        painter->setPen(QPen(Qt::black, 2));
        painter->drawRect(area);
        painter->restore();
    }

    // Minor lines go first so that major lines cover them where both fall on the same pixel.
    ZGridLinePainter::Draw(*painter, mMinorGridLines, DrawnColor(MinorGridColor()));
    ZGridLinePainter::Draw(*painter, mMajorGridLines, DrawnColor(MajorGridColor()));

    // The right and bottom edges of the rectangle lie just past its last pixels; a 200 by 100 area
    // shrinks to 199 by 99 so that lines there are not clipped away.
    const QRectF shrunk = area.adjusted(0, 0, -1, -1);
    const QRect sides = shrunk.toRect();
    painter->setPen(GridPen(Qt::black, 1));
    if (mShowLeftSide)
        painter->drawLine(sides.topLeft(), sides.bottomLeft());
    if (mShowRightSide)
        painter->drawLine(sides.topRight(), sides.bottomRight());
    if (mShowTopSide)
        painter->drawLine(sides.topLeft(), sides.topRight());
    if (mShowBottomSide)
        painter->drawLine(sides.bottomLeft(), sides.bottomRight());

    // Neither origin line is tested against the visible range; one that falls outside the
    // rectangle is removed by the clipping set in the constructor.
    painter->setPen(GridPen(DrawnColor(OriginColor()), 1));
    if (ZLinearAxis* reference = mOwner ? mOwner->ReferenceDependentAxis() : nullptr) {
        const double y = reference->ValueToPixel(0.0);
        painter->drawLine(QLineF(shrunk.left(), y, shrunk.right(), y));
    }
    if (mShowHorizontalOriginLine && mHorizontalAxis) {
        const double x = mHorizontalAxis->ValueToPixel(0.0);
        painter->drawLine(QLineF(x, shrunk.top(), x, shrunk.bottom()));
    }

    // The frame appears only in interaction mode 0 with the owner's consent, and then only with
    // keyboard focus or while the owner reports the area as active. Active wins over focus when
    // choosing the colour.
    if (!mOwner || mOwner->AxisInteractionMode() != 0 || !mOwner->IsDataAreaFocusFrameEnabled())
        return;
    const bool active = mOwner->IsDataAreaActive();
    if (!hasFocus() && !active)
        return;
    painter->setPen(GridPen(active ? FocusFrameActiveColor : BorderColor(), 4));
    // A pen is centred on its line, so a width of 4 inset by 2 covers the outermost 4 units and
    // none of it is clipped.
    painter->drawRect(area.adjusted(2, 2, -2, -2));
}

void ZDataArea::AxisRangeChanged(ZLinearAxis*)
{
    RefreshGridlines();
    // The points and the values the read-outs follow moved.
    ZReadoutArranger::RequestFor(this);
}

void ZDataArea::AxisGeometryChanged(ZLinearAxis*)
{
    RefreshGridlines();
}

void ZDataArea::AxisRangeChangedByUser(ZLinearAxis*)
{
    RefreshGridlines();
}

void ZDataArea::AxisDivisionsChanged(ZLinearAxis*)
{
    RefreshGridlines();
}

void ZDataArea::AxisDestroyed(ZLinearAxis* axis)
{
    // Both members are tested because they may hold the same axis. RemoveCustomer is not called,
    // as the axis is going away.
    if (mHorizontalAxis == axis)
        mHorizontalAxis = nullptr;
    if (mVerticalAxis == axis)
        mVerticalAxis = nullptr;
}

void ZDataArea::AxisUnitChanged(ZLinearAxis*, int, int)
{
    RefreshGridlines();
}

void ZDataArea::AxisFocusChanged(ZLinearAxis*, bool)
{
    update();
}

void ZDataArea::ShowMajorDivisionsChanged()
{
    // The switch acts when the lines are built, not when they are painted, so a repaint alone
    // would keep showing the old set.
    RefreshGridlines();
}

void ZDataArea::ShowMinorDivisionsChanged()
{
    RefreshGridlines();
}

void ZDataArea::UseOpacityChanged()
{
    update();
}

void ZDataArea::OpacityChanged()
{
    update();
}

void ZDataArea::ColorsChanged()
{
    update();
}

void ZDataArea::showEvent(QShowEvent* event)
{
    QGraphicsWidget::showEvent(event);
    // Loading sets the division switches without their hooks; rebuilding on show picks up such
    // changes.
    RefreshGridlines();
}

void ZDataArea::focusInEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusInEvent(event);
    if (mOwner)
        mOwner->DataAreaFocusIn();
    update();
}

void ZDataArea::focusOutEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusOutEvent(event);
    if (mOwner)
        mOwner->DataAreaFocusOut();
    update();
}

void ZDataArea::keyPressEvent(QKeyEvent* event)
{
    // Handled keys are accepted and end in update(), which the opacity and colour cases need
    // because their setters schedule no repaint. Other keys are ignored so that a parent item can
    // take them.
    switch (event->key()) {
    case Qt::Key_G:
        SetShowMajorDivisions(!ShowMajorDivisions());
        break;
    case Qt::Key_M:
        SetShowMinorDivisions(!ShowMinorDivisions());
        break;
    case Qt::Key_O:
        SetUseOpacity(!UseOpacity());
        break;
    case Qt::Key_W:
        // These colours are fully opaque and replace the translucent defaults, a difference seen
        // only while opacity is not in use.
        SetMajorGridColor(QColor(0, 255, 255));
        SetMinorGridColor(QColor(192, 192, 192));
        SetOriginColor(QColor(128, 0, 128));
        SetBorderColor(QColor(0, 128, 128));
        break;
    case Qt::Key_Z:
        // Shift keeps the vertical axis, Control the horizontal one.
        if (!(event->modifiers() & Qt::ShiftModifier) && mVerticalAxis)
            mVerticalAxis->CenterOnZero();
        if (!(event->modifiers() & Qt::ControlModifier) && mHorizontalAxis)
            mHorizontalAxis->CenterOnZero();
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
    update();
}

void ZDataArea::keyReleaseEvent(QKeyEvent* event)
{
    event->ignore();
}

void ZDataArea::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A gesture of the display owns the pointer.
    if (!mOwner || mOwner->InteractionState() != 0) {
        event->ignore();
        return;
    }
    // Recorded before the button test, so a press of another button moves the reference point too.
    mLastPointerPosition = event->pos();
    if (event->button() != Qt::LeftButton)
        return;
    // Cleared at each left press and set by the first accepted move, this flag lets the release
    // tell a click from a drag.
    mDragMoved = false;
    mOwner->BeginDataAreaTranslation(event);
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void ZDataArea::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (mTouchMode != 0 || !mOwner)
        return;
    if (mOwner->AxisInteractionMode() != 0) {
        event->ignore();
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPointF p = event->pos();
    // Set even when both axes refuse the step, so the release still ends the translation instead
    // of cancelling it.
    mDragMoved = true;
    // A step a locked axis refused is carried into the next move.
    if (mVerticalAxis && mOwner->TranslateDataArea(p.y() - mLastPointerPosition.y(), false))
        mLastPointerPosition.setY(p.y());
    // The two directions advance separately. If x last stood at 100 and the step to 103 is
    // refused, a move to 105 asks for 5, not 2.
    if (mHorizontalAxis && mOwner->TranslateDataArea(p.x() - mLastPointerPosition.x(), true))
        mLastPointerPosition.setX(p.x());
}

void ZDataArea::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && mOwner) {
        if (mDragMoved)
            mOwner->EndDataAreaTranslation();
        else
            mOwner->DataAreaTranslationCancelled();
    }
    setCursor(Qt::OpenHandCursor);
}

void ZDataArea::moveEvent(QGraphicsSceneMoveEvent*)
{
}

void ZDataArea::resizeEvent(QGraphicsSceneResizeEvent*)
{
    // Only the read-outs are asked to rearrange here; the grid is rebuilt when the axes report
    // their new geometry.
    ZReadoutArranger::RequestFor(this);
}
