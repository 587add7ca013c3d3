#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>
#include <QWidget>

namespace Korvel {
class IInterface;
class IOutput;
}

// Switches an interface output into the set-up: announced as added, then on at DC 0 V; undo switches
// it off and announces it removed. It finds the output and its interface again by their identities
// on every step, and does nothing while either is gone. Never merges. Main thread.
class AddOutputUndoCommand : public QUndoCommand
{
public:
    static constexpr int Text = 16516;

    AddOutputUndoCommand(Korvel::IInterface* iface, Korvel::IOutput* output, QWidget* view);

    void redo() override;
    void undo() override;

private:
    QPointer<QWidget> mView;
    QUuid mOutputEUID;
    QUuid mInterfaceEUID;
};
