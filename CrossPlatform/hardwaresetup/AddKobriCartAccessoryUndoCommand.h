#pragma once
#include <QUndoCommand>
#include <QUuid>

namespace Korvel {
class IInterface;
}

// Attaches an accessory of a kind (2 launcher, 3 vector display, 5 trigger dropper) to a cart and
// holds one reference on it; undo releases it and detaches the accessory. Once the cart itself
// reports the kind at an undo, the command turns inactive for good and does nothing more. It finds
// the cart again by its identity. Never merges. Main thread.
class AddKobriCartAccessoryUndoCommand : public QUndoCommand
{
public:
    AddKobriCartAccessoryUndoCommand(Korvel::IInterface* cart, int kind);

    void redo() override;
    void undo() override;

    bool IsActive() const { return mActive; }
    // The step's text id for an accessory kind; 0 for a kind without one.
    static int TextOf(int kind);

private:
    int mKind;
    QUuid mCartEUID;
    bool mActive = true;
};
