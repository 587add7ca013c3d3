#pragma once
#include "CrossPlatform/tables/VNChangeCellValueCommand.h"

// A value a graph tool writes into the current cell of a trial table. A tool sends a value at every
// move, so writes into the same cell of the same section merge into one step whose undo restores
// the value from before the first of them; ordinary cell edits never merge. GUI thread.
class VNToolCellValueCommand : public VNChangeCellValueCommand
{
public:
    static constexpr int CommandId = 6181;

    using VNChangeCellValueCommand::VNChangeCellValueCommand;

    int id() const override { return CommandId; }
    bool mergeWith(const QUndoCommand* other) override;
};
