#pragma once
#include <QDomDocument>
#include <QPointer>
#include <QUndoCommand>

class ISaveRestoreState;

// The state of an object from before a change, for the compound undo commands of displays: its first
// redo has the object write its state into a private document, later redos do nothing, and every undo
// has the object read that state back. It changes nothing itself and carries no text. When a guard
// object is given, the command does nothing once the guard is gone. Main thread only.
class SaveRestoreStateUndoCommand : public QUndoCommand
{
public:
    static constexpr const char* SnapshotElementName = "KTProExperiment";

    explicit SaveRestoreStateUndoCommand(ISaveRestoreState* object, QObject* guard = nullptr);
    ~SaveRestoreStateUndoCommand() override;

    bool HasSnapshot() const;

    void redo() override;
    void undo() override;

private:
    ISaveRestoreState* Target() const;

    QDomDocument mSnapshot;
    ISaveRestoreState* mObject; // not owned, may be null
    QPointer<QObject> mGuard;
    bool mGuarded;
};
