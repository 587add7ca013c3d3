#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayeringManagedElement.h"

#include <QGraphicsWidget>
#include <QPointF>
#include <QPointer>
#include <QUuid>
#include <QVector>

class ICircuitDiagram;
class LinePathItem;

// A connection point of a circuit diagram: a component terminal, a wire end or a joint of several
// wires. A 20 by 20 item centred on the point, a child of the diagram, which owns it and deletes it
// once no item is paired with it any more. Shows its circle while marked. A drag that starts on it
// draws a new wire or resizes one of its wires. Main thread only.
class Connector : public QGraphicsWidget, public ZGraphVisualLayeringManagedElement
{
    Q_OBJECT

public:
    static constexpr double Size = 20;
    static constexpr double ZValue = 99;
    static constexpr int LayerKey = 9;
    static constexpr int Type = UserType + 24;

    Connector(ICircuitDiagram* diagram, QGraphicsItem* parent);
    ~Connector() override;

    QPointF GetCenter() const { return pos() + QPointF(Size / 2, Size / 2); }
    void SetCenter(const QPointF& point);
    void SetNetNumber(int number);
    int GetNetNumber() const { return mNetNumber; }
    void SetMarked(bool marked);
    bool IsMarked() const { return mMarked; }
    QUuid GetUID() const { return mUID; }
    double GetVoltage() const { return mVoltage; }
    void SetVoltage(double voltage) { mVoltage = voltage; }
    const QString& GetObjectText() const { return mObjectText; }
    QPointF GetPositionInDiagram() const { return mPositionInDiagram; }
    // The centre in the diagram at the last press.
    QPointF GetStartPoint() const { return mStartPoint; }
    // The connector that a wire end at the point (diagram coordinates) attaches to; null for none.
    Connector* TargetAt(const QPointF& point);
    // The wire being drawn or resized from here; null outside a drag.
    LinePathItem* GetLine() const;

    ZGraphVisualLayeredItem GetLayeredItem() override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // The first move beyond 20 units on one axis decides the direction and the wire.
    void DecideDirection(const QPointF& eventPoint, const QPointF& snapped);
    void ResetDrag();
    // The connector under the pointer (diagram coordinates) that a new wire may end on, or null.
    Connector* ConnectorUnder(const QPointF& point) const;
    // A new wire aimed at a connector off its row or column: its first leg runs along the drag's
    // axis to the corner below or beside the connector and a second leg, shown as it would be made,
    // from there to it; where those legs would run through an item and the other way round is free,
    // the first leg runs along the other axis. False when the connector lies on the axis or on the
    // start's other axis.
    bool RouteToCorner(Connector* aimed);
    // The two legs from the start along the first leg's axis, round the corner to the end.
    void PlaceLegs(int firstAxis, const QPointF& end);
    // A new wire from this connector along an axis, in place of the one drawn so far.
    void StartAlong(int axis, const QPointF& towards);
    // Takes the second leg away.
    void DropCorner();
    // Makes the two legs at the release, one undo step; false when a leg would overlap an item.
    bool FinishCorner(LinePathItem* first);

    QString mObjectText;
    double mVoltage = 0;
    QPointer<ICircuitDiagram> mDiagram;
    bool mMarked = false;
    QPointF mStartPoint;
    QPointer<LinePathItem> mLine;
    // Set while a drag resizes one of its wires: the circle is not drawn then.
    bool mResizing = false;
    int mNetNumber = -1;
    // 0 undecided, 1 horizontal, 2 vertical: the first leg's axis, and the axis the drag decided.
    int mResizeDirection = 0;
    int mDragDirection = 0;
    QUuid mUID;
    QPointF mPositionInDiagram;
    bool mSavedFlip = false;
    // The resized wire's ends when the resize started, in the diagram's coordinates.
    QVector<QPointF> mLinePoints;
    // The second leg of a new wire routed round a corner, the connector it ends on and the corner.
    QPointer<LinePathItem> mCornerLine;
    QPointer<Connector> mAimed;
    QPointF mCorner;
};
