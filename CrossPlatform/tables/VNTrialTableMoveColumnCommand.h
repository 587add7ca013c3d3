#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZMoveColumnCommand.h"

#include <QPointer>

class VNTrialHeaderTable;

// A column move in a trial table's header: after moving (or moving back) the header learns its column
// kinds again, and in the run-and-trial layout the merges of the trial cells are made anew. GUI thread.
class VNTrialTableMoveColumnCommand : public ZMoveColumnCommand
{
public:
    VNTrialTableMoveColumnCommand(
        VNTrialHeaderTable* header, int first, int last, int target, const QString& text);

    void redo() override;
    void undo() override;

private:
    void AfterMove();

    QPointer<VNTrialHeaderTable> mHeader;
};
