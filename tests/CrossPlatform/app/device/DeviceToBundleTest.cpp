/*
 * Records a simulated voltage probe at 10 Hz and checks that a two-column bundle, time in input 0
 * and volts in input 1, holds one row per recorded sample. Samples pass from the simulated
 * interface through the hub's data poll to the repository, whose data source for the probe's EUID
 * feeds the bundle. They come only as the test clock advances and the hub is polled, so each test
 * starts the controller, moves the clock to the stream's start, then alternates the two.
 */
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/hardware/UniversalProbe.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>

namespace {
constexpr int BundledProbe = 3006;
constexpr qint64 BundledRecordMs = 3000;
constexpr double BundledRateHz = 10.0;
// 3000 ms at 10 Hz gives 30 samples, at 0.0 s to 2.9 s.
constexpr int BundledSamples = int(BundledRecordMs / 1000.0 * BundledRateHz);

// A voltage probe on a simulated universal interface, recorded by the controller on the test clock,
// read back through a two-column bundle of time against volts.
class DeviceToBundleTest : public RecordingControllerFixture
{
protected:
    // The probe on the hub, the controller sampling at the bundled rate.
    OrvikMeasurement* PlugProbeAtBundledRate(std::shared_ptr<SimulatedUniversalInterface>& simulated)
    {
        // Null when no probe came up; the rate is then left alone, and callers assert on the
        // result before they use simulated.
        OrvikMeasurement* volts = PlugUniversalProbe(*mHub, mBus, Maker(), BundledProbe, simulated);
        if (volts)
            mControl->GetActiveSettings()->SetCommonSamplingRate(
                SamplingRate(BundledRateHz, int32_t(SamplingRate::Hertz)));
        return volts;
    }
};
} // namespace

TEST_F(DeviceToBundleTest, ARunAtTenHertzReadsAsOneRowPerSampleAgainstTime)
{
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    OrvikMeasurement* volts = PlugProbeAtBundledRate(simulated);
    ASSERT_NE(volts, nullptr);
    QVector<double> times;
    QVector<double> values;
    RunListener listener(*mHub);
    listener.Follow(volts, &times, &values);
    ZNumberedObjectID run;
    ASSERT_TRUE(mControl->RecordNewRun(run));
    // Read after the run has started. Moving the clock there first makes the 3000 ms that follow
    // count from the first sample and not from the request to record.
    const qint64 wait = simulated->StreamStartNs() - mClock->NowNs();
    if (wait > 0)
        mClock->AdvanceNs(wait);
    for (qint64 step = 0; step < BundledRecordMs / 10; ++step) {
        mClock->AdvanceMs(10);
        mHub->PollForData();
    }
    // This wait runs on real time, up to 5 s, while the test clock stands still: events are
    // processed and the hub polled again until 30 samples are published.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mHub->PollForData();
            return values.size() >= BundledSamples;
        },
        5000));
    mControl->Stop();

    ZDataRepository* repository = ZDataRepository::Instance();
    const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run.GetNumber()));
    auto* mirror = repository->GetDataSource(volts->GetEUID());
    ASSERT_NE(mirror, nullptr);
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    ASSERT_NE(bundle, nullptr);
    ZDataToken y = mirror->GetDataToken();
    y.SetDataSetID(runId);
    ZDataToken x = repository->GetMasterTime()->GetDataToken();
    x.SetDataSetID(runId);
    // One measurement beside the time measurement is aligned row by row, the mode a time-aligned
    // bundle falls back to for it.
    bundle->SetAlignmentMode(1);
    bundle->SetInput(1, y);
    bundle->SetInput(0, x);
    // The test clock no longer moves here, so the rows are not left to the bundle's timer as in
    // the tests below; the alignment is run directly for 30 rows.
    bundle->CompleteAlignment(BundledSamples, false);

    EXPECT_EQ(values.size(), BundledSamples);
    EXPECT_EQ(bundle->GetLastAlignedRow(), BundledSamples - 1);
    EXPECT_EQ(bundle->GetNumberOfRows(), BundledSamples);
    // Asks for 40 rows, ten more than exist; the call must cut count down to the 30 it delivers.
    int count = BundledSamples + 10;
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    ASSERT_EQ(bundle->GetRawDataRange2D(0, count, xs, ys), int(ZData::NoError));
    ASSERT_EQ(count, BundledSamples);
    ASSERT_EQ(xs.size(), BundledSamples);
    // Row 7 must read 0.7 s: times start at zero with the run's first sample.
    for (int i = 0; i < BundledSamples; ++i)
        EXPECT_NEAR(xs[i].GetValue(), i / BundledRateHz, 1e-9) << "row " << i;
    repository->DeleteBundle(bundle);
}

