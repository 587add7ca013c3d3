#include "hardware/interfaces/onboard/OnBoardSensorInterface.h"
#include "framework/core/timing/ZInactivityListener.h"
#include "hardware/manager/InterfaceMakers.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "tests/hardware/manager/SamplingEvents.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/hardware/FakeOnBoardDrivers.h"
#include "tests/support/hardware/HubListener.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include <QDomDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// An idle time the test sets; the listener's thread reads it.
class SetIdleTime : public IIdleTimeSource
{
public:
    explicit SetIdleTime(std::shared_ptr<std::atomic<qint64>> idleMs)
        : mIdleMs(std::move(idleMs))
    {
    }
    bool GetIdleMs(qint64& idleMs) override
    {
        idleMs = mIdleMs->load();
        return true;
    }

private:
    std::shared_ptr<std::atomic<qint64>> mIdleMs;
};

class OnBoardSensorInterfaceTest : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        mHub = &CreateHardware();
        InterfaceMakers::Register(OnBoardSensorInterface::OnBoardType, [this](int, int) -> OrvikInterface* {
            const OnBoardDriverSet drivers { &mAccelerometer, &mLight, &mTemperature, &mSound };
            return new OnBoardSensorInterface(drivers, std::make_unique<SetIdleTime>(mIdleMs));
        });
    }

    OnBoardSensorInterface* Add()
    {
        return dynamic_cast<OnBoardSensorInterface*>(
            mHub->AddInterface(OnBoardSensorInterface::OnBoardType, 0));
    }
    // The interface after its first poll, with its sound sensor turned on.
    void AddWithSoundOn(OnBoardSensorInterface*& iface, OrvikSensor*& sound)
    {
        iface = Add();
        ASSERT_NE(iface, nullptr);
        mHub->PollForConnections();
        sound = SensorOn(iface, 1);
        ASSERT_NE(sound, nullptr);
        sound->SetUserTurnedOn(true);
    }
    static OrvikSensor* SensorOn(OnBoardSensorInterface* iface, int channel)
    {
        return iface->GetOrvikChannels().at(channel)->GetOrvikSensor();
    }
    // Moves the clock in data-poll steps.
    void RunFor(int milliseconds)
    {
        for (int at = 0; at < milliseconds; at += OrvikHardware::DataPollMs)
            mClock->AdvanceMs(OrvikHardware::DataPollMs);
    }

    OrvikHardware* mHub = nullptr;
    FakeOnBoardSensorDriver mAccelerometer { 3, { { 1.5, -2.25, 9.8125 }, { 0.125, 0.0, -9.75 } } };
    FakeOnBoardSensorDriver mLight { 1, { { 300.5 }, { 301.25 } } };
    FakeOnBoardSensorDriver mTemperature { 1, { { 21.5 }, { 21.625 } } };
    FakeOnBoardSoundDriver mSound { { { 100.0, 100.0 / 32767 }, { -7.0, -7.0 / 32767 } } };
    std::shared_ptr<std::atomic<qint64>> mIdleMs = std::make_shared<std::atomic<qint64>>(0);
};

QVector<double> Cycle(const std::vector<std::vector<double>>& records, size_t column, int count)
{
    QVector<double> values;
    for (int i = 0; i < count; ++i)
        values.append(records[size_t(i) % records.size()][column]);
    return values;
}

} // namespace

