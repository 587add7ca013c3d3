/*
 * Checks how the manager starts, polls, triggers and stops sampling, with recording interfaces in
 * place of devices. A start asks the connected interfaces to prepare and then starts them with
 * targets built from their stamps and a common lead. Data polls then feed the sensors, the trigger
 * state watches one measurement, and a finished capture either restarts sampling or ends it. The
 * journal fixes the order of these calls, so tests empty it after their setup to leave just the
 * calls in question. Simulated drivers and devices belong to the fixture and have to outlive the
 * manager that uses them.
 */
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/usb/SkerritUsbDriver.h"
#include "tests/hardware/manager/SampledDataSet.h"
#include "tests/hardware/manager/SamplingEvents.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// How an interface of a start case is reached.
enum class Link { None, Plain, Usb, FailingCounter, Skerrit, Ble };

// One interface of a start case. Both answers default to yes, so a row names them only where an
// interface refuses; to refuse the start alone, it has to spell out mPrepares first, as in "true,
// false".
struct StartInterface
{
    const char* mName;
    int mType;
    Link mLink;
    bool mPrepares = true;
    bool mStarts = true;
};

// One row of the start table: the interfaces in list order, the result of StartSampling (0 for
// success, 5 for a refusal in these rows) and the complete journal of the call. An empty interface
// list is a valid start, and the manager then counts as sampling.
struct StartCase
{
    const char* mWhat;
    std::vector<StartInterface> mInterfaces;
    int mResult;
    QStringList mCalls;
    // How far the start time lies after the moment of the call; none for a failed start.
    int mLeadMs;
};

// The test clock starts at 5000 ms, so every frame counter and millisecond stamp reads 904.
class OrvikHardwareSampling : public HardwareFixture
{
protected:
    // 5000 - 4096 = 904, the stamp from which the start targets in the table are built.
    qint64 ClockOriginMs() const override { return 5000; }

    void SetUp() override
    {
        // The catalog has to be loaded before a test builds channels or places sensors by their
        // catalog ids.
        HardwareFixture::SetUp();
        ASSERT_TRUE(SamplingCatalog::Load());
    }

    // Adds an interface and gives it the link its row asks for. The interface gets its USB driver
    // as a raw pointer while mDrivers keeps ownership, so the manager must be destroyed before
    // that vector is emptied. With Link::None the interface stays unconnected; it is then neither
    // prepared nor started and adds nothing to the lead.
    RecordingInterface* AddLinked(const StartInterface& row)
    {
        RecordingInterface* iface = AddInterface(QString::fromUtf8(row.mName), row.mType);
        iface->AnswerPrepare(row.mPrepares);
        iface->AnswerStart(row.mStarts);
        switch (row.mLink) {
        case Link::None:
            break;
        case Link::Plain:
            iface->SetConnected(true);
            break;
        case Link::Usb:
        // Both links get a simulated device and a driver. They differ only in whether reading the
        // frame counter fails, which decides between a stamped start and one without waiting.
        case Link::FailingCounter: {
            auto device = std::make_shared<SimulatedUsbDevice>(Maker(), 1);
            device->SetFailingCounter(row.mLink == Link::FailingCounter);
            mDevices.push_back(device);
            mDrivers.push_back(Attach(device));
            iface->SetUsbDriver(mDrivers.back().get());
            break;
        }
        case Link::Skerrit:
            mDrivers.push_back(std::make_unique<SkerritUsbDriver>(QStringLiteral("Skerrit")));
            iface->SetUsbDriver(mDrivers.back().get());
            break;
        case Link::Ble:
            // The manager only asks whether there is one.
            iface->SetBleDriver(reinterpret_cast<OrvikBLEDriver*>(&mBleToken));
            break;
        }
        return iface;
    }

