/*
 * Redo and undo each let the base class move the columns first and then run one shared follow-up,
 * because the header has to read its column kinds from the new order.
 */
#include "CrossPlatform/tables/VNTrialTableMoveColumnCommand.h"

#include "CrossPlatform/tables/VNTrialHeaderTable.h"

VNTrialTableMoveColumnCommand::VNTrialTableMoveColumnCommand(
    VNTrialHeaderTable* header, int first, int last, int target, const QString& text)
    : ZMoveColumnCommand(header, first, last, target, text)
    , mHeader(header)
{
}

void VNTrialTableMoveColumnCommand::redo()
{
    ZMoveColumnCommand::redo();
    AfterMove();
}

void VNTrialTableMoveColumnCommand::undo()
{
    ZMoveColumnCommand::undo();
    AfterMove();
}

void VNTrialTableMoveColumnCommand::AfterMove()
{
    // The QPointer turns null when the header is destroyed, which a command kept on an undo stack
    // can outlive.
    if (!mHeader)
        return;
    mHeader->RefreshColumnKinds();
    if (mHeader->GetAlignment() == TrialTableAlignment::RunsAndTrials)
        emit mHeader->SignalTrialTableRefreshMergeRules();
}