TEST_F(OnBoardSensorInterfaceTest, TheOfferedInterfacePlacesItsSensorsAndRecordsTheirValuesExactly)
{
    HubListener listener(*mHub, mJournal);
    listener.AnswerSupportQuery(true);
    mHub->StartTimers();
    mClock->AdvanceMs(OrvikHardware::OfferDelayMs);
    OnBoardSensorInterface* iface = nullptr;
    for (Korvel::IInterface* listed : mHub->GetInterfaces())
        iface = iface ? iface : dynamic_cast<OnBoardSensorInterface*>(listed);
    ASSERT_NE(iface, nullptr);
    mClock->AdvanceMs(OrvikHardware::ConnectionPollMs);

    // Accelerometer, sound and light turned off at the first poll; the temperature sensor while its
    // device is there; nothing on the fifth channel without a driver.
    const int expected[][2] = { { 0, 2012 }, { 1, 2014 }, { 2, 2015 }, { 3, 2013 } };
    for (const auto& [channel, id] : expected) {
        OrvikSensor* sensor = SensorOn(iface, channel);
        ASSERT_NE(sensor, nullptr) << channel;
        EXPECT_EQ(sensor->GetSensorID(), id);
        EXPECT_EQ(sensor->IsUserTurnedOn(), id == 2015) << id;
    }
    EXPECT_EQ(SensorOn(iface, 4), nullptr);
    EXPECT_FALSE(mSound.mConnected);

    for (int channel : { 0, 3 })
        SensorOn(iface, channel)->SetUserTurnedOn(true);
    RunListener run(*mHub);
    QVector<double> times;
    QVector<double> accelerationX;
    QVector<double> accelerationZ;
    QVector<double> light;
    QVector<double> temperature;
    run.Follow(SensorOn(iface, 0)->FindMeasurementById(0), &times, &accelerationX);
    run.Follow(SensorOn(iface, 0)->FindMeasurementById(2), &times, &accelerationZ);
    run.Follow(SensorOn(iface, 3)->FindMeasurementById(0), &times, &light);
    run.Follow(SensorOn(iface, 2)->FindMeasurementById(0), &times, &temperature);

    ASSERT_EQ(mHub->StartSampling(false), 0);
    RunFor(1000);
    // The temperature device leaves mid-run: one error, not one a poll.
    mTemperature.mPresent = false;
    RunFor(500);
    mHub->StopSampling(false, false);
    EXPECT_EQ(run.mErrors, QStringList({ "2 1" }));

    EXPECT_EQ(accelerationX, Cycle({ { 1.5 }, { 0.125 } }, 0, accelerationX.size()));
    EXPECT_EQ(accelerationZ, Cycle({ { 9.8125 }, { -9.75 } }, 0, accelerationZ.size()));
    EXPECT_EQ(light, Cycle({ { 300.5 }, { 301.25 } }, 0, light.size()));
    EXPECT_EQ(temperature, Cycle({ { 21.5 }, { 21.625 } }, 0, temperature.size()));
    // The accelerometer at 20 Hz for 1.5 s, the light sensor at 2 Hz, the temperature for 1 s at 1 Hz.
    EXPECT_GE(accelerationX.size(), 28);
    EXPECT_GE(light.size(), 2);
    EXPECT_GE(temperature.size(), 1);

    // The next connection poll takes the gone device's sensor away.
    mClock->AdvanceMs(OrvikHardware::ConnectionPollMs);
    EXPECT_EQ(SensorOn(iface, 2), nullptr);
    mHub->StopTimers();
}

