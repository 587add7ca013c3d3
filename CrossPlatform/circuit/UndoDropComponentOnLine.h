#pragma once
#include <QPointF>
#include <QPointer>
#include <QUndoCommand>

class GraphicsComponent;
class ICircuitDiagram;
class LinePathItem;

// A component terminal or wire end dropped onto the middle of a wire, which splits the wire there
// so that the dropped item joins both halves. The first redo makes the second wire, later redos show
// it again; undo joins the halves back. Does nothing once the wire or the diagram is gone.
class UndoDropComponentOnLine : public QUndoCommand
{
public:
    UndoDropComponentOnLine(LinePathItem* wire, const QPointF& point, GraphicsComponent* item,
        bool skipSimulation, ICircuitDiagram* diagram);

    void redo() override;
    void undo() override;

    LinePathItem* GetNewWire() const;

private:
    QPointer<LinePathItem> mWire;
    QPointF mPoint;
    QPointer<GraphicsComponent> mItem;
    bool mSkipSimulation;
    QPointer<ICircuitDiagram> mDiagram;
    QPointer<LinePathItem> mNewWire;
    QPointF mFarEnd;
    bool mFirstRedo = true;
};
