#pragma once
#include "CrossPlatform/properties/ZCommand.h"

#include <QGraphicsItemGroup>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

class GraphicsComponent;
class ICircuitDiagram;

// The selection of a circuit diagram as one movable item: every selected component or wire is its
// child, so a drag of any of them drags them all, snapped to the grid. A release on other items puts
// the selection back; a real move is one undo macro with the wire splits it causes. Clicks replace the
// selection or, with Shift or Ctrl, take an item out; several selected items get a menu with their
// deletion. One per diagram, a child item of it. Main thread only.
class VNCircuitComponentGroup : public QObject, public QGraphicsItemGroup
{
    Q_OBJECT
    Q_PROPERTY(ZCommand PropDeleteComponents READ GetCommand NOTIFY NotifyDeleteComponents)

public:
    static constexpr double ZValue = 98;
    static constexpr double Grid = 40;
    // A release nearer than this (squared distance) to the press position moved nothing.
    static constexpr double MoveThresholdSquared = 5;

    explicit VNCircuitComponentGroup(ICircuitDiagram* diagram);

    ZCommand GetCommand() const { return ZCommand(); }
    Q_INVOKABLE QString GetMetaData(const QString& propertyName);
    QList<GraphicsComponent*> GetComponents() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void NotifyDeleteComponents();
    void NotifyComponentsMoving();
    void NotifyComponentsMoved(bool moveToSamePos);

public slots:
    // One undo step for the whole selection; nothing when nothing is selected.
    void SlotDeleteComponents();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // The last child whose rectangle, grown by the margin, holds the point (group coordinates).
    GraphicsComponent* ChildAt(const QPointF& point, double margin) const;
    // The undo macro of a finished move: the group move, then the splits under dropped terminals and
    // at the crossings of moved wires.
    void RecordMove(const QList<GraphicsComponent*>& items, const QPointF& to);

    QPointer<ICircuitDiagram> mDiagram;
    QPointF mPressPos;
    QPointF mPressPointInDiagram;
    QPointF mLastPos;
    bool mMoved = false;
    // The buttons of the scene move event that is moving the group, none outside it.
    Qt::MouseButtons mDragButtons = Qt::NoButton;
};
