#pragma once
#include <QPointF>
#include <QPointer>
#include <QUndoCommand>

class GraphicsComponent;
class ICircuitDiagram;

// A component dragged from one position to another. Pushed after the drag has moved it, so the first
// redo moves nothing. Does nothing once the component or the diagram is gone.
class UndoComponentItemMove : public QUndoCommand
{
public:
    UndoComponentItemMove(GraphicsComponent* item, const QPointF& oldPosition, const QPointF& newPosition,
        ICircuitDiagram* diagram);

    void redo() override;
    void undo() override;

private:
    void MoveTo(const QPointF& position, bool move);

    QPointer<GraphicsComponent> mItem;
    QPointF mOldPosition;
    QPointF mNewPosition;
    QPointer<ICircuitDiagram> mDiagram;
    bool mFirstRedo = true;
};