    // A connected interface of the sensor-bus line with the slow probe on its first port, unless told
    // otherwise fed five frames of raw 0, 10, 20, 30, 40 on every data poll.
    OrvikSensor* SlowProbeOn(RecordingInterface*& iface, bool fed = true)
    {
        iface = AddInterface(QStringLiteral("S"), 4);
        iface->SetConnected(true);
        // EXPECT rather than ASSERT, since googletest's fatal assertions compile only in functions
        // that return void. The channels are built before a sensor is placed on one of them.
        EXPECT_TRUE(iface->BuildChannels(SamplingCatalog::InterfaceId));
        OrvikSensor* sensor = iface->PlaceSensor(SamplingCatalog::SlowSensor, 0);
        // Frames lie 0.01 s apart, so a poll adds 0.05 s of data, and a raw value r reads as 2r +
        // 1 in the Volts measurement: raw 10 becomes 21 and raw 40 becomes 81. The times in the
        // trigger tests follow from this.
        if (fed)
            iface->FeedOnEveryPoll(sensor, SamplingCatalog::Frames({ 0, 10, 20, 30, 40 }));
        return sensor;
    }

    OrvikTriggerState& Trigger(OrvikHardware& hub)
    {
        return *static_cast<OrvikTriggerState*>(hub.GetTriggerState());
    }

    // Declared before the drivers, so that on destruction, which runs in reverse order, a driver
    // goes before the device it is attached to.
    std::vector<std::shared_ptr<SimulatedUsbDevice>> mDevices;
    std::vector<std::unique_ptr<UsbDriver>> mDrivers;
    // Only its address is used, as a non-null driver pointer. No driver object lies behind it, so
    // it fits just those tests in which no driver method is called.
    char mBleToken = 0;
};

// Each synchronised interface adds 70 ms of lead: one gives 904 + 70 = 974, two give 904 + 140 =
// 1044. Bluetooth LE puts 100 ms on top, 904 + 70 + 100 = 1074, for a lead of 170. An interface
// that should be synchronised but has no stamp still counts for the lead, yet it starts with
// 65534, the target of a start that does not wait. A Skerrit link does not count, so its row has a
// lead of 70.
TEST_F(OrvikHardwareSampling, TheStartOrdersStampsAndTargetsTheInterfaces)
{
    // Preparation follows the list, while these starts run from its end: A, B prepare in that
    // order, then B starts before A. A refusal ends the pass at once and stops both interfaces of
    // the row, including one that was never started.
    const std::vector<StartCase> cases = {
        { "no interface", {}, 0, {}, 0 },
        { "one stamped type-13 interface starts everyone without waiting",
            { { "P", 11, Link::Plain }, { "S", 13, Link::Usb } }, 0,
            { "P:PrepareSampling", "S:PrepareSampling", "S:StartSampling(65534)", "P:StartSampling(65534)" },
            0 },
        { "stamped A then B start B first, each at its stamp plus the whole lead",
            { { "A", 4, Link::Usb }, { "B", 4, Link::Usb }, { "U", 4, Link::None } }, 0,
            { "A:PrepareSampling", "B:PrepareSampling", "B:StartSampling(1044)", "A:StartSampling(1044)" },
            140 },
        { "a Skerrit link starts after the synchronised ones without waiting",
            { { "K", 4, Link::Skerrit }, { "A", 4, Link::Usb } }, 0,
            { "K:PrepareSampling", "A:PrepareSampling", "A:StartSampling(974)", "K:StartSampling(65534)" },
            70 },
        { "a driver that cannot read its frame counter starts without waiting",
            { { "A", 4, Link::FailingCounter }, { "B", 4, Link::Usb } }, 0,
            { "A:PrepareSampling", "B:PrepareSampling", "B:StartSampling(1044)", "A:StartSampling(65534)" },
            140 },
        { "a synchronised interface without a driver has no stamp",
            { { "A", 4, Link::Plain }, { "B", 4, Link::Usb } }, 0,
            { "A:PrepareSampling", "B:PrepareSampling", "B:StartSampling(1044)", "A:StartSampling(65534)" },
            140 },
        { "Bluetooth LE stamps by the clock and adds 100 ms", { { "A", 4, Link::Ble } }, 0,
            { "A:PrepareSampling", "A:StartSampling(1074)" }, 170 },
        { "a vetoing first interface leaves the others unasked and stops everyone",
            { { "A", 4, Link::Usb, false }, { "B", 4, Link::Usb } }, 5,
            { "A:PrepareSampling", "A:StopSampling", "B:StopSampling" }, -1 },
        { "an interface that fails to start ends the start",
            { { "A", 4, Link::Usb }, { "B", 4, Link::Usb, true, false } }, 5,
            { "A:PrepareSampling", "B:PrepareSampling", "B:StartSampling(1044)", "A:StopSampling",
                "B:StopSampling" },
            -1 },
    };
    for (const StartCase& row : cases) {
        SCOPED_TRACE(row.mWhat);
        OrvikHardware& hub = CreateHardware();
        for (const StartInterface& iface : row.mInterfaces)
            AddLinked(iface);
        mJournal.Take();

        // The start time is a wall-clock time, not a reading of the test clock, so it can only be
        // bracketed between the moments before and after the call, each shifted by the lead.
        const QDateTime before = QDateTime::currentDateTime();
        EXPECT_EQ(hub.StartSampling(false), row.mResult);
        const QDateTime after = QDateTime::currentDateTime();
        EXPECT_EQ(mJournal.Take(), row.mCalls);
        EXPECT_EQ(hub.IsSampling(), row.mResult == 0);
        if (row.mLeadMs >= 0) {
            const QDateTime start = hub.GetStartTime();
            EXPECT_GE(start, before.addMSecs(row.mLeadMs));
            EXPECT_LE(start, after.addMSecs(row.mLeadMs));
        }
        // The order matters: the manager goes first because its interfaces point at the drivers,
        // then the drivers, then the devices they are attached to.
        OrvikHardware::Destroy();
        mDrivers.clear();
        mDevices.clear();
    }
}

