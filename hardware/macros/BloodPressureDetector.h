#pragma once
#include <cstdint>
#include <vector>

// The oscillometric detector behind "bloodpressure": from the cuff pressure, sampled at 100 samples a
// second while the cuff deflates, it extracts the pressure oscillations, accepts the pulse peaks and,
// once the cuff is down to 70, derives the mean arterial, systolic and diastolic pressures and the
// pulse rate. Times are on its own clock: sample index × 0.01 s. Owned by its operation; main thread.
class BloodPressureDetector
{
public:
    struct Peak
    {
        double mTime = 0.0;
        double mAmplitude = 0.0;
    };
    struct Result
    {
        double mValue = 0.0; // 0: none
        double mTime = 0.0;
    };

    BloodPressureDetector();

    // Starts over with the windows (samples averaged into the pressure and into the oscillation).
    void Initialise(int32_t pressureWindow, int32_t oscillationWindow);
    void AddSample(double pressure);

    const std::vector<double>& GetOscillations() const { return mOscillations; }
    const std::vector<Peak>& GetPeaks() const { return mPeaks; }
    double GetDelay() const { return mDelay; }
    double GetCurrentTime() const { return mCurrentTime; }
    bool IsDeflating() const { return mDeflating; }
    const Result& GetMeanPressure() const { return mMeanPressure; }
    const Result& GetSystolic() const { return mSystolic; }
    const Result& GetDiastolic() const { return mDiastolic; }
    double GetPulseRate() const { return mPulseRate; }
    // Each rate is published once.
    void ClearPulseRate() { mPulseRate = 0.0; }

private:
    void FollowLobes(std::size_t newest);
    void DeriveResults();
    // The averaged pressure at the detector time of a peak, when the time falls inside the record.
    bool PressureAt(double peakTime, Result& result) const;

    int32_t mOscillationWindow = 1;
    int32_t mPressureWindow = 1;
    std::vector<double> mPressureRing;
    std::vector<double> mOscillationRing;
    std::vector<double> mSamples;
    std::vector<double> mPressures;
    std::vector<double> mHighPassed;
    std::vector<double> mOscillations;
    std::vector<Peak> mPeaks;
    double mCurrentTime = 0.0;
    double mDelay = 0.0;
    double mCandidateAmplitude = 0.0;
    double mCandidateTime = 0.0;
    bool mInLobe = false;
    bool mDeflating = false;
    int32_t mLargestPeak = 0;
    double mFallingCount = 0.0;
    Result mMeanPressure;
    Result mSystolic;
    Result mDiastolic;
    double mPulseRate = 0.0;
};
