#pragma once
#include <QUndoCommand>
#include <QUuid>

namespace Korvel {
class IInterface;
}

// Activates or deactivates the expansion port of an RQ940 and shows or hides its panel to match;
// undo sets the other state. The interface drawing builds it with the negation of the port's state,
// so each click toggles. Never merges. Main thread.
class ToggleExpansionPortVisibleUndoCmd : public QUndoCommand
{
public:
    static constexpr int ShowText = 16536;
    static constexpr int HideText = 16537;

    ToggleExpansionPortVisibleUndoCmd(Korvel::IInterface* iface, bool visible);

    void redo() override;
    void undo() override;

private:
    QUuid mInterfaceEUID;
    bool mVisible;
};