TEST_F(OrvikHardwareSampling, EveryStartSizesTheBuffersInTheTriggersMode)
{
    OrvikHardware& hub = CreateHardware();
    SamplingEvents events(hub, mJournal);
    RecordingInterface* iface = nullptr;
    OrvikSensor* sensor = SlowProbeOn(iface);
    OrvikMeasurement* volts = sensor->FindMeasurementById(SamplingCatalog::VoltsMeasurement);
    OrvikSampleBuffer& buffer = volts->GetMacro()->GetSampleBuffer();
    mJournal.Take();

    ASSERT_EQ(hub.StartSampling(false), 0);
    EXPECT_EQ(buffer.GetCapacity(), 16384);
    EXPECT_TRUE(buffer.IsDirectMode());
    EXPECT_EQ(mJournal.Take(), QStringList({ "S:PrepareSampling", "S:StartSampling(65534)" }));

    // Sampling is stopped before the trigger is set, because changing a trigger setting while
    // sampling runs brings a restart of its own.
    hub.StopSampling(false, false);
    Trigger(hub).SetTrigger(OrvikTriggerState::RisingCondition, volts, false, 31.0, 0.02, 0.1);
    // The argument marks the start as a restart, which reaches the interface as the suffix in its
    // journal line. The flag in the trigger state must be down again once the call has returned.
    ASSERT_EQ(hub.StartSampling(true), 0);
    EXPECT_EQ(buffer.GetCapacity(), 16384);
    EXPECT_FALSE(buffer.IsDirectMode()) << "ring mode while a trigger measurement is set";
    EXPECT_EQ(mJournal.Take(),
        QStringList(
            { "S:StopSampling", "Armed", "S:PrepareSampling", "S:StartSampling(65534)(restarting)" }));
    EXPECT_FALSE(Trigger(hub).mRestarting);
}

