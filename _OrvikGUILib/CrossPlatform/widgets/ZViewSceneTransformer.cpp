/*
 * Turns positions inside graphics items and embedded widgets into screen or window positions, by
 * way of the scene and the one current view. That view and its transformer are a file-level pair
 * that the constructor and Attach set, and that Detach and the destructor clear. The static
 * ExecContextMenu calls go to the current transformer's virtual Show methods, which map the point
 * and hand the menu to ExecMenuAt. Rectangles take their last step, from scene to screen or
 * window, in SceneRectToOutside.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"

#include "framework/core/ui/IUserAsker.h"

#include <QDebug>
#include <QGraphicsItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace {

// A plain pointer, so the destructor has to clear it. It can be set while gCurrentView is null,
// which is why the mappings test the view instead.
ZViewSceneTransformer* gCurrentTransformer = nullptr;
// Guarded: a view that is not a transformer itself may go while it is current.
QPointer<QGraphicsView> gCurrentView;

// The proxy that embeds the widget's outermost parent in a scene, or null.
QGraphicsProxyWidget* EmbeddingProxy(QWidget* widget)
{
    // Only the widget placed in the scene knows its proxy, so a button deep inside an embedded
    // panel has to ask through the top of its parent chain.
    QWidget* top = widget;
    while (top->parentWidget())
        top = top->parentWidget();
    return top->graphicsProxyWidget();
}

// Maps a scene rectangle to the screen, or into the view's window, by its view corners.
QRectF SceneRectToOutside(QGraphicsView* view, const QRectF& sceneRect, bool toScreen)
{
    // The view may be rotated, so the mapped rectangle is a polygon and its upright bounds are
    // taken. Those bounds include the last pixel: corners at x 5 and 15 give a QRect 11 wide whose
    // bottomRight is at 15, and so a result 10 wide.
    const QRect viewRect = view->mapFromScene(sceneRect).boundingRect();
    QPoint topLeft = viewRect.topLeft();
    QPoint bottomRight = viewRect.bottomRight();
    if (toScreen) {
        topLeft = view->mapToGlobal(topLeft);
        bottomRight = view->mapToGlobal(bottomRight);
    } else {
        topLeft = view->mapTo(view->window(), topLeft);
        bottomRight = view->mapTo(view->window(), bottomRight);
    }
    return QRectF(QPointF(topLeft), QPointF(bottomRight));
}

} // namespace

ZViewSceneTransformer::ZViewSceneTransformer(QGraphicsView* view)
{
    gCurrentTransformer = this;
    gCurrentView = view;
}

ZViewSceneTransformer::~ZViewSceneTransformer()
{
    // A transformer that another one has replaced leaves the pair alone, so closing an older view
    // does not cut off the newer one.
    if (gCurrentTransformer == this) {
        gCurrentTransformer = nullptr;
        gCurrentView = nullptr;
    }
}

ZViewSceneTransformer* ZViewSceneTransformer::Instance()
{
    return gCurrentTransformer;
}

void ZViewSceneTransformer::Attach(QGraphicsView* view, ZViewSceneTransformer* transformer)
{
    if (!view || !transformer)
        qWarning().noquote()
            << QStringLiteral("ZViewSceneTransformer(%1) - View widget not set.").arg(__LINE__);
    gCurrentTransformer = transformer;
    gCurrentView = view;
}

void ZViewSceneTransformer::Detach(QGraphicsView*, ZViewSceneTransformer* transformer)
{
    // Without the null test, a null transformer would match a null current one and drop a view
    // that was attached alone.
    if (transformer && transformer == gCurrentTransformer) {
        gCurrentTransformer = nullptr;
        gCurrentView = nullptr;
    }
}

bool ZViewSceneTransformer::ExecContextMenu(QWidget* widget, QMenu* menu, const QPoint& widgetPoint)
{
    ZViewSceneTransformer* transformer = Instance();
    return transformer && transformer->ShowWidgetContextMenu(widget, menu, widgetPoint);
}

bool ZViewSceneTransformer::ExecContextMenu(QGraphicsItem* item, QMenu* menu, const QPointF& itemPoint)
{
    ZViewSceneTransformer* transformer = Instance();
    return transformer && transformer->ShowItemContextMenu(item, menu, itemPoint);
}

QAction* ZViewSceneTransformer::ExecMenuAt(QMenu* menu, const QPoint& globalPosition)
{
    if (!menu)
        return nullptr;
    return IUserAsker::Instance().ExecMenu(menu, globalPosition);
}

bool ZViewSceneTransformer::ShowItemContextMenu(QGraphicsItem* item, QMenu* menu, const QPointF& itemPoint)
{
    if (!item || !menu || !gCurrentView)
        return false;
    // The chosen action is not passed on. The result is true even when the user dismissed the
    // menu, so a caller that runs the menu itself on false does not open it twice.
    ExecMenuAt(menu, MapItemPointToGlobal(item, itemPoint));
    return true;
}

bool ZViewSceneTransformer::ShowWidgetContextMenu(QWidget* widget, QMenu* menu, const QPoint& widgetPoint)
{
    if (!widget || !menu || !gCurrentView || !EmbeddingProxy(widget))
        return false;
    ExecMenuAt(menu, MapWidgetPointToGlobal(widget, widgetPoint));
    return true;
}

QPoint ZViewSceneTransformer::MapItemPointToGlobal(QGraphicsItem* item, const QPointF& itemPoint)
{
    QGraphicsView* view = gCurrentView;
    if (!item || !view)
        return QPoint();
    return view->mapToGlobal(view->mapFromScene(item->mapToScene(itemPoint)));
}

QPoint ZViewSceneTransformer::MapWidgetPointToGlobal(QWidget* widget, const QPoint& widgetPoint)
{
    QGraphicsView* view = gCurrentView;
    if (!widget || !view)
        return QPoint();
    QGraphicsProxyWidget* proxy = EmbeddingProxy(widget);
    if (!proxy)
        return widget->mapToGlobal(widgetPoint);
    // mapTo needs an ancestor of the widget, which the proxy's widget is, since EmbeddingProxy
    // found the proxy by climbing the parents.
    QPointF point = widget->mapTo(proxy->widget(), widgetPoint);
    point.ry() += 1.0;
    QPointF scenePoint;
    if (proxy->flags() & QGraphicsItem::ItemIgnoresTransformations) {
        // Such a proxy keeps its size on screen whatever the zoom, which mapToScene does not allow
        // for, so the offset inside the widget is divided by the view's zoom first. At zoom 2, a
        // point 100 right of a parentless proxy at x 30 is at scene x 50 + 30 = 80; the view
        // doubles that to 160, which is the proxy's own 60 plus 100.
        point = view->transform().inverted().map(point) + proxy->pos();
        QGraphicsItem* parent = proxy->parentItem();
        // Without a parent the position is already in the scene.
        scenePoint = parent ? parent->mapToScene(point) : point;
    } else {
        scenePoint = proxy->mapToScene(point);
    }
    return view->mapToGlobal(view->mapFromScene(scenePoint));
}

QRectF ZViewSceneTransformer::MapItemRect(QGraphicsItem* item, const QRectF& itemRect, bool toScreen)
{
    QGraphicsView* view = gCurrentView;
    if (!item || !view)
        return QRectF();
    QRectF rect = itemRect;
    // Climbs to the topmost item and takes the upright bounds at each level, so rotations add up
    // to a larger rectangle: a 1 by 1 square turned 45 degrees by the item and 45 more by its
    // parent comes out 2 by 2.
    QGraphicsItem* top = item;
    while (top->parentItem()) {
        rect = top->mapRectToParent(rect);
        top = top->parentItem();
    }
    return SceneRectToOutside(view, top->mapRectToScene(rect), toScreen);
}

QRectF ZViewSceneTransformer::MapWidgetRect(QWidget* widget, const QRect& widgetRect, bool toScreen)
{
    QGraphicsView* view = gCurrentView;
    if (!widget || !view)
        return QRectF();
    QGraphicsProxyWidget* proxy = EmbeddingProxy(widget);
    if (!proxy) {
        if (toScreen)
            return QRectF(QPointF(widget->mapToGlobal(widgetRect.topLeft())),
                QPointF(widget->mapToGlobal(widgetRect.bottomRight())));
        // This is the widget's own window, which is the view's only when both sit in the same one.
        QWidget* window = widget->window();
        return QRectF(QPointF(widget->mapTo(window, widgetRect.topLeft())),
            QPointF(widget->mapTo(window, widgetRect.bottomRight())));
    }
    QWidget* proxied = proxy->widget();
    QRectF rect(QPointF(widget->mapTo(proxied, widgetRect.topLeft())),
        QPointF(widget->mapTo(proxied, widgetRect.bottomRight())));
    QRectF sceneRect;
    if (proxy->flags() & QGraphicsItem::ItemIgnoresTransformations) {
        // The zoom is taken out before pos is added, because pos is already in the parent's units.
        // At zoom 2 a 100 by 40 rectangle becomes 50 by 20 here, and SceneRectToOutside brings it
        // back to 100 by 40.
        rect = view->transform().inverted().mapRect(rect).translated(proxy->pos());
        QGraphicsItem* parent = proxy->parentItem();
        sceneRect = parent ? parent->mapRectToScene(rect) : rect;
    } else {
        sceneRect = proxy->mapRectToScene(rect);
    }
    return SceneRectToOutside(view, sceneRect, toScreen);
}

QPolygonF ZViewSceneTransformer::MapViewRectToScene(const QRect& viewRect)
{
    QGraphicsView* view = gCurrentView;
    if (!view)
        return QPolygonF();
    return view->mapToScene(viewRect);
}

QPointF ZViewSceneTransformer::MapItemPoint(QGraphicsItem* item, const QPointF& itemPoint, bool toScreen)
{
    // Exact while nothing is rotated. With the item turned 90 degrees clockwise at zoom 1, the
    // square at the origin covers x from -1 to 0, so the corner returned is one pixel left of the
    // point.
    return MapItemRect(item, QRectF(itemPoint, QSizeF(1, 1)), toScreen).topLeft();
}
