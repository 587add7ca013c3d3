#pragma once
#include <QString>
#include <QUndoCommand>

// Base of the undo commands that rename a measurement, data set, sensor or unit: redo sets the new
// name, undo the old one that the subclass read from its object at construction. The commands only
// call their object's setter; the object raises its own change events. Main thread only.
class ZDataUndoRenameCommand : public QUndoCommand
{
public:
    ZDataUndoRenameCommand(const QString& text, const QString& newName);

    const QString& GetNewName() const { return mNewName; }
    const QString& GetOldName() const { return mOldName; }

    void undo() override = 0;
    void redo() override = 0;

protected:
    QString mNewName;
    QString mOldName;
};