// The trigger lies at 0.02 s and the capture reaches 0.1 s past it, so it needs data up to 0.12 s.
// Poll 1 ends at 0.04 s, poll 2 at 0.09 s, and poll 3 at 0.14 s, which completes the capture.
TEST_F(OrvikHardwareSampling, ATriggeredCaptureIsReleasedCompletedAndRestartedOrStopped)
{
    for (bool single : { false, true }) {
        SCOPED_TRACE(single ? "single capture" : "repeated captures");
        OrvikHardware& hub = CreateHardware();
        SamplingEvents events(hub, mJournal);
        RecordingInterface* iface = nullptr;
        OrvikSensor* sensor = SlowProbeOn(iface);
        OrvikMeasurement* volts = sensor->FindMeasurementById(SamplingCatalog::VoltsMeasurement);
        events.Follow(volts);
        // Values 1, 21, 41, 61, 81 every poll: the level 31 is passed at 0.02 s, the first time at
        // which 0.02 s of data lie before it.
        Trigger(hub).SetTrigger(OrvikTriggerState::RisingCondition, volts, single, 31.0, 0.02, 0.1);
        ASSERT_EQ(hub.StartSampling(false), 0);
        mJournal.Take();

        hub.PollForData();
        EXPECT_EQ(mJournal.Take(), QStringList({ "Found Volts" }));
        EXPECT_TRUE(Trigger(hub).mCaptureReleased);
        EXPECT_DOUBLE_EQ(Trigger(hub).mTriggerTime, 0.02);
        // The five samples of the first poll are held back until the trigger is found and then
        // delivered with the trigger as time zero, so the one taken at 0 s appears at -0.02 s.
        ASSERT_EQ(events.mTimes.size(), 5) << "the held samples, re-based on the trigger";
        EXPECT_NEAR(events.mTimes.first(), -0.02, 1e-9);
        EXPECT_EQ(events.mValues, (QVector<double> { 1, 21, 41, 61, 81 }));

        hub.PollForData();
        EXPECT_TRUE(mJournal.Take().isEmpty()) << "0.07 s after the trigger the capture runs on";
        hub.PollForData();
        // A restart journals stop, arm, prepare and start, with the stop and the start marked as
        // parts of a restart; a single capture ends with a plain stop.
        const QStringList restarted = { "Complete Volts", "FrameComplete", "S:StopSampling(restarting)",
            "Armed", "S:PrepareSampling", "S:StartSampling(65534)(restarting)" };
        const QStringList stopped = { "Complete Volts", "FrameComplete", "S:StopSampling" };
        EXPECT_EQ(mJournal.Take(), single ? stopped : restarted);
        EXPECT_EQ(hub.IsSampling(), !single);
        // From -0.02 to 0.1 in steps of 0.01 there are 13 samples. Three polls bring 15, so the
        // last two lie past the end of the capture and are not passed on.
        ASSERT_EQ(events.mTimes.size(), 13) << "up to 0.1 s after the trigger";
        EXPECT_NEAR(events.mTimes.last(), 0.1, 1e-9);
        EXPECT_FALSE(Trigger(hub).mRestarting);
        if (!single) {
            EXPECT_FALSE(Trigger(hub).mCaptureReleased) << "the restart clears the capture";
            EXPECT_FALSE(sensor->IsCaptureComplete());
            hub.PollForData();
            EXPECT_EQ(mJournal.Take(), QStringList({ "Found Volts" })) << "the next capture";
        }
        OrvikHardware::Destroy();
    }
}

