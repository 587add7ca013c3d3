#pragma once
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QColor>
#include <QGraphicsItem>
#include <QPointer>

class IControlPointScene;
class QGraphicsObject;

// A small round handle around a selected page item: a left-button drag feeds the page scene with the
// item's new geometry on every move (the scene's SetItemGeometry, through IControlPointScene) and the
// release leaves one undo step. Subclasses say which corner or edge they are through type() and turn a
// pointer position into the item's rectangle with GeometryForPosition. It keeps 10 by 10 screen pixels
// at any zoom. The parent is the item editor that owns it. Main thread only.
class ControlPoint : public QGraphicsItem, public ZEventHandlerHost
{
public:
    // Raised on a left press with (this handle, true).
    ZEvent<ControlPoint&, bool> PressedEvent;

    // scene may be null: the drag then runs without changing anything.
    ControlPoint(IControlPointScene* scene, QGraphicsItem* parent, QGraphicsObject* item);
    ~ControlPoint() override;

    int type() const override { return -1; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The item's new scene rectangle for a pointer at that scene position; the scene's SetItemGeometry
    // then constrains and applies it. (The box widgets' handles have their own rule, GetResizedRect.)
    virtual QRectF GeometryForPosition(const QPointF& scenePos) const = 0;

    bool IsActive() const { return mActive; }
    // The filled look.
    void SetActive(bool active);
    bool IsDragging() const { return mDragging; }
    QGraphicsObject* GetItem() const { return mItem; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

    IControlPointScene* GetScene() const { return mScene; }

private:
    bool mActive = false;
    QPointer<QGraphicsObject> mItem;
    QColor mColor { 42, 85, 255 };
    bool mDragging = false;
    IControlPointScene* mScene;
};
