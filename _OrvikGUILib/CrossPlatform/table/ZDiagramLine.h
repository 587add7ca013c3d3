#pragma once
#include <QGraphicsLineItem>

class ZDiagramItem;

// A line of a structure diagram from a node to one of its children, drawn between their centres.
// Owned by the scene; the nodes are not owned. GUI thread.
class ZDiagramLine : public QGraphicsLineItem
{
public:
    ZDiagramLine(int lineType, ZDiagramItem* start, ZDiagramItem* end);

    int GetLineType() const { return mType; }
    ZDiagramItem* GetStartItem() const { return mStart; }
    ZDiagramItem* GetEndItem() const { return mEnd; }
    // From the centre of the start node to the centre of the end node.
    void UpdatePosition();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    int mType;
    ZDiagramItem* mStart;
    ZDiagramItem* mEnd;
};
