/*
 * Finds blood pressures from the small pulse oscillations that ride on the falling cuff pressure.
 * AddSample drives it all: it averages the pressure, subtracts the average from the sample at the
 * window's centre, smooths the difference, and passes the newest oscillation to FollowLobes, which
 * collects peaks once the cuff deflates. DeriveResults then compares the peak amplitudes and looks
 * up the pressure at the chosen ones. The vectors grow with the record and are matched by index,
 * so samples must come in order and without gaps.
 */
#include "hardware/macros/BloodPressureDetector.h"

#include "hardware/macros/OrvikMacroOperation.h"

#include <QDebug>

#include <numeric>

namespace {
constexpr double SampleSpacing = 0.01;
// Pressures 0.5 s apart tell whether the cuff falls; 2 s of falling means it deflates.
constexpr std::size_t FallLag = 50;
constexpr double DeflatingCount = 200.0;
constexpr double SmallestPeak = 0.1;
constexpr double LargestPeak = 1.0;
constexpr double ShortestBeat = 0.2;
constexpr double ResultPressure = 70.0;
constexpr std::size_t ResultEvery = 100;
constexpr double SystolicShare = 0.65;
constexpr double DiastolicShare = 0.6;

double Average(const std::vector<double>& values)
{
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}
} // namespace

BloodPressureDetector::BloodPressureDetector()
{
    Initialise(1, 1);
}

// Both windows must be at least 1, because sample indexes are taken modulo the ring sizes.
void BloodPressureDetector::Initialise(int32_t pressureWindow, int32_t oscillationWindow)
{
    mPressureWindow = pressureWindow;
    mOscillationWindow = oscillationWindow;
    mPressureRing.assign(static_cast<std::size_t>(pressureWindow), 0.0);
    mOscillationRing.assign(static_cast<std::size_t>(oscillationWindow), 0.0);
    mSamples.clear();
    mPressures.clear();
    mHighPassed.clear();
    mOscillations.clear();
    mPeaks.clear();
    mCurrentTime = 0.0;
    // Half of both windows, the lag of the two averages: windows of 50 and 10 give 0.30 s. Peak
    // times include it, and PressureAt takes it off again.
    mDelay = (pressureWindow + oscillationWindow) * SampleSpacing / 2.0;
    mCandidateAmplitude = 0.0;
    mInLobe = false;
    mDeflating = false;
    mLargestPeak = 0;
    mFallingCount = 0.0;
    mMeanPressure.mValue = 0.0;
    mSystolic.mValue = 0.0;
    mDiastolic.mValue = 0.0;
    mPulseRate = 0.0;
}

void BloodPressureDetector::AddSample(double pressure)
{
    const std::size_t n = mSamples.size();
    mSamples.push_back(pressure);
    mCurrentTime = n * SampleSpacing;
    const std::size_t pressureWindow = mPressureRing.size();
    const std::size_t oscillationWindow = mOscillationRing.size();
    mPressureRing[n % pressureWindow] = pressure;
    if (n + 1 < pressureWindow)
        return;
    const double average = Average(mPressureRing);
    mPressures.push_back(average);
    const std::size_t m = mHighPassed.size();
    // The window of average m covers samples m to m + pressureWindow - 1, and sample i lies in
    // slot i % pressureWindow. With a window of 5 and m = 3 the centre is sample 5, in slot 0.
    const double highPassed = mPressureRing[(m + pressureWindow / 2) % pressureWindow] - average;
    mHighPassed.push_back(highPassed);
    mOscillationRing[m % oscillationWindow] = highPassed;
    if (m + 1 < oscillationWindow)
        return;
    mOscillations.push_back(Average(mOscillationRing));
    if (m >= FallLag) {
        // One comparison without a fall restarts the count, so the 200 falls must be consecutive.
        // Once set, mDeflating holds until Initialise.
        if (mPressures[m] - mPressures[m - FallLag] >= 0.0) {
            mFallingCount = 0.0;
        } else if (++mFallingCount >= DeflatingCount) {
            mDeflating = true;
        }
    }
    if (!mDeflating || mOscillations.size() < 3)
        return;
    const std::size_t newest = mOscillations.size() - 1;
    FollowLobes(newest);
    // Results are tried once per 100 oscillations, at or below 70, until both systolic and
    // diastolic are found.
    if ((mSystolic.mValue != 0.0 && mDiastolic.mValue != 0.0) || mPressures.back() > ResultPressure
        || newest % ResultEvery != 0)
        return;
    DeriveResults();
}

