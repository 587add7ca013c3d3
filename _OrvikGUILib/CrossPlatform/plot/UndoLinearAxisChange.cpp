/*
 * Keeps one axis gesture as two snapshots and switches the axis between them. The constructor
 * fills both from the axis as it stands, so the command must exist before the gesture moves it.
 * CaptureNewState then records the result, and the push comes after that.
 */
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisChange.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

UndoLinearAxisChange::UndoLinearAxisChange(ZLinearAxis* axis, bool isTranslation, bool mayMerge)
    : mAxis(axis)
    , mIsTranslation(isTranslation)
    , mMayMerge(mayMerge)
{
    if (!axis)
        return;
    setText(isTranslation ? axis->GetTranslationText() : axis->GetScalingText());
    mOldState = axis->GetScaleValues().GetSnapshot();
    mNewState = mOldState;
    // The plot area's scales lock is read here once plot areas keep their multi-axis locks.
}

ZLinearAxis* UndoLinearAxisChange::GetAxis() const
{
    return mAxis.data();
}

// Compares only the two ends, and exactly, so a change of divisions alone counts as no change.
// Callers test mAxis first.
bool UndoLinearAxisChange::ShowsOldEnds() const
{
    return mAxis->GetMinimum() == mOldState.mMinimum && mAxis->GetMaximum() == mOldState.mMaximum;
}

bool UndoLinearAxisChange::CaptureNewState()
{
    // With the axis gone this returns true, so false always means unchanged ends.
    if (!mAxis)
        return true;
    if (ShowsOldEnds())
        return false;
    mNewState = mAxis->GetScaleValues().GetSnapshot();
    return true;
}

bool UndoLinearAxisChange::CaptureOldState()
{
    if (!mAxis)
        return true;
    if (ShowsOldEnds())
        return false;
    mOldState = mAxis->GetScaleValues().GetSnapshot();
    return true;
}

void UndoLinearAxisChange::ZoomAxisAtPixel(double factor, int pixel, bool toAll)
{
    if (mAxis)
        mAxis->ZoomAboutValue(factor, mAxis->PixelToValue(pixel), toAll);
}

int UndoLinearAxisChange::id() const
{
    return Id;
}

bool UndoLinearAxisChange::mergeWith(const QUndoCommand* other)
{
    const auto* change = dynamic_cast<const UndoLinearAxisChange*>(other);
    if (!change || !mMayMerge || !mAxis || change->mAxis != mAxis || change->mIsTranslation != mIsTranslation)
        return false;
    // The own old state stays: 0..10 to 0..8, then 0..8 to 0..6, becomes one step that undoes to
    // 0..10.
    mNewState = change->mNewState;
    return true;
}

void UndoLinearAxisChange::redo()
{
    // The gesture already changed the axis before the push.
    if (mUndoneOnce && mAxis) {
        mAxis->SetScaleValueState(mNewState);
        mAxis->setFocus(Qt::OtherFocusReason);
    }
}

void UndoLinearAxisChange::undo()
{
    if (mAxis) {
        mAxis->SetScaleValueState(mOldState);
        mAxis->setFocus(Qt::OtherFocusReason);
    }
    // Never reset, so each later redo applies the new state.
    mUndoneOnce = true;
}
