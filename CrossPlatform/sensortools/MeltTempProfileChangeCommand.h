#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>

class MeltTempWidget;

// A change of the heating profile's steps (insert, delete, move, a built-in profile), pushed after the
// change was made: its first redo does nothing. Nothing happens once the widget is gone.
class MeltTempProfileChangeCommand : public QUndoCommand
{
public:
    MeltTempProfileChangeCommand(MeltTempWidget* widget, const QString& newProfile, const QString& oldProfile,
        int redoRow, int undoRow);

    void redo() override;
    void undo() override;

    int GetRedoRow() const { return mRedoRow; }
    int GetUndoRow() const { return mUndoRow; }

private:
    QPointer<MeltTempWidget> mWidget;
    QString mNew;
    QString mOld;
    int mRedoRow;
    int mUndoRow;
    bool mFirstRedo = true;
};
