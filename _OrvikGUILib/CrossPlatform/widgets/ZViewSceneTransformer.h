#pragma once
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>

class QAction;
class QGraphicsItem;
class QGraphicsView;
class QMenu;
class QWidget;

// The mix-in of the program's graphics views that maps points and rectangles of graphics items and of
// widgets embedded through graphics proxies to the screen, for pop-ups and context menus. One
// transformer is current in the process, that of the view in front; every mapping goes through the
// current view whichever transformer it is called on, and gives a neutral result (false, the origin,
// a null rectangle, an empty polygon) without one. Main thread only.
class ZViewSceneTransformer
{
public:
    // Registers nothing.
    ZViewSceneTransformer() = default;
    // Becomes the current transformer, with that view.
    explicit ZViewSceneTransformer(QGraphicsView* view);
    ZViewSceneTransformer(const ZViewSceneTransformer&) = delete;
    ZViewSceneTransformer& operator=(const ZViewSceneTransformer&) = delete;

    // Runs the menu at the item's point; true when it ran.
    virtual bool ShowItemContextMenu(QGraphicsItem* item, QMenu* menu, const QPointF& itemPoint);
    // Runs the menu at the widget's point when the widget sits in a graphics proxy; false otherwise.
    virtual bool ShowWidgetContextMenu(QWidget* widget, QMenu* menu, const QPoint& widgetPoint);
    virtual QPoint MapItemPointToGlobal(QGraphicsItem* item, const QPointF& itemPoint);
    // Lands one pixel below the exact point for a widget in a proxy; a widget outside any proxy maps
    // as Qt maps it.
    virtual QPoint MapWidgetPointToGlobal(QWidget* widget, const QPoint& widgetPoint);
    // To the screen, or (toScreen false) into the view's top-level window.
    virtual QRectF MapItemRect(QGraphicsItem* item, const QRectF& itemRect, bool toScreen);
    virtual QRectF MapWidgetRect(QWidget* widget, const QRect& widgetRect, bool toScreen);
    virtual QPolygonF MapViewRectToScene(const QRect& viewRect);
    // Stops being current when it is.
    virtual ~ZViewSceneTransformer();

    // The top-left corner of MapItemRect of the 1 by 1 rectangle at the point.
    QPointF MapItemPoint(QGraphicsItem* item, const QPointF& itemPoint, bool toScreen);

    static ZViewSceneTransformer* Instance();
    // Makes the pair current, even with a missing half (logged): every mapping is then neutral.
    static void Attach(QGraphicsView* view, ZViewSceneTransformer* transformer);
    // Forgets the pair when the transformer is the current one.
    static void Detach(QGraphicsView* view, ZViewSceneTransformer* transformer);

    // A widget's context menu as the current transformer runs it; false when there is no transformer,
    // widget, menu, view or proxy, and the caller then runs the menu itself.
    static bool ExecContextMenu(QWidget* widget, QMenu* menu, const QPoint& widgetPoint);
    // The same for a graphics item.
    static bool ExecContextMenu(QGraphicsItem* item, QMenu* menu, const QPointF& itemPoint);
    // Runs a menu at a point of the screen through the user asker; the chosen action, or null.
    static QAction* ExecMenuAt(QMenu* menu, const QPoint& globalPosition);
};
