/*
 * Steps the sample size of a fixed list of FFT bundles up or down, then has the pane update its
 * capture window and repaint. redo and undo share Step, and redo records per bundle whether the
 * size really changed, which undo reads.
 */
#include "CrossPlatform/graph/VNRedoUndoVNPlotAreaFFTIncreaseDecreaseSampleSize.h"

#include "CrossPlatform/graph/VNPlotAreaFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"

VNRedoUndoVNPlotAreaFFTIncreaseDecreaseSampleSize::VNRedoUndoVNPlotAreaFFTIncreaseDecreaseSampleSize(
    VNPlotAreaFFT* plotArea, int increase, const QList<ZDataBundleFFT*>& bundles)
    : mPlotArea(plotArea)
    , mIncrease(increase)
    , mBundles(bundles)
    , mSampleSizeKnownAtConstruction(plotArea && plotArea->IsSampleSizeKnown())
{
}

void VNRedoUndoVNPlotAreaFFTIncreaseDecreaseSampleSize::redo()
{
    Step(true);
    mDone = true;
}

void VNRedoUndoVNPlotAreaFFTIncreaseDecreaseSampleSize::undo()
{
    Step(false);
}

void VNRedoUndoVNPlotAreaFFTIncreaseDecreaseSampleSize::Step(bool forward)
{
    if (!mPlotArea)
        return;
    // True when the size is to grow. Increase 1 grows on redo (true == true) and shrinks on undo
    // (true == false); increase 0 shrinks on redo and grows on undo.
    const bool doubling = (mIncrease == 1) == forward;
    // Fetched on each step, and the contains test below compares addresses only, so a bundle the
    // pane has dropped is not dereferenced.
    const QList<ZDataBundleFFT*> shown = mPlotArea->GetFFTBundles();
    // Entries added here start as false, so an undo without an earlier redo steps nothing.
    mStepped.resize(mBundles.size());
    for (int index = 0; index < mBundles.size(); ++index) {
        ZDataBundleFFT* bundle = mBundles.at(index);
        // Undo steps back only what redo changed, so a bundle at its limit keeps its size.
        if (!shown.contains(bundle) || (!forward && !mStepped.at(index)))
            continue;
        const unsigned before = bundle->GetIdealSampleRequired();
        if (doubling)
            bundle->IncreaseSampleSize();
        else
            bundle->DecreaseSampleSize();
        // A bundle that reads 1024 before and after the call is recorded as false, and undo then
        // skips it instead of moving it to a size it never had.
        if (forward)
            mStepped[index] = bundle->GetIdealSampleRequired() != before;
        mPlotArea->TakeOverSampleSize();
    }
    // An empty list leaves the capture window alone; a list with entries refreshes it even if no
    // size changed.
    if (mBundles.isEmpty())
        return;
    mPlotArea->UpdateCaptureWindow();
    mPlotArea->update();
}
