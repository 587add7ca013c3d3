#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ContextMenuRequestEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/INotifyObjectDeleted.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <QGraphicsItem>
#include <QPointF>

class IAppearanceProvider;
class IVideoOverlay;
class QGraphicsSceneHoverEvent;
class QGraphicsSceneMouseEvent;

// A Qt graphics item (T) drawn for the overlay: what happens to the item becomes events of its owning
// tool or object, and sizes and colours follow the overlay's appearance provider. Made as a child of
// its parent and destroyed with it; instantiated for the eight item classes the overlay draws with.
// Main thread.
template <typename T>
class ZOverlayPrimitive : public T, public ISavable, public INotifyObjectDeleted, public ZEventHandlerHost
{
public:
    ZEvent<QGraphicsItem*, QPointF&> PositionChanging;
    ZEvent<QGraphicsItem*, QGraphicsSceneMouseEvent&> MousePressed;
    ZEvent<QGraphicsItem*, QGraphicsSceneMouseEvent&> MouseReleased;
    ZEvent<QGraphicsItem*, QGraphicsSceneHoverEvent&> HoverEntered;
    ZEvent<QGraphicsItem*, QGraphicsSceneHoverEvent&> HoverLeft;
    ZEvent<QGraphicsItem*, const ContextMenuRequestEventArgs&> ContextMenuRequested;
    ZEvent<QGraphicsItem*, QPainter*> BeforePaint;
    ZEvent<QGraphicsItem*, QPainter*> AfterPaint;

    // The overlay is the nearest one from the parent up, else the one owning the provider; the
    // provider is the given one, else the overlay's.
    explicit ZOverlayPrimitive(QGraphicsItem* parent, IAppearanceProvider* provider = nullptr);
    ~ZOverlayPrimitive() override;

    // Called when the provider announces a change.
    virtual void OnAppearanceChanged(IAppearanceProvider* provider);

    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    IAppearanceProvider* mAppearance = nullptr;
    IVideoOverlay* mOverlay = nullptr;
    bool mContextMenuEnabled = false;
    // A primitive that can take mouse and hover events ignores them while this is set.
    bool mPassive = true;

protected:
    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
};

extern template class ZOverlayPrimitive<QGraphicsRectItem>;
extern template class ZOverlayPrimitive<QGraphicsEllipseItem>;
extern template class ZOverlayPrimitive<QGraphicsLineItem>;
extern template class ZOverlayPrimitive<QGraphicsPolygonItem>;
extern template class ZOverlayPrimitive<QGraphicsPixmapItem>;
extern template class ZOverlayPrimitive<QGraphicsItemGroup>;
extern template class ZOverlayPrimitive<QGraphicsSimpleTextItem>;
extern template class ZOverlayPrimitive<QGraphicsTextItem>;
