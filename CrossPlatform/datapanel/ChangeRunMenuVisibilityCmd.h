#pragma once
#include <QPointer>
#include <QUndoCommand>

class QAction;

// Keeps a display-option entry's check mark in step with the option's own command: redo checks it as
// given, undo the opposite. Without the entry it does nothing.
class ChangeRunMenuVisibilityCmd : public QUndoCommand
{
public:
    static constexpr int TextId = 10521;

    ChangeRunMenuVisibilityCmd(QAction* action, bool checked);

    void redo() override;
    void undo() override;

private:
    QPointer<QAction> mAction;
    bool mChecked;
};