TEST_F(DeviceToBundleTest, ABundleOpenedOnTheRunAsItStartsFollowsTheRecordingWithinAPoll)
{
    // Half the 100 ms between samples, so a new sample falls due on every second step.
    constexpr qint64 PollMs = 50;
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    OrvikMeasurement* volts = PlugProbeAtBundledRate(simulated);
    ASSERT_NE(volts, nullptr);
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* mirror = repository->GetDataSource(volts->GetEUID());
    ASSERT_NE(mirror, nullptr);

    QVector<double> times;
    QVector<double> values;
    RunListener listener(*mHub);
    listener.Follow(volts, &times, &values);
    ZNumberedObjectID run;
    ASSERT_TRUE(mControl->RecordNewRun(run));
    const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run.GetNumber()));
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    ASSERT_NE(bundle, nullptr);
    ZDataToken x = repository->GetMasterTime()->GetDataToken();
    x.SetDataSetID(runId);
    ZDataToken y = mirror->GetDataToken();
    y.SetDataSetID(runId);
    bundle->SetInput(0, x);
    bundle->SetInput(1, y);
    ASSERT_NE(bundle->GetInputDataInfo(1), nullptr);

    // The last aligned row's time against the run's last time, after each poll.
    const auto lag = [&] {
        ZData::IDataInfo* recorded = bundle->GetInputDataInfo(1);
        ZDataValue last;
        const uint32_t count = recorded->GetDataRead() ? recorded->GetDataRead()->GetCount() : 0;
        // With nothing recorded there is nothing to lag behind. Samples without an aligned row
        // give 1e9, which pushes worst past its limit and fails the test.
        if (count == 0 || bundle->GetLastAlignedRow() < 0)
            return count == 0 ? 0.0 : 1e9;
        recorded->GetDataRead()->GetIndependentValue(count - 1, last);
        ZDataValue alignedX;
        ZDataValue alignedY;
        bundle->GetRawDataAtIndex2D(bundle->GetLastAlignedRow(), alignedX, alignedY);
        // In seconds. Samples lie 0.1 s apart, so a bundle one row behind, say at 0.6 with 0.7
        // recorded, gives 0.1 and breaks the 0.05 limit.
        return last.GetValue() - alignedX.GetValue();
    };
    const qint64 wait = simulated->StreamStartNs() - mClock->NowNs();
    if (wait > 0)
        mClock->AdvanceNs(wait);
    double worst = 0.0;
    // Each step the bundle's timer runs before the next poll brings the samples that fell due.
    for (qint64 step = 0; step < BundledRecordMs / PollMs; ++step) {
        mClock->AdvanceMs(PollMs);
        // Measured after the clock moves and before the poll, when the timer has had its turn at
        // the previous poll's samples. After the poll, a sample just brought in would count as
        // lag.
        worst = std::max(worst, lag());
        // One fewer than the nominal count, which leaves a sample's slack: step 0 gives -1 and
        // passes at once, step 19 (1000 ms) gives 9, step 59 gives 29.
        const int due = int((step + 1) * PollMs * BundledRateHz / 1000) - 1;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                mHub->PollForData();
                return values.size() >= due;
            },
            2000))
            << "step " << step;
    }
    // The bundle's timer takes the last poll's samples too.
    mClock->AdvanceMs(PollMs);
    worst = std::max(worst, lag());
    EXPECT_LE(worst, PollMs / 1000.0 + 1e-9) << "the bundle keeps up with the recording";
    mControl->Stop();
    // One more timer turn before the counts are compared, so that samples still waiting at the
    // stop get their rows.
    mClock->AdvanceMs(PollMs);
    const uint32_t recorded = bundle->GetInputDataInfo(1)->GetDataRead()->GetCount();
    EXPECT_EQ(recorded, uint32_t(values.size()));
    EXPECT_EQ(bundle->GetLastAlignedRow() + 1, int(recorded));
    repository->DeleteBundle(bundle);
}

