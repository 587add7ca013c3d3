#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>

class EditableComponentGraphicsItem;

// A component's value and unit set in the value dialog; undo gives back the value and unit it had when
// the command was made. Does nothing once the component is gone.
class UndoEditComponentValue : public QUndoCommand
{
public:
    UndoEditComponentValue(
        EditableComponentGraphicsItem* item, double value, int unit, const QString& valueName);

    void redo() override;
    void undo() override;

private:
    QPointer<EditableComponentGraphicsItem> mItem;
    double mNewValue;
    int mNewUnit;
    double mOldValue = 0;
    int mOldUnit = 0;
};
