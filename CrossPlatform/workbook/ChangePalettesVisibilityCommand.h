#pragma once
#include <QPointer>
#include <QUndoCommand>

class Workbook;
class WorkbookPage;

// Opens or closes all three palettes of a page at once; undo gives each its state back.
class ChangePalettesVisibilityCommand : public QUndoCommand
{
public:
    ChangePalettesVisibilityCommand(Workbook* workbook, WorkbookPage* page, bool show);

    void redo() override;
    void undo() override;

private:
    QPointer<WorkbookPage> mPage;
    bool mShow;
    bool mWasChecked = false;
    bool mToolVisible = false;
    bool mDisplayVisible = false;
    bool mControlVisible = false;
};
