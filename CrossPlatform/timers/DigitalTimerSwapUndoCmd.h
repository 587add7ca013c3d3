#pragma once
#include <QPointer>
#include <QUndoCommand>

class DigitalTimerTool;

// Switches the digital timer tool from one timer of its list to another (-1: none) and back. A tool
// that is gone makes the steps do nothing. Main thread.
class DigitalTimerSwapUndoCmd : public QUndoCommand
{
public:
    DigitalTimerSwapUndoCmd(DigitalTimerTool* tool, int from, int to);

    void undo() override;
    void redo() override;

private:
    QPointer<DigitalTimerTool> mTool;
    int mFrom;
    int mTo;
};
