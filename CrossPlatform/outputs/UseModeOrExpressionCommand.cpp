/*
 * Switches a parameter between fixed and expression state, remembering any calculation the first
 * redo created so that undo and later redos handle that same one.
 */
#include "CrossPlatform/outputs/UseModeOrExpressionCommand.h"

#include "CrossPlatform/outputs/ICalculationOwner.h"

namespace {
constexpr int UseTextWithName = 13144;
constexpr int UseTextWithoutName = 16065;
} // namespace

UseModeOrExpressionCommand::UseModeOrExpressionCommand(
    ICalculationOwner* owner, VNExpressionValueMonitor* monitor, bool on)
    : UndoExpressionCommand(owner, monitor)
    , mOn(on)
{
    HoldOutputUse();
    setText(TextFor(UseTextWithName, UseTextWithoutName));
}

void UseModeOrExpressionCommand::redo()
{
    const bool first = mFirstRedo;
    mFirstRedo = false;
    ICalculationOwner* owner = Owner();
    if (!owner)
        return;
    if (first) {
        const QUuid before = FollowedId();
        owner->SetExpressionState(mOn, before.isNull(), true);
        const QUuid after = FollowedId();
        // With nothing followed before and X after, X was created here and is kept; with X on both
        // sides mCreatedId stays null and undo deletes nothing.
        if (after != before)
            mCreatedId = after;
    } else if (!mCreatedId.isNull()) {
        // The calculation must exist again before the owner can follow it.
        UndeleteCalculation(mCreatedId);
        owner->UseExpression(mCreatedId, false, true);
    } else {
        owner->SetExpressionState(mOn, false, true);
    }
    owner->AddUserChange();
}

void UseModeOrExpressionCommand::undo()
{
    ICalculationOwner* owner = Owner();
    if (!owner)
        return;
    // The state is left before the calculation goes.
    owner->SetExpressionState(!mOn, mFirstRedo, true);
    owner->RemoveUserChange();
    RemoveCalculation(mCreatedId);
}
