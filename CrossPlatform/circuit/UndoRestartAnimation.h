#pragma once
#include <QPointer>
#include <QUndoCommand>

class ICircuitDiagram;

// The last step of a wire macro: its redo runs the circuit again; its undo does nothing. It carries
// the macro's text, so that no step of the history is nameless.
class UndoRestartAnimation : public QUndoCommand
{
public:
    UndoRestartAnimation(ICircuitDiagram* diagram, const QString& text);

    void redo() override;
    void undo() override { }

private:
    QPointer<ICircuitDiagram> mDiagram;
};
