#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QUndoCommand>
#include <QUuid>

namespace Korvel {
class IInterface;
class IKorvel;
class IOutput;
class OutputQueryEventArgs;
}

// Gives a cart its fan (kind 7) or motor (kind 12) output; undo takes the output off and the hub
// keeps it, redo puts that same output back. While the command lives it keeps the hub from
// discarding its output; destroyed while its output is off the cart, it has the kept output deleted.
// Once the output reports itself present on the hardware at an undo, the command turns inactive for
// good. Never merges. Main thread.
class AddKobriCartOutputUndoCommand : public QUndoCommand, public ZEventHandlerHost
{
public:
    AddKobriCartOutputUndoCommand(Korvel::IInterface* cart, int kind);
    ~AddKobriCartOutputUndoCommand() override;

    void redo() override;
    void undo() override;

    bool IsActive() const { return mActive; }
    // Null before the first redo and when the cart took no output.
    Korvel::IOutput* GetOutput() const { return mOutput; }

private:
    void Subscribe();
    void Unsubscribe();
    void OnOutputQuery(Korvel::IKorvel& hub, Korvel::OutputQueryEventArgs& args);

    int mKind;
    QUuid mOutputUuid;
    // Kept by the hub while it is off the cart.
    Korvel::IOutput* mOutput = nullptr;
    QUuid mCartEUID;
    bool mActive = true;
    bool mSubscribed = false;
};
