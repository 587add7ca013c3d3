#pragma once
#include <QPointer>
#include <QUndoCommand>

class ICircuitDiagram;
class LinePathItem;

// A wire deleted by its button or menu: redo takes it out and hides it, undo shows it and joins its
// ends again. The hidden wire stays alive for undo. Does nothing once the wire or the diagram is gone.
class UndoLineItemDelete : public QUndoCommand
{
public:
    UndoLineItemDelete(ICircuitDiagram* diagram, LinePathItem* wire);

    void redo() override;
    void undo() override;

private:
    QPointer<ICircuitDiagram> mDiagram;
    QPointer<LinePathItem> mWire;
};