TEST_F(OrvikHardwareSampling, ACaptureWaitsForEverySensorThatIsOnAndReceivedData)
{
    OrvikHardware& hub = CreateHardware();
    SamplingEvents events(hub, mJournal);
    RecordingInterface* iface = nullptr;
    OrvikSensor* fed = SlowProbeOn(iface);
    // This sensor gets its frames from the poll action below; the one on the third port never gets
    // any.
    OrvikSensor* late = iface->PlaceSensor(SamplingCatalog::SlowSensor, 1);
    OrvikSensor* silent = iface->PlaceSensor(SamplingCatalog::SlowSensor, 2);
    ASSERT_TRUE(late && silent);
    Trigger(hub).SetTrigger(
        OrvikTriggerState::RisingCondition, fed->FindMeasurementById(1), true, 31.0, 0.02, 0.1);
    ASSERT_EQ(hub.StartSampling(false), 0);
    // The late sensor's data begin two polls later: its buffers pass the capture's end two polls after
    // the fed sensor's.
    iface->SetPollAction([&, polls = 0]() mutable {
        // The counter lives in the closure, hence the mutable lambda, and goes up once per data
        // poll, so delivery begins with the third.
        if (++polls >= 3) {
            const QByteArray frames = SamplingCatalog::Frames({ 0, 10, 20, 30, 40 });
            late->DeliverRawSamples(
                reinterpret_cast<const uint8_t*>(frames.constData()), frames.size(), false);
        }
    });
    mJournal.Take();

    // A sensor is complete once its own data pass 0.12 s. After four polls the fed sensor has been
    // given data up to 0.19 s, while the late one has had two deliveries and stands at 0.09 s.
    for (int poll = 1; poll <= 4; ++poll)
        hub.PollForData();
    EXPECT_TRUE(fed->IsCaptureComplete());
    EXPECT_FALSE(late->IsCaptureComplete());
    EXPECT_EQ(mJournal.Count("FrameComplete"), 0) << "the late sensor holds the capture open";
    EXPECT_TRUE(hub.IsSampling());

    late->SetUserTurnedOn(false);
    hub.PollForData();
    EXPECT_EQ(mJournal.Count("FrameComplete"), 1)
        << "a sensor turned off takes no part; one that got no data neither";
    EXPECT_FALSE(hub.IsSampling());
}

TEST_F(OrvikHardwareSampling, MutedCaptureEventsLeaveTheManagersOwnEvents)
{
    OrvikHardware& hub = CreateHardware();
    SamplingEvents events(hub, mJournal);
    RecordingInterface* iface = nullptr;
    OrvikSensor* sensor = SlowProbeOn(iface);
    OrvikMeasurement* volts = sensor->FindMeasurementById(SamplingCatalog::VoltsMeasurement);
    events.Follow(volts);
    Trigger(hub).SetTrigger(OrvikTriggerState::RisingCondition, volts, true, 31.0, 0.02, 0.1);
    // Set before the start, so that the whole capture is muted. The Found and Complete entries of
    // the measurement disappear, while FrameComplete and the stop stay.
    Trigger(hub).SetMuteCaptureEvents(true);
    ASSERT_EQ(hub.StartSampling(false), 0);
    mJournal.Take();
    for (int poll = 1; poll <= 3; ++poll)
        hub.PollForData();
    EXPECT_EQ(mJournal.Take(), QStringList({ "FrameComplete", "S:StopSampling" }));
    EXPECT_EQ(events.mValues.size(), 13) << "the data still flow";
}

// A restart that cannot start again is not silent: one error with the stop flag, sampling off.
TEST_F(OrvikHardwareSampling, AFailedRestartRaisesOneErrorWithStop)
{
    enum class Restart { AfterCapture, SettingChanged, Reconfigured };
    for (Restart restart : { Restart::AfterCapture, Restart::SettingChanged, Restart::Reconfigured }) {
        SCOPED_TRACE(static_cast<int>(restart));
        OrvikHardware& hub = CreateHardware();
        SamplingEvents events(hub, mJournal);
        RecordingInterface* iface = nullptr;
        OrvikSensor* sensor = SlowProbeOn(iface);
        OrvikMeasurement* volts = sensor->FindMeasurementById(SamplingCatalog::VoltsMeasurement);
        OrvikTriggerState& trigger = Trigger(hub);
        // Only the first case needs a trigger to bring about its restart; the other two restart
        // because a setting is changed while sampling runs.
        if (restart == Restart::AfterCapture)
            trigger.SetTrigger(OrvikTriggerState::RisingCondition, volts, false, 31.0, 0.02, 0.1);
        ASSERT_EQ(hub.StartSampling(false), 0);
        // Switched only after the first start has succeeded, so that the refusal meets the restart
        // alone.
        iface->AnswerStart(false);
        switch (restart) {
        case Restart::AfterCapture:
            for (int poll = 1; poll <= 3; ++poll)
                hub.PollForData();
            break;
        case Restart::SettingChanged:
            trigger.SetTriggerLevel(2.0);
            break;
        case Restart::Reconfigured:
            trigger.SetSampleRate({}, 10.0);
            break;
        }
        // 5 is also the result of a refused start in the table above, and 1 is the stop flag.
        // Nothing has been taken from the journal in this round, so the count covers everything
        // since the manager was created.
        EXPECT_EQ(mJournal.Count("Error 5 1"), 1);
        EXPECT_FALSE(hub.IsSampling());
        EXPECT_FALSE(trigger.mRestarting);
        mJournal.Take();
        OrvikHardware::Destroy();
    }
}

