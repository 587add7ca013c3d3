#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"

#include <QCursor>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

ZToolFloatingButtonItem::ZToolFloatingButtonItem(
    const QString& svgPath, const QPointF& position, QGraphicsItem* parent)
    : QGraphicsSvgItem(parent)
    , mRenderer(new QSvgRenderer(svgPath, this))
    , mName(svgPath)
{
    setAcceptHoverEvents(true);
    setTransformOriginPoint(ButtonSize / 2.0, ButtonSize / 2.0);
    // Focusable, so that a click on a button does not look like focus leaving to the scene.
    setFlags(QGraphicsItem::ItemIsFocusable);
    setSharedRenderer(mRenderer);
    setPos(position);
}

// The renderer is a child object and goes with the item.
ZToolFloatingButtonItem::~ZToolFloatingButtonItem() = default;

void ZToolFloatingButtonItem::SetAlpha(double alpha)
{
    mAlpha = alpha;
    update();
}

void ZToolFloatingButtonItem::PlaceAroundRect(const QRectF& rect)
{
    if (mKeepVisible)
        return;
    switch (mPlacement) {
    case 1:
        setPos(rect.left() - 5 - ButtonSize, rect.top() - 3);
        break;
    case 2:
        setPos(rect.right() + 5, rect.top() - 3);
        break;
    case 3:
        setPos(rect.left() + 5, rect.top() - ButtonSize);
        break;
    case 4:
        setPos(rect.right() + 5 - ButtonSize, rect.top() - ButtonSize);
        break;
    default:
        break;
    }
}

QRectF ZToolFloatingButtonItem::boundingRect() const
{
    return QRectF(0, 0, ButtonSize * mScale, ButtonSize * mScale);
}

void ZToolFloatingButtonItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setOpacity(isEnabled() ? mAlpha : mAlpha / 2);
    QRectF pictureRect = boundingRect().adjusted(Inset, Inset, -Inset, -Inset);
    if (mCircleBackground) {
        painter->setBrush(QBrush(mCircleFill));
        painter->setPen(QPen(mCircleRim, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawEllipse(pictureRect.toRect());
        pictureRect.adjust(Inset, Inset, -Inset, -Inset);
    }
    if (QSvgRenderer* picture = renderer())
        picture->render(painter, pictureRect);
    painter->restore();
}

void ZToolFloatingButtonItem::SetHoverScale(double scale)
{
    if (scale == mScale)
        return;
    prepareGeometryChange();
    mScale = scale;
    update();
}

void ZToolFloatingButtonItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    event->accept();
}

void ZToolFloatingButtonItem::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    setCursor(Qt::PointingHandCursor);
    grabMouse();
    mHovered = true;
    SetHoverScale(HoverScale);
}

void ZToolFloatingButtonItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    mHovered = boundingRect().contains(event->pos());
    SetHoverScale(1.0);
}

void ZToolFloatingButtonItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void ZToolFloatingButtonItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (boundingRect().contains(event->pos())) {
        setCursor(Qt::PointingHandCursor);
        mHovered = true;
        return;
    }
    ungrabMouse();
    mHovered = false;
    SetHoverScale(1.0);
}

void ZToolFloatingButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (boundingRect().contains(event->pos())) {
        setCursor(Qt::PointingHandCursor);
    } else {
        ungrabMouse();
        SetHoverScale(1.0);
    }
    emit SignalVisualControlElementClicked();
}
