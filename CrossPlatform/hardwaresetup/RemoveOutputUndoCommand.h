#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>
#include <QWidget>

namespace Korvel {
class IOutput;
}

// Switches an interface output off at DC 0 V, without announcing it; undo switches it on again. It
// finds the output again by its identity on every step. Never merges. Main thread.
class RemoveOutputUndoCommand : public QUndoCommand
{
public:
    static constexpr int Text = 16517;

    RemoveOutputUndoCommand(Korvel::IOutput* output, QWidget* view);

    void redo() override;
    void undo() override;

private:
    QPointer<QWidget> mView;
    QUuid mOutputEUID;
};
