#pragma once
#include <QPointer>
#include <QUndoCommand>

class ICircuitDiagram;

// The last step of a wire macro: its redo runs the circuit again; its undo does nothing.
class UndoRestartAnimation : public QUndoCommand
{
public:
    explicit UndoRestartAnimation(ICircuitDiagram* diagram);

    void redo() override;
    void undo() override { }

private:
    QPointer<ICircuitDiagram> mDiagram;
};
