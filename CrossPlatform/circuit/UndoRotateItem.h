#pragma once
#include <QPointer>
#include <QUndoCommand>

class CircuitGraphicsItem;
class ICircuitDiagram;

// A quarter turn of a component clockwise; undo turns it back. Does nothing once the component or the
// diagram is gone.
class UndoRotateItem : public QUndoCommand
{
public:
    UndoRotateItem(CircuitGraphicsItem* item, ICircuitDiagram* diagram);

    void redo() override;
    void undo() override;

private:
    void Turn(double degrees);

    QPointer<CircuitGraphicsItem> mItem;
    QPointer<ICircuitDiagram> mDiagram;
};
