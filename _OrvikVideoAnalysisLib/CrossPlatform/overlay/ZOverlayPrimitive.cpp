#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayPrimitive.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsTextItem>

template <typename T>
ZOverlayPrimitive<T>::ZOverlayPrimitive(QGraphicsItem* parent, IAppearanceProvider* provider)
    : T(parent)
{
    mOverlay = FindVideoOverlay(parent);
    if (!mOverlay && provider)
        mOverlay = dynamic_cast<IVideoOverlay*>(provider);
    mAppearance = provider ? provider : dynamic_cast<IAppearanceProvider*>(mOverlay);
    T::setAcceptHoverEvents(true);
    T::setFlag(QGraphicsItem::ItemSendsGeometryChanges);
    if (mAppearance)
        mAppearance->AppearanceChanged.AddHandler(
            ZOneArgDelegate(this, &ZOverlayPrimitive::OnAppearanceChanged));
}

template <typename T> ZOverlayPrimitive<T>::~ZOverlayPrimitive()
{
    // Handlers of ItemDeleted must find the other events already taken down.
    PositionChanging.RemoveAllHandlers();
    MousePressed.RemoveAllHandlers();
    MouseReleased.RemoveAllHandlers();
    HoverEntered.RemoveAllHandlers();
    HoverLeft.RemoveAllHandlers();
    ContextMenuRequested.RemoveAllHandlers();
    BeforePaint.RemoveAllHandlers();
    AfterPaint.RemoveAllHandlers();
    // The provider may already be gone (it is the overlay, destroyed before its children): the host
    // part drops the subscription from the events that still exist.
    ItemDeleted.Raise(this);
}

template <typename T> void ZOverlayPrimitive<T>::OnAppearanceChanged(IAppearanceProvider*)
{
}

template <typename T>
void ZOverlayPrimitive<T>::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    BeforePaint.Raise(this, painter);
    T::paint(painter, option, widget);
    AfterPaint.Raise(this, painter);
}

template <typename T>
QVariant ZOverlayPrimitive<T>::itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value)
{
    if (change == QGraphicsItem::ItemPositionChange) {
        // The item moves where its handlers leave the position (a tool may hold it inside the frame).
        QPointF proposed = value.toPointF();
        PositionChanging.Raise(this, proposed);
        return T::itemChange(change, proposed);
    }
    return T::itemChange(change, value);
}

template <typename T> void ZOverlayPrimitive<T>::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // Without a menu of its own the click goes on to the items below (in the end the overlay's menu).
    if (!mContextMenuEnabled || ContextMenuRequested.HandlerCount() == 0) {
        event->ignore();
        return;
    }
    ContextMenuRequested.Raise(this, ContextMenuRequestEventArgs(event));
}

template class ZOverlayPrimitive<QGraphicsRectItem>;
template class ZOverlayPrimitive<QGraphicsEllipseItem>;
template class ZOverlayPrimitive<QGraphicsLineItem>;
template class ZOverlayPrimitive<QGraphicsPolygonItem>;
template class ZOverlayPrimitive<QGraphicsPixmapItem>;
template class ZOverlayPrimitive<QGraphicsItemGroup>;
template class ZOverlayPrimitive<QGraphicsSimpleTextItem>;
template class ZOverlayPrimitive<QGraphicsTextItem>;
template class ZOverlayPrimitive<ZTextEditGraphicsItem>;
