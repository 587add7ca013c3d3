#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"

namespace ZData {
// The face of the FFT bundle: the amplitude spectrum of the newest samples of a time series as x-y
// rows (column 0 the frequency of each bin, column 1 its amplitude), and the settings of the window
// that the spectrum is taken over. N is the transform size, a power of two between 16 and the maximum
// sample size. Main thread only.
class IDataBundleFFT : public IDataBundle2D
{
public:
    ~IDataBundleFFT() override = default;

    // Amplitudes divided by the peak amplitude; recomputes.
    virtual void SetNormalization(bool normalize) = 0;
    // N doubles (halves) within its bounds; recomputes unless the time series is being recorded.
    virtual void IncreaseSampleSize() = 0;
    virtual void DecreaseSampleSize() = 0;
    virtual unsigned GetIdealSampleRequired() = 0;
    virtual bool GetNormalization() = 0;
    // The end (exclusive) of the newest window in rows of the time series.
    virtual unsigned GetLastBuffPos() = 0;
    // The visible frequency range; N follows it so that about 220 bins lie in view.
    virtual void SetXAxisRange(double minimum, double maximum, ZDataValue samplingFrequency, bool force) = 0;
    // Samples counted into the current window.
    virtual unsigned GetBuffPosSize() = 0;
    virtual bool IsWaitingForFullWindow() = 0;
    // The window size the progressive build-up waits for next.
    virtual unsigned GetCurrentSampleRequired() = 0;
    // Update modes 0 to 3 in turn; 3 transforms at every change of the time series.
    virtual void CycleUpdateMode() = 0;
    virtual bool GetSpareFlag() = 0;
    virtual int GetUpdateMode() = 0;
    // Recomputes, then the build-up starts again from the smallest window.
    virtual void RestartAccumulation() = 0;
    // Transforms the newest samples of the time series now.
    virtual void Recompute() = 0;
    // The spectrum row of the frequency in hertz; InvalidIndex past the last row, both values unset.
    virtual int GetDataAtFrequency(double frequency, ZDataValue& x, ZDataValue& y) = 0;
    // A power of two between 16 and 8192; anything else is refused.
    virtual void SetMaximumSampleSize(unsigned maximum) = 0;
    // N := the largest power of two from 16 not above the size; false, N unchanged, past the maximum.
    virtual bool SetIdealSampleRequired(unsigned size) = 0;
    // The inner bundle of the time series; the caller must not delete it.
    virtual IDataBundle2D* GetTimeSeriesBundle() = 0;
};
} // namespace ZData
