/*
 * Applies a smoothing amount, and with mTurnOn the smoothing state after it, in either direction.
 * Qt offers a later command with the same id to mergeWith, which lets a whole slider drag become
 * one undo step.
 */
#include "CrossPlatform/graph/UndoSmoothingAmountMergeable.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

QString SmoothingAmountText(int32_t amount)
{
    return ZResourceManager::GetString(11404).arg(amount);
}

} // namespace

UndoSmoothingAmountMergeable::UndoSmoothingAmountMergeable(
    VNLineGraph* graph, int32_t oldAmount, int32_t newAmount, bool turnOn)
    : QUndoCommand(SmoothingAmountText(newAmount))
    , mGraph(graph)
    , mOldAmount(oldAmount)
    , mNewAmount(newAmount)
    , mTurnOn(turnOn)
{
}

void UndoSmoothingAmountMergeable::undo()
{
    if (!mGraph)
        return;
    mGraph->ApplySmoothingAmount(mOldAmount);
    if (mTurnOn)
        mGraph->ApplySmoothingState(false);
}

void UndoSmoothingAmountMergeable::redo()
{
    if (!mGraph)
        return;
    mGraph->ApplySmoothingAmount(mNewAmount);
    if (mTurnOn)
        mGraph->ApplySmoothingState(true);
}

bool UndoSmoothingAmountMergeable::mergeWith(const QUndoCommand* other)
{
    const auto* move = dynamic_cast<const UndoSmoothingAmountMergeable*>(other);
    if (!move || !mGraph || move->mGraph != mGraph)
        return false;
    // The later move has already been applied, so only the record changes. mOldAmount and mTurnOn
    // stay those of the first move: 10 to 20 joined by 20 to 35 becomes 10 to 35.
    mNewAmount = move->mNewAmount;
    setText(SmoothingAmountText(mNewAmount));
    return true;
}
