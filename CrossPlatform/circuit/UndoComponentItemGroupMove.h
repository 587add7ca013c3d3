#pragma once
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QUndoCommand>

class GraphicsComponent;
class ICircuitDiagram;

// Several items moved together by one offset. Pushed after a drag with the first-redo flag set, whose
// first redo leaves the items where the drag put them; undo moves them back and selects them.
class UndoComponentItemGroupMove : public QUndoCommand
{
public:
    UndoComponentItemGroupMove(const QList<GraphicsComponent*>& items, const QPointF& oldPosition,
        const QPointF& newPosition, ICircuitDiagram* diagram, bool firstRedo);

    void redo() override;
    void undo() override;

private:
    void MoveBy(const QPointF& offset, bool move);

    QList<QPointer<GraphicsComponent>> mItems;
    QPointF mOldPosition;
    QPointF mNewPosition;
    QPointer<ICircuitDiagram> mDiagram;
    bool mFirstRedo;
};
