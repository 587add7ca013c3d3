#pragma once

#include <QList>
#include <QPointer>
#include <QUndoCommand>
#include <QVector>

class VNPlotAreaFFT;
class ZDataBundleFFT;

// Doubles (increase 1) or halves (increase 0) the sample size of the FFT bundles that were visible when
// it was made, and undo returns those it changed; a bundle at its limit stays as it is. Bundles the pane no
// longer shows are left alone, and without the pane it only marks itself done. Main thread only.
class VNRedoUndoVNPlotAreaFFTIncreaseDecreaseSampleSize : public QUndoCommand
{
public:
    VNRedoUndoVNPlotAreaFFTIncreaseDecreaseSampleSize(
        VNPlotAreaFFT* plotArea, int increase, const QList<ZDataBundleFFT*>& bundles);

    void redo() override;
    void undo() override;

    bool IsDone() const { return mDone; }
    bool WasSampleSizeKnown() const { return mSampleSizeKnownAtConstruction; }

private:
    // Forward is redo's direction.
    void Step(bool forward);

    QPointer<VNPlotAreaFFT> mPlotArea;
    int mIncrease;
    // Compared with the pane's bundles before use, never used on their own.
    QList<ZDataBundleFFT*> mBundles;
    // Which bundles the last redo changed.
    QVector<bool> mStepped;
    bool mDone = false;
    bool mSampleSizeKnownAtConstruction;
};
