/*
 * Keeps the spectrometer's settings, takes its dark and reference spectra and searches for an
 * integration time. Some setters only store a value in a member, while others pass it on to the
 * link or, under mDeviceMutex, to the round. Taking a spectrum and searching read the device
 * themselves and block the caller until they are done. BandValue reduces a spectrum to one number
 * around a pixel.
 */
#include "hardware/interfaces/spectrometer/OOInterface.h"

#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/timing/ZTimeSource.h"
#include "hardware/interfaces/spectrometer/SpectrometerWavelengths.h"
#include "hardware/macros/SavitzkyGolaySmoother.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

// Each round halves the interval, so ten rounds narrow the 990000 microseconds between the two
// limits to about 967.
constexpr int SearchRounds = 10;
constexpr int ShortestSearchUs = 10000;
constexpr int LongestSearchUs = 1000000;
// A peak this much below the one at the longest time is clearly below saturation.
constexpr double PeakMargin = 3.0;
// The detector's edges are left out of the peak.
constexpr int PeakEdgePixels = 20;
constexpr int SpectrumTakerReads = 3;

bool IsSwitchIndex(int index)
{
    return index >= 0 && index < SpectrometerLink::SwitchCount;
}

} // namespace

bool OOInterface::SetWavelengthOffset(double nanometres)
{
    mWavelengthOffset = nanometres;
    return true;
}

// Only leaves the time for later sending. The value is stored before the flag, so whoever sees the
// flag set also finds the new time.
bool OOInterface::SetIntegrationTime(int microseconds)
{
    mIntegrationTime.store(microseconds);
    mIntegrationTimeChanged.store(true);
    return true;
}

// During sampling the count is only left in mPendingAveraging, since applying it empties the ring
// of collected spectra. When idle it goes to the round at once, unless the round already averages
// that many.
bool OOInterface::SetAveraging(int count)
{
    const int value = std::clamp(count, 1, SpectrometerRound::MostAveraged);
    mPendingAveraging.store(value);
    if (!mSampling.load()) {
        std::lock_guard<std::mutex> lock(mDeviceMutex);
        if (value != mRound.GetAveraging()) {
            mRound.SetAveraging(value);
            mPendingAveraging.store(0);
        }
    }
    return true;
}

int OOInterface::GetAveraging()
{
    std::lock_guard<std::mutex> lock(mDeviceMutex);
    return mRound.GetAveraging();
}

bool OOInterface::SetBoxcarWidth(int halfWidth)
{
    mBoxcarWidth.store(halfWidth);
    return true;
}

// The wavelength is kept even when no pixel is found for it; the followed pixel then stays where
// it was and the result is false.
bool OOInterface::SetSelectedWavelength(double nanometres)
{
    mSelectedWavelength = nanometres;
    int center = mCenterPixel.load();
    if (!SpectrometerWavelengths::NearestPixel(mWavelengths, mFirstPixel, mLastPixel, nanometres, center))
        return false;
    mCenterPixel.store(center);
    return true;
}

// Zero or a negative count turns smoothing off, as BandValue tests for a positive one.
// mSmoothingAccepted stays true after the first accepted count, even if a later one is refused.
bool OOInterface::SetSmoothingPoints(int points)
{
    mSmoothingPoints.store(points);
    if (points <= 0)
        return true;
    std::lock_guard<std::mutex> lock(mSmoothingMutex);
    const bool accepted = mSmoothing->SetPoints(points);
    mSmoothingAccepted = mSmoothingAccepted || accepted;
    return accepted;
}

// The width in pixels is worked out around the pixel followed at this moment, so the wavelength
// has to be selected first.
bool OOInterface::SetBandwidth(double nanometres)
{
    mBandwidth = nanometres;
    mHalfWidth.store(SpectrometerWavelengths::HalfWidth(mWavelengths, mCenterPixel.load(), nanometres));
    return true;
}

bool OOInterface::SetSwitch(int index, bool on)
{
    if (!IsSwitchIndex(index))
        return false;
    bool& stored = mSwitches[static_cast<std::size_t>(index)];
    if (stored != on) {
        mLink.SetSwitch(index, on);
        stored = on;
    }
    return true;
}

bool OOInterface::GetSwitch(int index)
{
    return IsSwitchIndex(index) && mSwitches[static_cast<std::size_t>(index)];
}

bool OOInterface::SetDeviceParameter(int index, int value)
{
    if (!IsSwitchIndex(index))
        return false;
    mDeviceParameters[static_cast<std::size_t>(index)] = value;
    return mLink.SetParameter(index, value);
}

bool OOInterface::SetLampTemperature(double kelvin)
{
    // The upper limit also keeps the conversion to int in range. The fraction is dropped there:
    // 3100.7 is kept as 3100.
    if (!std::isfinite(kelvin) || kelvin <= 0.0 || kelvin > 1e6) {
        qWarning("OOInterface : a lamp temperature of %g K is refused", kelvin);
        return false;
    }
    mLampTemperature = int(kelvin);
    // Computed before the lock is taken, so device reads don't wait for it. The curve has one
    // value per wavelength, and the round uses it only if that matches the spectrum's length.
    std::vector<double> curve = SpectrometerRound::LampCurve(mWavelengths, mLampTemperature);
    std::lock_guard<std::mutex> lock(mDeviceMutex);
    mRound.SetLampCurve(curve);
    return true;
}

bool OOInterface::SetModeValue(int value)
{
    mModeValue = value;
    return true;
}

