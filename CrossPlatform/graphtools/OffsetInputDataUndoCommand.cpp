/*
 * Redo adds a fixed amount to the input's current offset, while undo works out the difference that
 * leads back to the offset remembered from the first redo. Both look the bundle up afresh and hold
 * no pointer between steps.
 */
#include "CrossPlatform/graphtools/OffsetInputDataUndoCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QtDebug>

#include <cmath>

OffsetInputDataUndoCommand::OffsetInputDataUndoCommand(
    int inputIndex, ZData::IDataBundle* bundle, double delta)
    : mInputIndex(inputIndex)
    , mBundleId(bundle ? bundle->GetEUID() : QUuid())
    , mDelta(delta)
{
}

ZData::IDataBundle* OffsetInputDataUndoCommand::FindBundle() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // A null id, which a null bundle in the constructor gives, is never looked up.
    ZDataBundle* found = repository && !mBundleId.isNull() ? repository->FindBundle(mBundleId) : nullptr;
    return dynamic_cast<ZData::IDataBundle*>(found);
}

void OffsetInputDataUndoCommand::redo()
{
    ZData::IDataBundle* bundle = FindBundle();
    if (!bundle) {
        qInfo().noquote() << "OffsetInputDataUndoCommand: the bundle is gone; nothing is offset";
        // Replaces the code of an earlier redo, so GetResult does not report an old success.
        mResult = int(ZData::InvalidValue);
        return;
    }
    // Recorded once, before the offset is applied, and only when the bundle was found; later redos
    // keep this value.
    if (mFirstRedo) {
        mPreviousOffset = bundle->GetInputOffset(mInputIndex);
        mFirstRedo = false;
    }
    mResult = bundle->OffsetInput(mInputIndex, mDelta);
    if (mResult != int(ZData::NoError))
        qWarning().noquote() << "OffsetInputDataUndoCommand: input" << mInputIndex
                             << "refused the offset, code" << mResult;
}

void OffsetInputDataUndoCommand::undo()
{
    ZData::IDataBundle* bundle = FindBundle();
    // While mFirstRedo is still true no redo has reached the bundle, so there is no earlier offset
    // to return to.
    if (!bundle || mFirstRedo)
        return;
    const double current = bundle->GetInputOffset(mInputIndex);
    // Setting, not subtracting: an offset changed by someone else meanwhile is overwritten.
    if (std::isfinite(current) && std::isfinite(mPreviousOffset) && current != mPreviousOffset)
        bundle->OffsetInput(mInputIndex, mPreviousOffset - current);
}
