/*
 * Sends one of two values given at construction through the tool's
 * ApplyHistogramVerticalValueFormat, the new one on redo and the earlier one on undo; once the
 * QPointer has gone null neither does anything.
 */
#include "CrossPlatform/graphtools/VNDeltaToolUndoHistogramVerticalValueFormat.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

VNDeltaToolUndoHistogramVerticalValueFormat::VNDeltaToolUndoHistogramVerticalValueFormat(
    VNCoordinateToolManager* manager, const ZListType& previous, const ZListType& value)
    : mManager(manager)
    , mPrevious(previous)
    , mValue(value)
{
}

void VNDeltaToolUndoHistogramVerticalValueFormat::redo()
{
    if (mManager)
        mManager->ApplyHistogramVerticalValueFormat(mValue);
}

void VNDeltaToolUndoHistogramVerticalValueFormat::undo()
{
    if (mManager)
        mManager->ApplyHistogramVerticalValueFormat(mPrevious);
}