// The clock moves 600 ms in all, less than the 1000 ms of the connection timer, so no connection
// poll gets into the journal.
TEST_F(OrvikHardwareSampling, TheWatchedMeasurementIsAnnouncedOnEveryPollWhileSet)
{
    OrvikHardware& hub = CreateHardware();
    SamplingEvents events(hub, mJournal);
    RecordingInterface* iface = nullptr;
    OrvikSensor* sensor = SlowProbeOn(iface);
    OrvikMeasurement* volts = sensor->FindMeasurementById(SamplingCatalog::VoltsMeasurement);
    hub.SetWatchedMeasurement(volts->GetEUID());
    hub.StartTimers();
    ASSERT_EQ(hub.StartSampling(false), 0);
    mJournal.Take();

    for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(mClock->AdvanceMs(50));
    EXPECT_EQ(mJournal.Take(), QStringList(QVector<QString>(4, QStringLiteral("Watched S")).toList()));

    hub.ClearWatchedMeasurement();
    ASSERT_TRUE(mClock->AdvanceMs(200));
    EXPECT_TRUE(mJournal.Take().isEmpty());
    // Four polls with the watch and four without it: clearing the watch ends the announcements,
    // not the polling.
    EXPECT_EQ(iface->DataPollCount(), 8);

    hub.SetWatchedMeasurement(volts->GetEUID());
    hub.StopSampling(false, false);
    mJournal.Take();
    // Both ways into a data poll are tried, the direct call and the timer. The watch is set again,
    // so only the stopped sampling can keep the journal empty.
    hub.PollForData();
    ASSERT_TRUE(mClock->AdvanceMs(200));
    EXPECT_TRUE(mJournal.Take().isEmpty()) << "no poll while not sampling, not even the watch";
    EXPECT_EQ(iface->DataPollCount(), 8);
    hub.StopTimers();
}

TEST_F(OrvikHardwareSampling, AWatchedMeasurementWithoutDataIsNotAnnounced)
{
    OrvikHardware& hub = CreateHardware();
    SamplingEvents events(hub, mJournal);
    RecordingInterface* iface = nullptr;
    // The fed probe makes sure that the poll does bring data, though none for the watched sensor.
    SlowProbeOn(iface);
    OrvikSensor* idle = iface->PlaceSensor(SamplingCatalog::SlowSensor, 1);
    hub.SetWatchedMeasurement(idle->FindMeasurementById(SamplingCatalog::VoltsMeasurement)->GetEUID());
    ASSERT_EQ(hub.StartSampling(false), 0);
    mJournal.Take();
    hub.PollForData();
    EXPECT_TRUE(mJournal.Take().isEmpty());
}

TEST_F(OrvikHardwareSampling, ADataSetReceivesExactlyTheSamplesOfEveryTimedPoll)
{
    OrvikHardware& hub = CreateHardware();
    RecordingInterface* iface = nullptr;
    // The helper's fixed frames are left out, so they cannot mix with the samples that are checked
    // at the end.
    OrvikSensor* probe = SlowProbeOn(iface, false);
    SampledDataSet sampled(*iface, *probe);
    hub.StartTimers();
    ASSERT_EQ(hub.StartSampling(false), 0);
    for (int step = 1; step <= 10; ++step)
        ASSERT_TRUE(mClock->AdvanceMs(OrvikHardware::DataPollMs));
    hub.StopSampling(true, false);
    // One more interval passes after the stop; a poll in it would raise the count to 11.
    ASSERT_TRUE(mClock->AdvanceMs(OrvikHardware::DataPollMs));
    hub.StopTimers();

    EXPECT_EQ(iface->DataPollCount(), 10);
    sampled.ExpectSamplesOf(10);
}

} // namespace
