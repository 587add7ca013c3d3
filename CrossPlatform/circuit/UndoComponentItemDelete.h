#pragma once
#include <QPointF>
#include <QPointer>
#include <QUndoCommand>
#include <QVector>

class GraphicsComponent;
class ICircuitDiagram;

// A component deleted by its button or menu: redo takes it out and hides it, undo shows it again with
// connectors at the terminal points it had. The hidden item stays alive for undo. Does nothing once the
// item or the diagram is gone.
class UndoComponentItemDelete : public QUndoCommand
{
public:
    UndoComponentItemDelete(GraphicsComponent* item, ICircuitDiagram* diagram);

    void redo() override;
    void undo() override;

private:
    QPointer<GraphicsComponent> mItem;
    QPointer<ICircuitDiagram> mDiagram;
    QVector<QPointF> mTerminals;
};
