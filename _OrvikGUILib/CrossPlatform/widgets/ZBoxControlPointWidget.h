#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/BoxControlPointType.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QGraphicsWidget>

// One resize handle of a box-shaped graphics widget, its owner: a 44 by 44 touch target on a corner or
// edge middle that resizes the owner live while dragged with the left button or a finger, never below
// the owner's minimum size, and reports the final geometry once at the release. The owner is usually
// the parent too (the box creates its handles through ZBoxControlPointWidgetCreator). Its own resize
// rule is GetResizedRect; the page items' handles (ControlPoint) are a separate class. Main thread only.
class ZBoxControlPointWidget : public QGraphicsWidget, public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr double HandleSize = 44.0;
    static constexpr double MarkPixels = 10.0;

    ZBoxControlPointWidget(
        QGraphicsItem* parent, QGraphicsWidget* owner, BoxControlPointType kind, bool resizable);

    BoxControlPointType GetKind() const { return mKind; }
    bool IsResizable() const { return mResizable; }
    void SetResizable(bool resizable) { mResizable = resizable; }
    bool IsPressed() const { return mPressed; }
    QGraphicsWidget* GetOwner() const { return mOwner; }

    // Centres the handle on its anchor of the owner's rectangle.
    void UpdatePosition();
    void OnOwnerGeometryChanged(QGraphicsWidget& widget, const QRectF& geometry);
    // The handles are the owner's children and move with it.
    void OnOwnerMoved(QGraphicsWidget& widget, const QPointF& position);

    // The owner's new scene rectangle for a drag to the scene point: the kind's edges follow the point,
    // past the opposite edge the box mirrors; normalised and at least the owner's minimum size. Null
    // without an owner.
    QRectF GetResizedRect(const QPointF& scenePoint) const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    // The owner's geometry in its parent's coordinates (the scene's without a parent).
    void ResizedSignal(const QRectF& newRect);
    void FocusInSignal();
    void FocusOutSignal();

protected:
    bool sceneEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;

    // Where a subclass records its undo step; the default applies the geometry and emits ResizedSignal.
    virtual void FinishResize(const QRectF& startGeometry, const QRectF& newGeometry);
    // The owner's geometry: its place in the parent (the scene without one) with its rectangle's size.
    QRectF OwnerGeometry() const;
    // The owner's geometry as the press found it.
    const QRectF& GetStartGeometry() const { return mStartGeometry; }
    void SetPressed(bool pressed) { mPressed = pressed; }

private:
    void RecordStart();
    void ResizeTo(const QPointF& scenePoint);
    void Release();

    bool mResizable;
    bool mPressed = false;
    QGraphicsWidget* mOwner;
    QRectF mStartGeometry;
    BoxControlPointType mKind;
    // Set while a touch sequence runs on the handle; mouse input waits until it ends.
    bool mTouchActive = false;
    QRectF mStartSceneRect;
    bool mHasMinimumWidth = false;
    bool mHasMinimumHeight = false;
    double mMinimumHeight = 0;
    double mMinimumWidth = 0;
};