// A lobe runs from an upward zero crossing to the next downward one, and its highest value is the
// candidate peak. A lobe already under way when following starts is passed over, as its rise was
// not seen.
void BloodPressureDetector::FollowLobes(std::size_t k)
{
    const double o = mOscillations[k];
    const double p = mOscillations[k - 1];
    const double time = k * SampleSpacing;
    if (!mInLobe) {
        if (o > 0.0 && p <= 0.0) {
            mInLobe = true;
            mCandidateAmplitude = o;
            mCandidateTime = time + mDelay;
        }
        return;
    }
    if (o < 0.0 && p >= 0.0) {
        mInLobe = false;
        const double lastPeak = mPeaks.empty() ? 0.0 : mPeaks.back().mTime;
        if (mCandidateAmplitude > SmallestPeak && mCandidateAmplitude < LargestPeak
            && time > lastPeak + ShortestBeat) {
            mPeaks.push_back({ mCandidateTime, mCandidateAmplitude });
            if (mPeaks.size() >= 2) {
                // Two peaks 0.8 s apart give 75 beats a minute.
                mPulseRate = 60.0 / (mPeaks.back().mTime - mPeaks[mPeaks.size() - 2].mTime);
                qDebug("PulseRate %.1f @ %.2f", mPulseRate, time);
            }
        }
    } else if (o > mCandidateAmplitude) {
        mCandidateAmplitude = o;
        mCandidateTime = time + mDelay;
    }
}

bool BloodPressureDetector::PressureAt(double peakTime, Result& result) const
{
    // Undoes the delay to get back to the oscillation's index. Outside the record the result is
    // left untouched, so a value of 0 keeps meaning none.
    const int32_t index = OrvikMacroOperation::IntegerPart((peakTime - mDelay) / SampleSpacing);
    if (index < 0 || static_cast<std::size_t>(index) >= mPressures.size())
        return false;
    result.mValue = mPressures[static_cast<std::size_t>(index)];
    result.mTime = peakTime;
    return true;
}

void BloodPressureDetector::DeriveResults()
{
    mMeanPressure.mValue = 0.0;
    mSystolic.mValue = 0.0;
    mDiastolic.mValue = 0.0;
    mPulseRate = 0.0;
    double largest = 0.0;
    mLargestPeak = 0;
    for (std::size_t i = 0; i < mPeaks.size(); ++i) {
        // Of equal amplitudes the earliest peak wins.
        if (mPeaks[i].mAmplitude > largest) {
            largest = mPeaks[i].mAmplitude;
            mLargestPeak = static_cast<int32_t>(i);
        }
    }
    const std::size_t top = static_cast<std::size_t>(mLargestPeak);
    // A largest peak at either end of the record has no pressures on both sides of it yet.
    if (top == 0 || top + 1 >= mPeaks.size())
        return;
    PressureAt(mPeaks[top].mTime, mMeanPressure);
    // Walks back in time, towards higher cuff pressures; i-- > 0 lets the unsigned index reach 0
    // without wrapping. With a largest amplitude of 0.8, the first peak below 0.52 marks the
    // systolic pressure.
    for (std::size_t i = top; i-- > 0;) {
        if (mPeaks[i].mAmplitude < SystolicShare * largest) {
            PressureAt(mPeaks[i].mTime, mSystolic);
            break;
        }
    }
    for (std::size_t i = top + 1; i < mPeaks.size(); ++i) {
        // On the later, lower-pressure side the limit for the same 0.8 is 0.48.
        if (mPeaks[i].mAmplitude < DiastolicShare * largest) {
            PressureAt(mPeaks[i].mTime, mDiastolic);
            break;
        }
    }
    // The two count only as a pair. Zeroing both lets AddSample try again when more peaks are in;
    // the mean pressure stays.
    if (mSystolic.mValue == 0.0 || mDiastolic.mValue == 0.0) {
        mSystolic.mValue = 0.0;
        mDiastolic.mValue = 0.0;
    }
}