TEST_F(DeviceToBundleTest, ABundleOpenedOnTheMonitorRunWhileMonitoringShowsItsRows)
{
    constexpr qint64 PollMs = 50;
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    OrvikMeasurement* volts = PlugProbeAtBundledRate(simulated);
    ASSERT_NE(volts, nullptr);
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* mirror = repository->GetDataSource(volts->GetEUID());
    ASSERT_NE(mirror, nullptr);
    QVector<double> times;
    QVector<double> values;
    RunListener listener(*mHub);
    listener.Follow(volts, &times, &values);
    // Steps of the test clock, each taking the samples that fell due.
    qint64 elapsedMs = 0;
    // elapsedMs carries over between calls, so the second run(1000) waits for up to 19 samples in
    // total, not 9 again. It counts from the stream's start, since the jump to that point is made
    // outside this lambda.
    const auto run = [&](qint64 milliseconds) {
        for (qint64 done = 0; done < milliseconds; done += PollMs) {
            mClock->AdvanceMs(PollMs);
            elapsedMs += PollMs;
            const int due = int(elapsedMs * BundledRateHz / 1000) - 1;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    mHub->PollForData();
                    return values.size() >= due;
                },
                2000))
                << "at " << elapsedMs << " ms";
        }
    };

    ASSERT_TRUE(mControl->StartMonitoring());
    const qint64 wait = simulated->StreamStartNs() - mClock->NowNs();
    if (wait > 0)
        mClock->AdvanceNs(wait);
    // Gives the monitor run about a second of samples before the bundle exists, so the bundle has
    // to take up old rows as well as new ones.
    run(1000);
    // StartMonitoring hands back no run number as RecordNewRun does, so the run is looked up by
    // its fixed number and namespace.
    const QUuid monitorRun
        = mControl->GetRunUid(ZNumberedObjectID(ZExperimentControl::MonitorRunNumber, RunNamespaceName));
    ASSERT_FALSE(monitorRun.isNull());

    // The time column first: the bundle's own time source holds the run only once the sensor column is on it.
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    ASSERT_NE(bundle, nullptr);
    ZDataToken x = repository->GetMasterTime()->GetDataToken();
    x.SetDataSetID(monitorRun);
    ZDataToken y = mirror->GetDataToken();
    y.SetDataSetID(monitorRun);
    bundle->SetInput(0, x);
    bundle->SetInput(1, y);
    run(1000);
    // The bundle's timer takes the last poll's samples too.
    mClock->AdvanceMs(PollMs);
    EXPECT_TRUE(bundle->IsInputConnected(0));
    ZData::IDataInfo* monitored = bundle->GetInputDataInfo(1);
    ASSERT_NE(monitored, nullptr);
    // At least 19, the same figure the last wait in run asks for after 2000 ms.
    EXPECT_GE(monitored->GetDataRead()->GetCount(), uint32_t(BundledRateHz * 2 - 1));
    EXPECT_EQ(bundle->GetLastAlignedRow() + 1, int(monitored->GetDataRead()->GetCount()));
    mControl->Stop();
    repository->DeleteBundle(bundle);
}
