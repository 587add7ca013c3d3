#pragma once
#include <QPointer>
#include <QUndoCommand>

class WorkbookPageEmptyStartup;

// Turns a start screen to its page layouts; undo turns it back to its entry buttons. Nothing once the
// start screen is gone.
class ShowTemplatesUndoCommand : public QUndoCommand
{
public:
    explicit ShowTemplatesUndoCommand(WorkbookPageEmptyStartup* startScreen);

    void undo() override;
    void redo() override;

private:
    QPointer<WorkbookPageEmptyStartup> mStartScreen;
};
