#include "hardware/interfaces/spectrometer/OODataThread.h"
#include "tests/hardware/interfaces/spectrometer/SpectrometerFixture.h"

namespace {

class SpectrometerThread : public SpectrometerFixture
{
protected:
    // The run times at which the spectrum reads began, in milliseconds from the run's start.
    QVector<qint64> ReadStarts(qint64 startMs) const
    {
        QVector<qint64> starts;
        for (const SimulatedUsbDevice::Request& request : mSimulated->Requests()) {
            if (request.mRequest == SpectrometerLink::SpectrumRequest && request.mValue == 0)
                starts << request.mTimeMs - startMs;
        }
        return starts;
    }
};

// At 0.5 s a run reads at once, then keeps the grid of its start: a read that took 0.8 s is followed
// at once by the next, and the one after is back on the grid.
TEST_F(SpectrometerThread, ALateReadKeepsTheGridOfTheRunsStart)
{
    OOInterface* iface = Arrive();
    ASSERT_TRUE(iface);
    OrvikSensor* sensor = SensorOf(*iface);
    ASSERT_TRUE(sensor);
    sensor->SetUserTurnedOn(true);
    sensor->SetSamplePeriod(0.5);
    ASSERT_EQ(sensor->GetSamplePeriod(true), 0.5);
    FollowAll(*sensor);
    mSimulated->SetSpectrum(Flat(700));
    ASSERT_TRUE(iface->PrepareSampling());
    mSimulated->ClearRequests();
    ASSERT_TRUE(iface->StartSampling(0));
    const qint64 startMs = mClock->NowMs();
    ASSERT_TRUE(PollUntilPoints(*iface, 1));
    mClock->AdvanceMs(500);
    ASSERT_TRUE(PollUntilPoints(*iface, 2));
    mClock->AdvanceMs(499);
    iface->PollForData();
    EXPECT_EQ(mSimulated->SpectraRead(), 2);

    mSimulated->HoldSpectra(true);
    mClock->AdvanceMs(1);
    ASSERT_TRUE(mSimulated->WaitUntilHeld());
    mClock->AdvanceMs(800);
    mSimulated->HoldSpectra(false);
    ASSERT_TRUE(PollUntilPoints(*iface, 4));
    mClock->AdvanceMs(199);
    iface->PollForData();
    EXPECT_EQ(mSimulated->SpectraRead(), 4);
    mClock->AdvanceMs(1);
    ASSERT_TRUE(PollUntilPoints(*iface, 5));
    EXPECT_EQ(ReadStarts(startMs), QVector<qint64>({ 0, 500, 1000, 1800, 2000 }));
    EXPECT_EQ(mX[0], QVector<double>({ 0.0, 0.5, 1.0, 1.5, 2.0 }));
    EXPECT_EQ(mY[0], QVector<double>(5, 700.0));
    EXPECT_TRUE(iface->StopSampling());
    EXPECT_FALSE(iface->IsAcquiring());
}

// Settings changed while the thread reads: the averaging is taken over at the next read, the
// integration time is sent before it, and the data poll reads spectra the thread goes on rewriting.
TEST_F(SpectrometerThread, SettingsChangedDuringARunReachTheNextRead)
{
    OOInterface* iface = Arrive();
    ASSERT_TRUE(iface);
    OrvikSensor* sensor = SensorOf(*iface);
    ASSERT_TRUE(sensor);
    sensor->SetUserTurnedOn(true);
    sensor->SetSamplePeriod(0.1);
    FollowAll(*sensor);
    mSimulated->SetSpectrum(Flat(400));
    ASSERT_TRUE(iface->PrepareSampling());
    ASSERT_TRUE(iface->StartSampling(0));
    ASSERT_TRUE(PollUntilPoints(*iface, 1));
    EXPECT_TRUE(iface->SetAveraging(2));
    EXPECT_EQ(iface->GetAveraging(), 1) << "taken over by the thread";
    EXPECT_TRUE(iface->SetIntegrationTime(75000));
    mSimulated->SetSpectrum(Flat(800));
    for (int points = 2; points <= 20; ++points) {
        mClock->AdvanceMs(100);
        ASSERT_TRUE(PollUntilPoints(*iface, points)) << points;
    }
    EXPECT_EQ(iface->GetAveraging(), 2);
    EXPECT_EQ(mSimulated->IntegrationTime(), 75000);
    EXPECT_EQ(mY[0][0], 400.0);
    EXPECT_EQ(mY[0][1], 800.0) << "a new averaging starts from the spectrum read";
    EXPECT_EQ(mY[0].last(), 800.0);
    EXPECT_EQ(mY[5].size(), 20 * (1301 - 159 + 1));
    EXPECT_TRUE(iface->StopSampling());
}

} // namespace