TEST_F(OnBoardSensorInterfaceTest, ASoundPeriodTakesTheNearestListedRateInBursts)
{
    OnBoardSensorInterface* iface = Add();
    ASSERT_NE(iface, nullptr);
    mHub->PollForConnections();
    OrvikSensor* sound = SensorOn(iface, 1);
    ASSERT_NE(sound, nullptr);
    struct Case
    {
        const char* name;
        double period;
        bool burst;
        double expected;
    };
    const Case cases[] = {
        { "10 kHz", 0.0001, true, 1.0 / 11025 },
        { "equally far from 16000 and 22050", 1.0 / 19024.5, true, 1.0 / 16000 },
        { "above the list", 1.0 / 96000, true, 1.0 / 48000 },
        { "not a burst", 0.0001, false, 0.0001 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(iface->CoerceSampleRate(sound, c.period, c.burst), c.expected) << c.name;
    EXPECT_EQ(iface->CoerceSampleRate(SensorOn(iface, 0), 0.0001, true), 0.0001);

    QVector<int> rates;
    mHub->GetSoundSampleRates(rates);
    EXPECT_EQ(rates, QVector<int>({ 8000, 11025, 16000, 22050, 44100, 48000 }));
    iface->SetSoundInputSettings(0.001, 0.5, 3, 1.5);
    EXPECT_EQ(mSound.mSamplePeriod, 0.001);
    EXPECT_EQ(mSound.mFrameDuration, 0.5);
    EXPECT_EQ(mSound.mFramePeriod, 0.001);
    EXPECT_EQ(mSound.mFrameInteger, 3);
    EXPECT_EQ(mSound.mFrameDouble, 1.5);
}

TEST_F(OnBoardSensorInterfaceTest, WithoutASoundInputNoSoundSensorUntilOneComes)
{
    QVector<int> rates { 1 };
    mHub->GetSoundSampleRates(rates);
    EXPECT_TRUE(rates.isEmpty());
    mSound.mHasCaptureDevice = false;
    mSound.mConnectSucceeds = false;
    OnBoardSensorInterface* iface = Add();
    ASSERT_NE(iface, nullptr);
    mHub->PollForConnections();
    EXPECT_EQ(SensorOn(iface, 1), nullptr);
    EXPECT_EQ(mSound.mConnects, 1);
    // Resuming tries the input again.
    iface->Resume();
    EXPECT_EQ(mSound.mConnects, 2);

    mSound.mHasCaptureDevice = true;
    mSound.mConnectSucceeds = true;
    const int disconnects = mSound.mDisconnects;
    mHub->PollForConnections();
    OrvikSensor* sound = SensorOn(iface, 1);
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->IsUserTurnedOn());
    EXPECT_GT(mSound.mDisconnects, disconnects);
    EXPECT_EQ(mSound.mSamplePeriod, sound->GetSamplePeriod(true));

    // Turning the sensor on opens the input, turning it off closes it.
    sound->SetUserTurnedOn(true);
    EXPECT_TRUE(mSound.mConnected);
    sound->SetUserTurnedOn(false);
    EXPECT_FALSE(mSound.mConnected);
}

TEST_F(OnBoardSensorInterfaceTest, SingleSoundReadingsLeaveTheMicrophoneAloneWhileTheUserIsAway)
{
    OnBoardSensorInterface* iface = nullptr;
    OrvikSensor* sound = nullptr;
    ASSERT_NO_FATAL_FAILURE(AddWithSoundOn(iface, sound));
    OrvikMeasurement* wave = sound->GetMeasurements(false).first();
    // Turned on, the microphone is open.
    EXPECT_TRUE(mSound.mSource.IsSampling());
    mSound.mSource.Queue({ 250.0, 0.25 });
    EXPECT_EQ(iface->ReadSingleSample(wave), 0.25);
    EXPECT_TRUE(mSound.mSource.IsSampling());

    mIdleMs->store(31000);
    ASSERT_TRUE(WaitWithoutEvents([&] { return iface->GetInactivityListener()->IsInactive(); }));
    mSound.mSource.Queue({ 500.0, 0.5 });
    // Away: the microphone stops and the last value stands.
    EXPECT_EQ(iface->ReadSingleSample(wave), 0.25);
    EXPECT_EQ(mSound.mStops, 1);
    EXPECT_FALSE(mSound.mSource.IsSampling());

    mIdleMs->store(0);
    ASSERT_TRUE(WaitWithoutEvents([&] { return !iface->GetInactivityListener()->IsInactive(); }));
    EXPECT_EQ(iface->ReadSingleSample(wave), 0.5);
    EXPECT_TRUE(mSound.mSource.IsSampling());
}

// Single readings keep the microphone open; the run that starts a second later holds none of the
// sound of that second.
TEST_F(OnBoardSensorInterfaceTest, ARunTakesNoSoundGatheredBeforeItsStart)
{
    OnBoardSensorInterface* iface = nullptr;
    OrvikSensor* sound = nullptr;
    ASSERT_NO_FATAL_FAILURE(AddWithSoundOn(iface, sound));
    OrvikMeasurement* wave = sound->GetMeasurements(false).first();
    mSound.mSource.Queue({ 250.0, 0.25 });
    EXPECT_EQ(iface->ReadSingleSample(wave), 0.25);
    ASSERT_TRUE(mSound.mSource.IsSampling());
    mClock->AdvanceMs(1000);

    ASSERT_TRUE(iface->StartSampling(0));
    std::vector<double> atStart;
    mSound.ReadPendingRecords(atStart);
    EXPECT_TRUE(atStart.empty()) << atStart.size() / OnBoardSoundDriver::RecordValueCount
                                 << " records from before the run";
    mClock->AdvanceMs(100);
    std::vector<double> later;
    mSound.ReadPendingRecords(later);
    const double expected = 0.1 / sound->GetSamplePeriod(true);
    EXPECT_NEAR(double(later.size() / OnBoardSoundDriver::RecordValueCount), expected, 1.0);
    iface->StopSampling();
}

// A sound server that opens its input late: the run's sound starts where it was taken, so its last
// sample stands at the run's length as the clock told it, whatever the latency.
TEST_F(OnBoardSensorInterfaceTest, SoundThatComesLateIsPlacedAtTheTimeItWasTaken)
{
    OnBoardSensorInterface* iface = nullptr;
    OrvikSensor* sound = nullptr;
    ASSERT_NO_FATAL_FAILURE(AddWithSoundOn(iface, sound));
    for (const double latencyMs : { 1500.0, 0.0 }) {
        SCOPED_TRACE(latencyMs);
        mSound.mSource.SetStartLatencyMs(latencyMs);
        RunListener run(*mHub);
        QVector<double> times;
        QVector<double> values;
        run.Follow(sound->GetMeasurements(false).first(), &times, &values);
        ASSERT_EQ(mHub->StartSampling(false), 0);
        const int runMs = 3000;
        for (int at = 0; at < runMs; at += OrvikHardware::DataPollMs) {
            mClock->AdvanceMs(OrvikHardware::DataPollMs);
            mHub->PollForData();
        }
        mHub->StopSampling(false, false);

        const double period = sound->GetSamplePeriod(true);
        ASSERT_FALSE(times.isEmpty());
        // Within a poll of where the device took them.
        const double poll = OrvikHardware::DataPollMs / 1000.0;
        EXPECT_NEAR(times.first(), latencyMs / 1000.0, poll + period);
        EXPECT_NEAR(times.last(), runMs / 1000.0, poll + period);
        EXPECT_NEAR(times[1] - times[0], period, 1e-9);
    }
}

// A sound server that hands the sound out late, in fragments or in blocks, from an input open before
// the run: the run holds the sound from its start to its stop and no more. The sound's level steps 1 s
// into the 2 s run, and the run holds the step within 50 ms of that time, its first sample within 50 ms
// of the start and its last within 50 ms of the Stop.
TEST_F(OnBoardSensorInterfaceTest, ARunHoldsTheSoundFromItsStartToItsStopWhateverTheServersLatency)
{
    struct LateServer
    {
        const char* mName;
        double mLatencyMs;
        double mBlockMs;
    };
    const LateServer servers[] = { { "20 ms fragments, 30 ms late", 30.0, 20.0 },
        { "250 ms blocks, 40 ms late", 40.0, 250.0 }, { "at once", 0.0, 0.0 } };
    OnBoardSensorInterface* iface = nullptr;
    OrvikSensor* sound = nullptr;
    ASSERT_NO_FATAL_FAILURE(AddWithSoundOn(iface, sound));
    const double period = sound->GetSamplePeriod(true);
    for (const LateServer& server : servers) {
        SCOPED_TRACE(server.mName);
        mSound.mSource.SetDeliveryLatencyMs(server.mLatencyMs);
        mSound.mSource.SetBlockRecords(int(std::lround(server.mBlockMs / 1000.0 / period)));
        // The input runs for a while before the run, as it does once its sensor is on.
        mClock->AdvanceMs(700);
        const double startMs = double(mClock->NowMs());
        const double stepMs = startMs + 1000.0;
        mSound.mSource.SetRecordsByTime([stepMs](double takenMs) {
            const double level = takenMs >= stepMs ? 0.5 : 0.1;
            return std::vector<double> { level * 32767, level };
        });
        RunListener run(*mHub);
        QVector<double> times;
        QVector<double> values;
        run.Follow(sound->GetMeasurements(false).first(), &times, &values);
        ASSERT_EQ(mHub->StartSampling(false), 0);
        // The hub staggers its sensors' starts a little: the run's clock stands that far on for this one.
        const double stagger = sound->GetStartTimeOffset();
        const int runMs = 2000;
        // After each poll the run's newest sample (what the bar's timer shows) is no later than the
        // run's own time, and, from a server of short fragments, less than 0.1 s behind it.
        double mostBehind = 0.0;
        for (int at = 0; at < runMs; at += OrvikHardware::DataPollMs) {
            mClock->AdvanceMs(OrvikHardware::DataPollMs);
            mHub->PollForData();
            const double runTime = (double(mClock->NowMs()) - startMs) / 1000.0;
            if (times.isEmpty() || runTime < 0.2)
                continue;
            EXPECT_LE(times.last() - stagger, runTime + 1e-9) << "a time the run has not reached";
            mostBehind = std::max(mostBehind, runTime - (times.last() - stagger));
        }
        if (server.mBlockMs <= 20.0)
            EXPECT_LT(mostBehind, 0.1);
        // The stop as the controller makes it: asked now, the polls go on until the sound up to it came,
        // no longer than the interface said.
        const double stopMs = double(mClock->NowMs());
        const int waitMs = mHub->PrepareStop(mClock->NowNs());
        EXPECT_LE(waitMs, int(std::ceil(server.mLatencyMs + server.mBlockMs)) + 1);
        while (!mHub->HasDataUpToStop() && double(mClock->NowMs()) - stopMs < waitMs)
            mClock->AdvanceMs(10);
        EXPECT_TRUE(mHub->HasDataUpToStop())
            << "the sound up to the stop did not come in " << waitMs << " ms";
        mHub->StopSampling(false, false);

        ASSERT_GE(values.size(), 2);
        const int stepAt = int(
            std::find_if(values.begin(), values.end(), [](double v) { return v > 0.3; }) - values.begin());
        ASSERT_LT(stepAt, values.size()) << "the run holds no step";
        EXPECT_NEAR(times[stepAt] - stagger, 1.0, 0.05);
        EXPECT_GE(times.first() - stagger, 0.0);
        EXPECT_LT(times.first() - stagger, 0.05);
        EXPECT_NEAR(times.last() - stagger, runMs / 1000.0, 0.05);
        EXPECT_LE(times.last() - stagger, runMs / 1000.0);
        // Sample-exact: one record a period from the first to the last.
        EXPECT_NEAR(times.last() - times.first(), (values.size() - 1) * period, 1e-6);
        RecordProperty(std::string("step_offset_us ") + server.mName,
            int(std::lround((times[stepAt] - stagger - 1.0) * 1e6)));
        RecordProperty(std::string("end_before_stop_us ") + server.mName,
            int(std::lround((runMs / 1000.0 + stagger - times.last()) * 1e6)));
    }
}

// A sound server whose new input delivers only after 1.5 s: opened when its sensor is turned on, the
// input delivers from each run's first moment, and stays open between runs.
TEST_F(OnBoardSensorInterfaceTest, TheInputOpensWithItsSensorSoEveryRunsSoundStartsWithTheRun)
{
    mSound.mSource.SetStartLatencyMs(1500.0);
    OnBoardSensorInterface* iface = nullptr;
    OrvikSensor* sound = nullptr;
    ASSERT_NO_FATAL_FAILURE(AddWithSoundOn(iface, sound));
    EXPECT_TRUE(mSound.mSource.IsSampling()) << "turning the sensor on did not open the input";
    mClock->AdvanceMs(2000);
    const double period = sound->GetSamplePeriod(true);
    const double poll = OrvikHardware::DataPollMs / 1000.0;
    for (int runIndex = 0; runIndex < 2; ++runIndex) {
        SCOPED_TRACE(runIndex);
        RunListener run(*mHub);
        QVector<double> times;
        QVector<double> values;
        run.Follow(sound->GetMeasurements(false).first(), &times, &values);
        ASSERT_EQ(mHub->StartSampling(false), 0);
        const int runMs = 1000;
        for (int at = 0; at < runMs; at += OrvikHardware::DataPollMs) {
            mClock->AdvanceMs(OrvikHardware::DataPollMs);
            mHub->PollForData();
        }
        mHub->StopSampling(false, false);
        ASSERT_FALSE(times.isEmpty());
        EXPECT_NEAR(times.first(), 0.0, poll + period);
        EXPECT_NEAR(times.last(), runMs / 1000.0, poll + period);
        // About one record a period: none from before the run's start.
        EXPECT_NEAR(double(times.size()), runMs / 1000.0 / period, poll / period + 1.0);
        EXPECT_TRUE(mSound.mSource.IsSampling()) << "the run's end closed the input";
        mClock->AdvanceMs(500);
    }
    sound->SetUserTurnedOn(false);
    EXPECT_FALSE(mSound.mSource.IsSampling()) << "turning the sensor off left the input open";
}

// An experiment saved with the microphone on and opened again opens the input with the sensor it
// loads, as switching it on does, so that the first run does not wait out the server's start.
TEST_F(OnBoardSensorInterfaceTest, AnExperimentOpenedWithTheMicrophoneOnOpensItsInput)
{
    OnBoardSensorInterface* iface = nullptr;
    OrvikSensor* sound = nullptr;
    ASSERT_NO_FATAL_FAILURE(AddWithSoundOn(iface, sound));
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Interface"));
    document.appendChild(saved);
    ASSERT_TRUE(iface->Save(saved));
    sound->SetUserTurnedOn(false);
    ASSERT_FALSE(mSound.mSource.IsSampling());

    auto* opened
        = dynamic_cast<OnBoardSensorInterface*>(mHub->AddInterface(OnBoardSensorInterface::OnBoardType, 1));
    ASSERT_NE(opened, nullptr);
    opened->LoadIdentity(saved);
    ASSERT_TRUE(opened->Load(saved));
    OrvikSensor* loaded = SensorOn(opened, 1);
    ASSERT_NE(loaded, nullptr) << "the sound sensor did not come back";
    ASSERT_TRUE(loaded->IsOn());
    EXPECT_TRUE(mSound.mSource.IsSampling()) << "the opened microphone left its input closed";
}

// A sound input that does not start (a sound server that does not answer): the run reports a data
// read error once, which ends it, and the next run whose input starts records without one.
TEST_F(OnBoardSensorInterfaceTest, ARunWhoseSoundInputDoesNotStartReportsItOnce)
{
    OnBoardSensorInterface* iface = nullptr;
    OrvikSensor* sound = nullptr;
    // The server does not answer from the moment the sensor is turned on.
    mSound.mStartSucceeds = false;
    ASSERT_NO_FATAL_FAILURE(AddWithSoundOn(iface, sound));
    for (const bool starts : { false, true }) {
        SCOPED_TRACE(starts);
        mSound.mStartSucceeds = starts;
        LogCapture log;
        RunListener run(*mHub);
        QVector<double> times;
        QVector<double> values;
        run.Follow(sound->GetMeasurements(false).first(), &times, &values);
        ASSERT_EQ(mHub->StartSampling(false), 0);
        for (int at = 0; at < 500; at += OrvikHardware::DataPollMs) {
            mClock->AdvanceMs(OrvikHardware::DataPollMs);
            mHub->PollForData();
        }
        mHub->StopSampling(false, false);
        EXPECT_EQ(run.mErrors, starts ? QStringList() : QStringList({ "2 1" }));
        EXPECT_EQ(
            log.Count(QtWarningMsg, QStringLiteral("the sound sensor delivers nothing")), starts ? 0 : 1);
        EXPECT_EQ(values.isEmpty(), !starts) << values.size();
    }
}

// An input left open whose server stalls: the run that gets no sound at all reports one read error
// once the silence has lasted its limit, and none before.
TEST_F(OnBoardSensorInterfaceTest, ARunWhoseOpenInputDeliversNothingReportsItOnce)
{
    OnBoardSensorInterface* iface = nullptr;
    OrvikSensor* sound = nullptr;
    ASSERT_NO_FATAL_FAILURE(AddWithSoundOn(iface, sound));
    ASSERT_TRUE(mSound.mSource.IsSampling());
    mSound.mSource.SetStartLatencyMs(1e9);
    LogCapture log;
    RunListener run(*mHub);
    ASSERT_EQ(mHub->StartSampling(false), 0);
    int at = 0;
    for (; at < OnBoardSensorInterface::SoundSilenceLimitMs; at += OrvikHardware::DataPollMs) {
        mClock->AdvanceMs(OrvikHardware::DataPollMs);
        mHub->PollForData();
    }
    EXPECT_TRUE(run.mErrors.isEmpty()) << "an error before the limit";
    for (; at < 2 * OnBoardSensorInterface::SoundSilenceLimitMs; at += OrvikHardware::DataPollMs) {
        mClock->AdvanceMs(OrvikHardware::DataPollMs);
        mHub->PollForData();
    }
    mHub->StopSampling(false, false);
    EXPECT_EQ(run.mErrors, QStringList({ "2 1" }));
    EXPECT_EQ(log.Count(QtWarningMsg, QStringLiteral("the sound input delivered nothing")), 1);
}

TEST_F(OnBoardSensorInterfaceTest, InAFrameCaptureEachSoundBlockIsOneFoundAndCompleteCapture)
{
    OnBoardSensorInterface* iface = nullptr;
    OrvikSensor* sound = nullptr;
    ASSERT_NO_FATAL_FAILURE(AddWithSoundOn(iface, sound));
    static_cast<OrvikTriggerState*>(mHub->GetTriggerState())->SetAuxiliaryFlag(true);
    SamplingEvents events(*mHub, mJournal);
    events.Follow(sound->GetMeasurements(false).first());
    ASSERT_EQ(mHub->StartSampling(false), 0);
    mSound.mSource.Queue({ 100.0, 0.5 });
    mSound.mSource.Queue({ -7.0, -0.25 });
    mHub->PollForData();
    mHub->StopSampling(false, false);
    static_cast<OrvikTriggerState*>(mHub->GetTriggerState())->SetAuxiliaryFlag(false);

    // The wave takes each record's second value, stamped from the block's start.
    EXPECT_EQ(events.mValues, QVector<double>({ 0.5, -0.25 }));
    EXPECT_EQ(events.mTimes, QVector<double>({ 0.0, sound->GetSamplePeriod(true) }));
    EXPECT_EQ(mJournal.Take(), QStringList({ "Found Sound Wave", "Complete Sound Wave" }));
}

TEST_F(OnBoardSensorInterfaceTest, ItsDriversLetGoOfTheirDevicesWithIt)
{
    ASSERT_NE(Add(), nullptr);
    mHub->PollForConnections();
    mHub->ResetHardware();
    EXPECT_EQ(mAccelerometer.mReleases, 1);
    EXPECT_EQ(mLight.mReleases, 1);
    EXPECT_EQ(mTemperature.mReleases, 1);
    EXPECT_FALSE(mSound.mConnected);
}
