#pragma once
#include "CrossPlatform/circuit/GraphicsComponent.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayeringManagedElement.h"

#include <QLineF>
#include <QPointF>

// One straight wire of a circuit diagram, horizontal or vertical: its position is its origin and it
// runs the length along its axis, never negative, so the origin is always its lower end. While drawn
// or resized one end stays fixed; when flipped the origin follows the pointer. Brings the insert-
// connector and delete buttons and saves its two ends. The diagram is its parent item and owns it.
// Main thread only.
class LinePathItem : public GraphicsComponent, public ZGraphVisualLayeringManagedElement
{
    Q_OBJECT
    Q_PROPERTY(ZCommand PropInsertNewConnector READ GetCommand NOTIFY NotifyInsertNewConnector)

public:
    enum Orientation { Unset = 0, Horizontal = 1, Vertical = 2 };
    enum Direction { NoDirection = 0, Leftwards = 3, Rightwards = 4, Upwards = 5, Downwards = 6 };
    static constexpr double ZValue = 96;
    static constexpr int LayerKey = 2;
    static constexpr int Type = UserType + 23;
    // Half the width within which the wire is hit.
    static constexpr double HitReach = 10;
    // A release nearer than this (squared distance) to where the press was is a click.
    static constexpr double MoveThresholdSquared = 5;
    static constexpr double ButtonSize = 44;
    // Coordinates a loaded wire may have.
    static constexpr double MaxCoordinate = 1e6;

    LinePathItem(ICircuitDiagram* diagram, QGraphicsItem* parent);
    ~LinePathItem() override;

    void SetOrientation(int orientation);
    int GetOrientation() const { return mOrientation; }
    // Moves the free end to the point along the axis; the first call puts the origin on it.
    void ResizeTo(const QPointF& point);
    // Origin a, length the Manhattan distance to b; the diagram re-attaches the wire.
    void SetEnds(const QPointF& a, const QPointF& b);
    // The same without the diagram.
    void SetEndsQuiet(const QPointF& a, const QPointF& b);
    void UpdatePoints();
    // Origin and far end in the diagram's coordinates.
    QLineF GetSegment() const;
    QPointF GetStartPoint() const;
    QPointF GetEndPoint() const;
    int GetDirection() const;
    void SetFlipped(bool flipped) { mFlipped = flipped; }
    bool IsFlipped() const { return mFlipped; }
    double GetLength() const { return mLength; }
    bool IsPositioned() const { return mPositioned; }
    bool CanInsertConnector() const;
    void SetButtonAnchor(const QPointF& point) { mButtonAnchor = point; }
    QPointF GetButtonAnchor() const { return mButtonAnchor; }

    void SetSelected(bool selected, bool notify) override;
    void Save(QDomElement& element) override;
    // Refuses (with a log line) ends that are not finite, too far out or not on one axis.
    void Load(const QDomElement& element) override;
    int GetComponentType() const override;
    QRectF GetOverlapRect() const override;
    QRectF GetOutlineRect() const override;
    QVector<QPointF> GetDiagramTerminalPoints() const override;
    bool IsHorizontal() const override;
    bool IsCurrentLimiting() const override { return false; }
    void SetOverlapping(bool overlapping) override;
    Connector* GetFirstConnector() override;
    Connector* GetSecondConnector() override;
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;
    ZGraphVisualLayeredItem GetLayeredItem() override;
    Q_INVOKABLE QString GetMetaData(const QString& propertyName) override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

signals:
    void NotifyTransformChanged();
    void NotifyInsertNewConnector();

public slots:
    void SlotInsertNewConnector();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // The origin placed on a point of the diagram while the wire reshapes itself: no re-attach.
    void SetOriginQuiet(const QPointF& point);
    QPointF FarEndLocal() const;
    QPointF ToDiagram(const QPointF& local) const;
    // Splits the wires under the moved wire's ends and joins it where it lies, within the open macro.
    void DropEndsOnLines();

    int mOrientation = Unset;
    bool mFlipped = false;
    QPointF mButtonAnchor;
    double mLength = 0;
    bool mPositioned = false;
    bool mReshaping = false;
};
