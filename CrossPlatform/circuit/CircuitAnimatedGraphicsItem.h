#pragma once
#include <QColor>
#include <QGraphicsObject>

class ICircuitDiagram;

// One mark of a current flow: a grey dot with a minus sign, or a red bar or arrow whose direction
// code the flow sets. Its 20 by 20 box hangs right of and below its point of the path. Main thread
// only.
class CircuitAnimatedGraphicsItem : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr double Extent = 20;

    CircuitAnimatedGraphicsItem(const QColor& color, ICircuitDiagram* diagram, QGraphicsItem* parent);

    int GetDirection() const { return mDirection; }
    void SetDirection(int code) { mDirection = code; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QColor mColor;
    ICircuitDiagram* mDiagram;
    int mDirection = 0;
};
