#include "_OrvikGUILib/CrossPlatform/widgets/ControlPoint.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IControlPointScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QGraphicsObject>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QRadialGradient>

ControlPoint::ControlPoint(IControlPointScene* scene, QGraphicsItem* parent, QGraphicsObject* item)
    : QGraphicsItem(parent)
    , mItem(item)
    , mScene(scene)
{
    setFlag(ItemIgnoresTransformations, true);
    setFlag(ItemIsFocusable, true);
    setFlag(ItemIsMovable, false);
    setFlag(ItemIsSelectable, false);
    setFlag(ItemSendsGeometryChanges, false);
}

ControlPoint::~ControlPoint() = default;

QRectF ControlPoint::boundingRect() const
{
    return QRectF(-5, -5, 10, 10);
}

void ControlPoint::SetActive(bool active)
{
    mActive = active;
    update();
}

void ControlPoint::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mItem || !mItem->isSelected())
        return;
    painter->save();
    QRadialGradient gradient(QPointF(-2, -2), 10);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, mColor);
    if (mActive) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(gradient);
    } else {
        painter->setPen(mColor);
        painter->setBrush(Qt::NoBrush);
    }
    painter->drawEllipse(boundingRect().toRect());
    painter->restore();
}

void ControlPoint::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    mDragging = true;
    event->accept();
    if (mScene && mItem)
        mScene->BeginHandleDrag(mItem);
    mActive = true;
    update();
    PressedEvent.Raise(*this, true);
}

void ControlPoint::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!mDragging)
        return;
    const QRectF r = GeometryForPosition(event->scenePos());
    if (mScene && mItem)
        mScene->SetItemGeometry(mItem, r, type(), true);
    event->accept();
}

void ControlPoint::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (mDragging && event->button() == Qt::LeftButton && mScene && mItem) {
        if (QUndoCommand* command = mScene->EndHandleDrag(mItem))
            ZUndoStack::Instance()->Push(command);
    }
    mDragging = false;
    event->accept();
}
