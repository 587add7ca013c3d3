#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>

class MeltTempWidget;

// A changed parameter of one step of the heating profile, pushed after the change was made: its first
// redo does nothing. Nothing happens once the widget is gone.
class MeltTempProfileParameterChangeCommand : public QUndoCommand
{
public:
    MeltTempProfileParameterChangeCommand(
        MeltTempWidget* widget, const QString& newStep, const QString& oldStep, int row);

    void redo() override;
    void undo() override;

private:
    QPointer<MeltTempWidget> mWidget;
    QString mNew;
    QString mOld;
    int mRow;
    bool mFirstRedo = true;
};
