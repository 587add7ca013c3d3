#pragma once
#include <QUndoCommand>
#include <QUuid>

namespace Korvel {
class IInterface;
}

// Deactivates the expansion port of an RQ940 and hides its panel; undo activates and shows it again.
// It finds the interface again by its identity on every step. Never merges. Main thread.
class RemoveExpansionPortUndoCmd : public QUndoCommand
{
public:
    static constexpr int Text = 16517;

    explicit RemoveExpansionPortUndoCmd(Korvel::IInterface* iface);

    void redo() override;
    void undo() override;

    // The port's state and its panel's visibility, both set; nothing for an interface that is gone
    // or is no RQ940.
    static void SetPortActive(const QUuid& iface, bool active);

private:
    QUuid mInterfaceEUID;
};
