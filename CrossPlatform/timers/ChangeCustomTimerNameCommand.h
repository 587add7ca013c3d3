#pragma once
#include <QString>
#include <QUndoCommand>
#include <QUuid>

namespace Korvel {
class ICustomTimer;
}

// Renames a custom timer: its measurement and the measurement's data source. The timer is named by its
// measurement's EUID and found again at every step; a timer that is gone makes the step do nothing.
// Main thread.
class ChangeCustomTimerNameCommand : public QUndoCommand
{
public:
    ChangeCustomTimerNameCommand(Korvel::ICustomTimer* timer, const QString& newName);

    void undo() override;
    void redo() override;

private:
    void Apply(const QString& name);

    QUuid mTimer;
    QString mNewName;
    QString mOldName;
};