bool OOInterface::SetDeviceSettingA(int value)
{
    mDeviceSettingA = value;
    return mLink.SetValueA(value);
}

bool OOInterface::SetDeviceSettingB(int value)
{
    mDeviceSettingB = value;
    return mLink.SetValueB(value);
}

// The wait comes before the lock, so others can use the device meanwhile. A failed read leaves the
// earlier dark or reference spectrum in place.
bool OOInterface::TakeSpectrum(bool reference)
{
    // Let the spectra integrated before the call pass.
    ZTimeSource::SleepMs(SpectrumTakerDelayMs);
    std::lock_guard<std::mutex> lock(mDeviceMutex);
    std::vector<double> spectrum;
    bool read = false;
    // Each read overwrites the one before; only the last spectrum and its result count.
    for (int i = 0; i < SpectrumTakerReads; ++i)
        read = mLink.ReadSpectrum(spectrum);
    if (!read)
        return false;
    if (reference)
        mRound.SetReference(spectrum);
    else
        mRound.SetDark(spectrum);
    return true;
}

bool OOInterface::TakeReference()
{
    return TakeSpectrum(true);
}

bool OOInterface::TakeDark()
{
    return TakeSpectrum(false);
}

bool OOInterface::HasReference()
{
    std::lock_guard<std::mutex> lock(mDeviceMutex);
    return !mRound.GetReference().empty();
}

bool OOInterface::HasDark()
{
    std::lock_guard<std::mutex> lock(mDeviceMutex);
    return !mRound.GetDark().empty();
}

void OOInterface::ClearDarkAndReference()
{
    std::lock_guard<std::mutex> lock(mDeviceMutex);
    mRound.SetDark({});
    mRound.SetReference({});
}

double OOInterface::PeakAt(int microseconds)
{
    // Held over both calls, so no other read comes between setting the time and reading the
    // spectrum taken with it. The mutex isn't recursive: nothing called from here may lock it
    // again.
    std::lock_guard<std::mutex> lock(mDeviceMutex);
    SetIntegrationTimeNow(microseconds);
    std::vector<double> spectrum;
    if (!mLink.ReadSpectrum(spectrum))
        return 0.0;
    double peak = 0.0;
    // The size is converted to int before the subtraction, so a spectrum of 40 pixels or fewer
    // skips the loop and gives 0, which callers treat as a failed read.
    for (int i = PeakEdgePixels; i < int(spectrum.size()) - PeakEdgePixels; ++i)
        peak = std::max(peak, spectrum[static_cast<std::size_t>(i)]);
    return peak;
}

// Binary search for the shortest time whose peak comes within PeakMargin of the peak at the
// longest time. Sampling is suspended meanwhile and put back to its earlier state on every way
// out, cancelling included.
bool OOInterface::AutoSetIntegrationTime()
{
    const bool sampling = mSampling.exchange(false);
    // The flag changes under mWakeMutex, so a thread between testing it and starting to wait can't
    // miss the notification.
    auto restart = [this, sampling] {
        std::lock_guard<std::mutex> lock(mWakeMutex);
        mSampling.store(sampling);
        mWakeCondition.notify_all();
    };
    const double longest = PeakAt(LongestSearchUs);
    bool found = longest != 0.0;
    if (found) {
        ProgressSteps steps(SearchRounds);
        BeginProgressSteps(steps);
        try {
            int low = ShortestSearchUs;
            int high = LongestSearchUs;
            for (int round = 0; round < SearchRounds && found; ++round) {
                const int mid = (low + high) / 2;
                const double peak = PeakAt(mid);
                found = peak != 0.0;
                if (!found)
                    break;
                AdvanceProgressStep(steps);
                // With 60000 at the longest time, a peak of 45000 at the first middle, 505000,
                // moves the lower limit up to it; a peak of 59998 moves the upper limit down.
                if (longest > peak + PeakMargin)
                    low = mid;
                else
                    high = mid;
            }
        } catch (const ProgressCancelException&) {
            // Cancelling is flagged like a failed read, and sampling resumes before the exception
            // goes on to the caller.
            mReadFailed.store(true);
            restart();
            EndProgressSteps(steps);
            throw;
        }
        EndProgressSteps(steps);
    }
    if (!found) {
        qWarning("OOInterface : no spectrum was read while searching the integration time");
        mReadFailed.store(true);
    }
    restart();
    return found;
}

// The mean of 2 * halfWidth + 1 pixels: center 100 and half-width 2 take pixels 98 to 102. A band
// reaching past either end gives 0. With smoothing on, each pixel is smoothed first, or taken raw
// where the smoother has no window for it.
double OOInterface::BandValue(const std::vector<double>& values, int center, int halfWidth)
{
    if (mSmoothingPoints.load() > 0) {
        std::lock_guard<std::mutex> lock(mSmoothingMutex);
        if (mSmoothingAccepted) {
            if (center - halfWidth < 0 || std::size_t(center + halfWidth) >= values.size())
                return 0.0;
            const int length = int(values.size());
            double sum = 0.0;
            for (int i = center - halfWidth; i <= center + halfWidth; ++i) {
                int left = 0;
                int right = 0;
                sum += mSmoothing->WindowAt(i, length, left, right)
                    ? mSmoothing->Smooth(i, left, right, values)
                    : values[static_cast<std::size_t>(i)];
            }
            return sum / (2 * halfWidth + 1);
        }
    }
    return SpectrometerRound::BandValue(values, center, halfWidth);
}
