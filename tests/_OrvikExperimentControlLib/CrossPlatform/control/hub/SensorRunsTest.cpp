/*
 * Covers runs that depend on what happens to sensors and interfaces: a run that leaves and returns
 * with its only sensor, a recording ended by an unplugged interface, and a run filled from logged
 * data. Hub events are raised by hand with the real hub as sender. For a harvest, a scripted
 * download calls blocks that push encoded frames through the probe, all before StartHarvestingData
 * returns, so the checks can follow at once. The fixture's frame counter runs on across blocks,
 * which makes the samples one unbroken ramp.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/ProbeOnHubFixture.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"
#include "tests/support/hardware/ScriptedLoggedDataDownload.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QStringList>

using namespace ExperimentControls;

namespace {
// Keeps run and sampling events in one list, so comparing the whole list also shows that none of
// the other subscribed events came.
class SensorRunEvents : public ZEventHandlerHost
{
public:
    explicit SensorRunEvents(ZExperimentControl& control)
    {
        control.RunDeleted.AddHandler(ZTwoArgDelegate(this, &SensorRunEvents::OnDeleted));
        control.RunRestored.AddHandler(ZTwoArgDelegate(this, &SensorRunEvents::OnRestored));
        control.RunCreated.AddHandler(ZTwoArgDelegate(this, &SensorRunEvents::OnCreated));
        control.SamplingStarted.AddHandler(ZTwoArgDelegate(this, &SensorRunEvents::OnSamplingStarted));
    }
    QStringList mLines;

private:
    void OnCreated(IExperimentControl&, ZRunEventArgs& args)
    {
        mLines << QStringLiteral("RunCreated %1").arg(args.RunNumber);
    }
    void OnSamplingStarted(IExperimentControl&, ZEventArgs&) { mLines << QStringLiteral("SamplingStarted"); }
    void OnDeleted(IExperimentControl&, ZRunEventArgs& args)
    {
        mLines << QStringLiteral("RunDeleted %1").arg(args.RunNumber);
    }
    void OnRestored(IExperimentControl&, ZRunEventArgs& args)
    {
        mLines << QStringLiteral("RunRestored %1").arg(args.RunNumber);
    }
};

class SensorRunsTest : public ProbeOnHubFixture
{
protected:
    void RaiseSensor(OrvikHardware::HubEvent<Korvel::SensorEventArgs>& event)
    {
        Korvel::SensorEventArgs args(mProbe);
        event.Raise(*mHub, args);
    }

    // Frames of the probe's log: raw 0, 1, 2, ... on from the last delivered.
    void DeliverLogged(int frames)
    {
        // With 4 frames a call, the first call sends raw values 0 to 3 and the second 4 to 7, so a
        // lost or repeated block would break the ramp.
        QVector<int> raws;
        for (int i = 0; i < frames; ++i)
            raws.append(mLogged++);
        // Held in a local because the probe is given a bare pointer into these bytes.
        const QByteArray bytes = SamplingCatalog::Frames(raws);
        mProbe->DeliverRawSamples(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size(), false);
    }
    // Not reset within a test; GoogleTest builds a new fixture object for each test, so each one
    // starts at 0.
    int mLogged = 0;
};
} // namespace

TEST_F(SensorRunsTest, ARunThatLosesItsOnlySensorGoesAndComesBackWithIt)
{
    // The run is made in the repository directly and finished at once, so it exists without any
    // sampling by the controller.
    const ZNumberedObjectID run = ZNumberedObjectID::Create(RunNamespaceName);
    ZDataRepository& repository = *ZDataRepository::Instance();
    repository.BeginTimedCollection(1, run.GetNumber(), QStringLiteral("Run 1"), 1, 0.0, false, 1e9);
    repository.FinishTimedCollection();
    // Kept to prove later that the restored run is the same one and not a new run with the same
    // number.
    const QUuid runUid = mControl->GetRunUid(run);
    ASSERT_FALSE(runUid.isNull());
    SensorRunEvents events(*mControl);

    // Unplugged from its channel, the sensor still holds the run: nothing goes.
    RaiseSensor(mHub->OnSensorDisconnected);
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { run.GetNumber() });

    mProbe->DropMeasurements(true);
    RaiseSensor(mHub->OnSensorRemoved);
    // The repeated event must have no effect: one entry of removed runs and one RunDeleted line
    // are expected in the end.
    RaiseSensor(mHub->OnSensorRemoved);
    EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());
    EXPECT_TRUE(run.IsReleased());
    ASSERT_EQ(mControl->GetRemovedRunsBySource().size(), 1);
    // The entry pairs the run's number with its uid, the two things that must be the same again
    // after the restore.
    EXPECT_EQ(mControl->GetRemovedRunsBySource().first(), (QMap<int, QUuid> { { run.GetNumber(), runUid } }));

    // Plugged in again, its measurements come back with their data.
    for (OrvikMeasurement* measurement : mProbe->GetMeasurements(true)) {
        // The measurements are announced before the sensor, and the run is expected back only
        // after both steps.
        Korvel::MeasurementEventArgs restored(measurement);
        mHub->OnMeasurementRestored.Raise(*mHub, restored);
    }
    RaiseSensor(mHub->OnSensorRestored);
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { run.GetNumber() });
    EXPECT_EQ(mControl->GetRunUid(run), runUid);
    EXPECT_TRUE(mControl->GetRemovedRunsBySource().isEmpty());
    EXPECT_EQ(
        events.mLines, (QStringList { QStringLiteral("RunDeleted 1"), QStringLiteral("RunRestored 1") }));
}

// An unplug during a recording ends in Idle without InterfaceConnectionChanged; the same event
// raised again while Idle is announced.
TEST_F(SensorRunsTest, UnpluggingTheInterfaceWhileRecordingStopsItQuietly)
{
    int announced = 0;
    struct Counter : ZEventHandlerHost
    {
        // A local struct cannot use the local variables of the function around it, so the count is
        // reached through a pointer.
        int* mCount = nullptr;
        void On(IExperimentControl&, ZExperimentControlEventArgs&) { ++*mCount; }
    } counter;
    counter.mCount = &announced;
    mControl->InterfaceConnectionChanged.AddHandler(ZTwoArgDelegate(&counter, &Counter::On));
    ZNumberedObjectID run;
    ASSERT_TRUE(mControl->RecordNewRun(run));
    ASSERT_EQ(mControl->GetState(), int(Recording));
    Korvel::InterfaceEventArgs unplugged(mProbe->GetOrvikInterface());
    mHub->OnInterfaceDisconnected.Raise(*mHub, unplugged);
    EXPECT_EQ(mControl->GetState(), int(Idle));
    EXPECT_EQ(announced, 0);
    mHub->OnInterfaceDisconnected.Raise(*mHub, unplugged);
    // Also proves that the handler is connected, so the 0 above is not merely a missing
    // subscription.
    EXPECT_EQ(announced, 1);
}

// The probe's log comes in blocks while the download runs, through its measurements as any samples
// do, and the harvested run holds exactly those samples; no sampling starts and the state stays Idle.
TEST_F(SensorRunsTest, AHarvestedRunHoldsExactlyTheLoggedSamples)
{
    constexpr int Blocks = 3;
    constexpr int FramesPerBlock = 4;
    ScriptedLoggedDataDownload download;
    // Matches the number of blocks, so that all three are delivered before the download ends.
    download.mPollsBeforeEnd = Blocks;
    for (int block = 0; block < Blocks; ++block)
        download.mBlocks << [this] { DeliverLogged(FramesPerBlock); };
    SensorRunEvents events(*mControl);
    mJournal.Take();

    ZNumberedObjectID run;
    ASSERT_TRUE(mControl->StartHarvestingData({ mProbe }, run, false));
    EXPECT_EQ(mControl->GetState(), int(Idle));
    EXPECT_EQ(mControl->GetCurrentRun(), run);
    EXPECT_EQ(events.mLines, QStringList { QStringLiteral("RunCreated %1").arg(run.GetNumber()) });
    // The filter matches any entry containing "Sampling", so a stop sent to the interface would
    // fail this as well as a start.
    EXPECT_EQ(mJournal.Entries().filter(QStringLiteral("Sampling")), QStringList());
    ZDataSet* data = VoltsOfRun(run.GetNumber());
    ASSERT_NE(data, nullptr);
    // Three blocks of 4 frames make 12 samples, raw values 0 to 11.
    ExpectProbeRamp(*data, uint32_t(Blocks * FramesPerBlock));
    // The harvest is over: later samples stay out of the run.
    DeliverLogged(FramesPerBlock);
    // The late block carries raw values 12 to 15; it passes through the same probe, but the count
    // must stay at 12.
    EXPECT_EQ(data->GetCount(), uint32_t(Blocks * FramesPerBlock));
}

// The download lets the program handle its events, so the user's start of a recording or of
// monitoring can reach it meanwhile: both are refused, and the harvest ends whole in its one run with
// the controller Idle; afterwards a recording may start again.
TEST_F(SensorRunsTest, NoAcquisitionStartsWhileAHarvestDownloads)
{
    constexpr int Blocks = 3;
    constexpr int FramesPerBlock = 4;
    ScriptedLoggedDataDownload download;
    download.mPollsBeforeEnd = Blocks;
    int begins = 0;
    // Counts how often the log is requested, so a refused start that set off a second download
    // would show as 2.
    download.mDeliver = [&] { ++begins; };
    // These three begin as true, so the checks for false also fail if the first block never runs.
    bool couldStart = true;
    bool recordingStarted = true;
    bool monitoringStarted = true;
    // This block tries the starts in the middle of the download and then delivers its own frames,
    // so the total of 12 still holds. It captures locals by reference, which is fine only because
    // it runs before StartHarvestingData returns.
    download.mBlocks << [&] {
        // Joined with "or", so the later check for false requires that neither start is offered.
        couldStart = mControl->CanStartRecording() || mControl->CanStartMonitoring();
        ZNumberedObjectID recorded;
        recordingStarted = mControl->RecordNewRun(recorded);
        monitoringStarted = mControl->StartMonitoring();
        DeliverLogged(FramesPerBlock);
    };
    // Counts from 1 because the block above is the first of the three.
    for (int block = 1; block < Blocks; ++block)
        download.mBlocks << [this] { DeliverLogged(FramesPerBlock); };
    SensorRunEvents events(*mControl);
    mJournal.Take();

    ZNumberedObjectID harvested;
    ASSERT_TRUE(mControl->StartHarvestingData({ mProbe }, harvested, false));
    EXPECT_FALSE(couldStart);
    EXPECT_FALSE(recordingStarted);
    EXPECT_FALSE(monitoringStarted);
    EXPECT_EQ(begins, 1) << "the devices send their log once";
    EXPECT_EQ(events.mLines, QStringList { QStringLiteral("RunCreated %1").arg(harvested.GetNumber()) });
    EXPECT_EQ(mJournal.Entries().filter(QStringLiteral("Sampling")), QStringList());
    EXPECT_EQ(mControl->GetState(), int(Idle));
    // Shows that the refused recording left no run of its own behind.
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { harvested.GetNumber() });
    EXPECT_EQ(mControl->GetCurrentRun(), harvested);
    ZDataSet* data = VoltsOfRun(harvested.GetNumber());
    ASSERT_NE(data, nullptr);
    ExpectProbeRamp(*data, uint32_t(Blocks * FramesPerBlock));
    // The refusal must end with the harvest, or no recording could be started afterwards.
    EXPECT_TRUE(mControl->CanStartRecording());
}
