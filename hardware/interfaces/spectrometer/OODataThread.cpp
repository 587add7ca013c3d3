/*
 * Reads spectra in a loop on a thread of its own and hands them to the OOInterface that owns it.
 * Run decides when to read, using the owner's atomic flags and its wake mutex and condition;
 * ReadRound does one read under the device mutex. Series points and finished spectra go into the
 * owner's members, from which its PollForData collects them.
 */
#include "hardware/interfaces/spectrometer/OODataThread.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/interfaces/spectrometer/OOInterface.h"

#include <chrono>

OODataThread::OODataThread(OOInterface& owner)
    : mOwner(owner)
{
}

OODataThread::~OODataThread()
{
    // A std::thread destroyed while joinable ends the program. The owner must have requested the
    // stop before, or this waits forever.
    Join();
}

void OODataThread::Start()
{
    if (!mThread.joinable())
        mThread = std::thread([this] { Run(); });
}

void OODataThread::Join()
{
    if (mThread.joinable())
        mThread.join();
}

qint64 OODataThread::ElapsedMs() const
{
    return (ZTimeSource::NowNs() - mOwner.mStartNs.load()) / 1000000;
}

void OODataThread::Run()
{
    OOInterface& o = mOwner;
    const auto slice = std::chrono::milliseconds(SliceMs);
    // mRun also starts at 0 and NewRun raises it, so the first run already counts as new.
    quint64 seenRun = 0;
    qint64 nextDeadline = 0;
    // Held whenever the flags are tested and given up only while waiting or reading. A change made
    // and notified under this mutex therefore cannot fall between test and wait.
    std::unique_lock<std::mutex> wake(o.mWakeMutex);
    while (!o.mStopRequested.load()) {
        if (!o.mSampling.load()) {
            o.mWakeCondition.wait(wake, [&o] { return o.mStopRequested.load() || o.mSampling.load(); });
            continue;
        }
        if (mRun.load() != seenRun) {
            // The run's first spectrum, at time 0.
            seenRun = mRun.load();
            nextDeadline = 0;
        } else if (o.mHoldOff.load()) {
            o.mWakeCondition.wait_for(wake, slice,
                [&o] { return o.mStopRequested.load() || !o.mSampling.load() || !o.mHoldOff.load(); });
            continue;
        } else {
            // Adds to the last deadline, not to the present time, so delays do not pile up. With a
            // period of 1000 ms and a read that ends at 2500, the reads due at 1000 and 2000
            // follow at once and the next waits for 3000.
            nextDeadline += o.mPeriodMs.load();
            while (ElapsedMs() < nextDeadline && !o.mStopRequested.load() && o.mSampling.load()
                && mRun.load() == seenRun)
                o.mWakeCondition.wait_for(wake, slice);
            if (o.mStopRequested.load() || !o.mSampling.load() || mRun.load() != seenRun)
                continue;
        }
        // Lets StopSampling take the wake mutex while a slow read is going on.
        wake.unlock();
        ReadRound();
        wake.lock();
    }
}

void OODataThread::ReadRound()
{
    OOInterface& o = mOwner;
    std::lock_guard<std::mutex> device(o.mDeviceMutex);
    SpectrometerRound& round = o.mRound;
    // 0 means that no change is waiting; the exchange takes a request exactly once.
    if (const int pending = o.mPendingAveraging.exchange(0))
        round.SetAveraging(pending);
    round.SetBoxcarWidth(o.mBoxcarWidth.load());
    if (o.mIntegrationTimeChanged.exchange(false))
        o.mLink.SetIntegrationTime(o.mIntegrationTime.load());
    if (!o.mLink.ReadSpectrum(round.Target())) {
        // PollForData sees this flag, ends the run and raises the error on its own thread.
        o.mReadFailed.store(true);
        return;
    }
    round.Process();

    const int center = o.mCenterPixel.load();
    const int half = o.mHalfWidth.load();
    const std::size_t pixels = round.GetIntensity().size();
    // A centre of 0 means that no band is chosen; otherwise the band must lie wholly within the
    // pixels.
    if (center != 0 && center >= half && std::size_t(center) + half < o.mWavelengths.size()) {
        // Time comes from the grid, not the clock: index 3 at 500 ms is 1.5 s.
        const double time = o.mSampleIndex * (o.mPeriodMs.load() / 1000.0);
        const bool dark = round.GetDark().size() == pixels;
        const bool reference = dark && round.GetReference().size() == pixels;
        const double values[] = {
            o.BandValue(round.GetIntensity(), center, half),
            dark ? o.BandValue(round.GetDarkCorrected(), center, half) : 0.0,
            reference ? o.BandValue(round.GetAbsorbance(), center, half) : 0.0,
            reference ? o.BandValue(round.GetTransmittance(), center, half) : 0.0,
            reference ? o.BandValue(round.GetBlackbodyWeighted(), center, half) : 0.0,
        };
        // Without a dark spectrum only the intensity gets a point; with dark alone, the first two
        // series do.
        const int lists = reference ? OOInterface::SeriesCount : dark ? 2 : 1;
        std::lock_guard<std::mutex> lock(o.mListsMutex);
        for (int i = 0; i < lists; ++i)
            o.mSeriesLists[std::size_t(i)] << time << values[i];
        ++o.mSampleIndex;
    }

    // The data poll takes the spectra whole, never while they are rewritten.
    auto finished = std::make_unique<OOInterface::Spectra>();
    finished->mIntensity = round.GetIntensity();
    finished->mDarkCorrected = round.GetDarkCorrected();
    finished->mAbsorbance = round.GetAbsorbance();
    finished->mTransmittance = round.GetTransmittance();
    finished->mBlackbodyWeighted = round.GetBlackbodyWeighted();
    {
        std::lock_guard<std::mutex> lock(o.mSpectraMutex);
        o.mFinished = std::move(finished);
    }
    // Set after the pointer is in place, so a poll that sees the flag finds the spectra.
    o.mNewSpectrum.store(true);
}
