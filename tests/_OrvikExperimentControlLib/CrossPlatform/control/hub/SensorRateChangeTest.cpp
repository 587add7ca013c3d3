/*
 * Checks how sampling rates reach the sensors, either by a direct request to the controller or
 * from the settings when a run starts. A direct request for one sensor raises a changing event
 * that a listener may cancel; if it passes, a changed event follows with the new rate and the
 * fastest rate among the sensors. Rates are compared as periods in seconds, so a smaller number
 * means a faster sensor. The fixture starts the probe at 0.1 s and a second sensor at 0.001 s,
 * while the default rate test has the probe alone at first.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/ProbeOnHubFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/StandardSamplingRates.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZSamplingRateEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QUuid>

#include <functional>

using namespace ExperimentControls;

namespace {
// Turns a rate of either unit into a period: 20 Hz gives 0.05 and 2 Hz gives 0.5.
double SecondsOf(const SamplingRate& rate)
{
    return rate.InSeconds().GetValue();
}

// One line per rate event, "changing|changed <sensor> <new period> [<fastest period>]"; a hook may
// cancel a change or ask for another from inside the handler.
class RateEventLog : public ZEventHandlerHost
{
public:
    explicit RateEventLog(ZExperimentControl& control)
    {
        control.SamplingRateChanging.AddHandler(ZTwoArgDelegate(this, &RateEventLog::OnChanging));
        control.SamplingRateChanged.AddHandler(ZTwoArgDelegate(this, &RateEventLog::OnChanged));
    }
    QStringList mLines;
    // Copied into every changing event, so it stays in force until the test sets it back.
    bool mCancel = false;
    std::function<void()> mWhileChanging;

private:
    void OnChanging(IExperimentControl&, ZSamplingRateEventArgs& args)
    {
        // Written before the cancel flag and the hook take effect, so a cancelled change still
        // leaves its changing line.
        mLines
            << QStringLiteral("changing %1 %2").arg(args.SensorUid.toString()).arg(SecondsOf(args.NewRate));
        args.Cancel = mCancel;
        // The hook is optional, and calling an empty std::function would throw.
        if (mWhileChanging)
            mWhileChanging();
    }
    void OnChanged(IExperimentControl&, ZSamplingRateEventArgs& args)
    {
        mLines << QStringLiteral("changed %1 %2 %3")
                      .arg(args.SensorUid.toString())
                      .arg(SecondsOf(args.NewRate))
                      .arg(SecondsOf(args.CommonRate));
    }
};

// The slow probe beside a second, faster sensor of the same interface.
class SensorRateChangeTest : public ProbeOnHubFixture
{
protected:
    void SetUp() override
    {
        ProbeOnHubFixture::SetUp();
        if (HasFatalFailure())
            return;
        mFast = mInterface->PlaceSensor(SamplingCatalog::FastSensor, 1);
        ASSERT_NE(mFast, nullptr);
        mFast->Announce();
        // Set well below the probe's period so that this sensor stays the fastest when only the
        // probe changes; that is why the expected changed lines end in 0.001.
        mFast->SetSamplePeriods(0.001);
        mProbe->SetSamplePeriods(0.1);
    }
    // Requests name the sensor by the EUID of one of its measurements, while the events carry the
    // sensor's own uid, which the next helper gives.
    QUuid Volts() const { return mProbe->FindMeasurementById(SamplingCatalog::VoltsMeasurement)->GetEUID(); }
    QString Uid(OrvikSensor* sensor) const { return ExperimentHardware::UidOf(sensor).toString(); }

    OrvikSensor* mFast = nullptr;
};

// Equals 0.05 s, which differs from both starting periods, so an applied change is visible on
// either sensor.
const SamplingRate TwentyHertz(20.0, int32_t(SamplingRate::Hertz));
} // namespace

TEST_F(SensorRateChangeTest, AChangeIsAnnouncedAppliedAndReportedWithTheFastestRate)
{
    RateEventLog log(*mControl);
    EXPECT_EQ(mControl->SetSensorSamplingRate(Volts(), TwentyHertz, true), Ok);
    EXPECT_DOUBLE_EQ(mProbe->GetSamplePeriod(true), 0.05);
    EXPECT_EQ(log.mLines,
        (QStringList { QStringLiteral("changing %1 0.05").arg(Uid(mProbe)),
            QStringLiteral("changed %1 0.05 0.001").arg(Uid(mProbe)) }));
    EXPECT_EQ(mControl->GetLastRateSensorUid().toString(), Uid(mProbe));
    EXPECT_DOUBLE_EQ(SecondsOf(mControl->GetLastRateSensorRate()), 0.05);

    // Without apply the sensor is left alone, yet the change is reported with the requested rate.
    log.mLines.clear();
    // 2 Hz is 0.5 s. With false as the last argument the probe must keep the 0.05 s from the first
    // request.
    EXPECT_EQ(
        mControl->SetSensorSamplingRate(Volts(), SamplingRate(2.0, int32_t(SamplingRate::Hertz)), false), Ok);
    EXPECT_DOUBLE_EQ(mProbe->GetSamplePeriod(true), 0.05);
    // Index 1 is the changed line. value() gives an empty string for a short list, so a missing
    // event fails the comparison instead of ending the program.
    EXPECT_EQ(log.mLines.value(1), QStringLiteral("changed %1 0.5 0.001").arg(Uid(mProbe)));
}

// A cancel comes back as HardwareError, with no changed line and no remembered sensor. The second
// request shows that a cancelled change does not block later ones.
TEST_F(SensorRateChangeTest, ACancelledChangeLeavesTheSensorAndTheNextIsAccepted)
{
    RateEventLog log(*mControl);
    log.mCancel = true;
    EXPECT_EQ(mControl->SetSensorSamplingRate(Volts(), TwentyHertz, true), int(HardwareError));
    EXPECT_DOUBLE_EQ(mProbe->GetSamplePeriod(true), 0.1);
    EXPECT_EQ(log.mLines, QStringList { QStringLiteral("changing %1 0.05").arg(Uid(mProbe)) });
    EXPECT_TRUE(mControl->GetLastRateSensorUid().isNull());

    log.mCancel = false;
    EXPECT_EQ(mControl->SetSensorSamplingRate(Volts(), TwentyHertz, true), Ok);
    EXPECT_DOUBLE_EQ(mProbe->GetSamplePeriod(true), 0.05);
}

// A listener that asks for another change from its handler is refused; the first change goes on.
TEST_F(SensorRateChangeTest, AChangeAskedForFromAHandlerIsRefused)
{
    RateEventLog log(*mControl);
    int nested = -1;
    bool asked = false;
    log.mWhileChanging = [&] {
        // Asks only once; if the nested request raised a changing event of its own, the handler
        // would otherwise call itself without end.
        if (asked)
            return;
        asked = true;
        nested
            = mControl->SetSensorSamplingRate(Volts(), SamplingRate(1.0, int32_t(SamplingRate::Hertz)), true);
    };
    EXPECT_EQ(mControl->SetSensorSamplingRate(Volts(), TwentyHertz, true), Ok);
    EXPECT_EQ(nested, int(HardwareError));
    EXPECT_DOUBLE_EQ(mProbe->GetSamplePeriod(true), 0.05);
    // The two lines belong to the outer change. The refused request adds none, so it is turned
    // down before its changing event.
    EXPECT_EQ(log.mLines.size(), 2);
}

TEST_F(SensorRateChangeTest, AllSensorsTakeTheRateAndTheRememberedSensorIsCleared)
{
    RateEventLog log(*mControl);
    EXPECT_EQ(mControl->SetAllSensorsSamplingRate(TwentyHertz, true), Ok);
    EXPECT_DOUBLE_EQ(mProbe->GetSamplePeriod(true), 0.05);
    EXPECT_DOUBLE_EQ(mFast->GetSamplePeriod(true), 0.05);
    // The filter matches "changed" but not "changing", so this counts one finished change for each
    // of the two sensors.
    EXPECT_EQ(log.mLines.filter(QStringLiteral("changed")).size(), 2);
    // A null uid together with a rate of 0.05 s is what remains after a change that went to all
    // sensors.
    EXPECT_TRUE(mControl->GetLastRateSensorUid().isNull());
    EXPECT_DOUBLE_EQ(SecondsOf(mControl->GetLastRateSensorRate()), 0.05);
}

TEST_F(SensorRateChangeTest, RatesChangeWhileMonitoringButNotWhileRecording)
{
    // An id that belongs to no sensor is refused even while the controller is Idle.
    EXPECT_EQ(mControl->SetSensorSamplingRate(QUuid::createUuid(), TwentyHertz, true), int(NotSupported));
    ASSERT_TRUE(mControl->StartMonitoring());
    EXPECT_EQ(mControl->SetSensorSamplingRate(Volts(), TwentyHertz, true), Ok);
    mControl->Stop();

    ZNumberedObjectID run;
    ASSERT_TRUE(mControl->RecordNewRun(run));
    // Read after the start, because starting a run can itself set the period from the settings.
    const double recorded = mProbe->GetSamplePeriod(true);
    // Created only now, so that the empty list below speaks for the refused requests alone.
    RateEventLog log(*mControl);
    EXPECT_EQ(mControl->SetSensorSamplingRate(Volts(), SamplingRate(1.0, int32_t(SamplingRate::Hertz)), true),
        int(NotSupported));
    // The two calls refuse with different codes while recording: NotSupported for one sensor,
    // Ignored for all of them.
    EXPECT_EQ(mControl->SetAllSensorsSamplingRate(SamplingRate(1.0, int32_t(SamplingRate::Hertz)), true),
        int(Ignored));
    EXPECT_DOUBLE_EQ(mProbe->GetSamplePeriod(true), recorded);
    EXPECT_TRUE(log.mLines.isEmpty());
    mControl->Stop();
}

namespace {
using DefaultCommonRateTest = ProbeOnHubFixture;
} // namespace

// The default common rate is the slowest of the connected sensors' datasheet defaults.
TEST_F(DefaultCommonRateTest, IsTheSlowestDefaultOfTheSensors)
{
    // The probe's own default is 100 Hz.
    EXPECT_DOUBLE_EQ(SecondsOf(GetSlowestDefaultSensorRate()), 0.01);
    // Channel 0 already holds the probe, so these take the next two.
    const struct
    {
        int mSensorId;
        int mChannel;
    } placed[]
        = { { SamplingCatalog::TenHertzDefaultSensor, 1 }, { SamplingCatalog::TwoSecondDefaultSensor, 2 } };
    for (const auto& place : placed) {
        OrvikSensor* sensor = mInterface->PlaceSensor(place.mSensorId, place.mChannel);
        ASSERT_NE(sensor, nullptr);
        sensor->Announce();
    }
    const SamplingRate rate = GetSlowestDefaultSensorRate();
    // The slowest rate is the longest period, here 2 s against the probe's 0.01 s. Value and unit
    // are checked apart, so an equal rate given as 0.5 Hz would fail.
    EXPECT_EQ(rate.GetValue(), 2.0);
    EXPECT_EQ(rate.GetUnit(), int(SamplingRate::Seconds));
}

// A run samples each sensor at the rate its own settings keep while the common rate is off, and every
// sensor at the common rate while it is on.
TEST_F(SensorRateChangeTest, ARunTakesEachSensorsOwnRateUnlessTheCommonRateIsOn)
{
    auto* settings = dynamic_cast<ZExperimentSettings*>(mControl->GetActiveSettings());
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->AddSensor(mProbe->GetEUID()));
    ASSERT_TRUE(settings->AddSensor(mFast->GetEUID()));
    // value() with a null default does not insert a missing key, so an absent sensor is caught by
    // the check below.
    ISensorSettings* probe = settings->GetSensorSettingsCollection().value(mProbe->GetEUID(), nullptr);
    ISensorSettings* fast = settings->GetSensorSettingsCollection().value(mFast->GetEUID(), nullptr);
    ASSERT_TRUE(probe && fast);
    fast->SetSamplingRate(SamplingRate(200.0, int32_t(SamplingRate::Hertz)));
    probe->SetSamplingRate(TwentyHertz);
    settings->SetCommonSamplingRate(SamplingRate(2.0, int32_t(SamplingRate::Hertz)));
    // Read back from the settings and not written as 0.005, so the test relies on the rate they
    // really keep.
    const double fastOwn = SecondsOf(fast->GetSamplingRate());
    // The common rate of 2 Hz is 0.5 s; if the sensor's own period were the same, the two cases
    // could not be told apart.
    ASSERT_NE(fastOwn, 0.5);

    // Only the flag differs between the rounds. The stored rates stay the same, so the probe moves
    // from 0.05 s to 0.5 s because of the flag alone.
    const struct
    {
        bool mCommon;
        double mProbeSeconds;
        double mFastSeconds;
    } cases[] = { { false, 0.05, fastOwn }, { true, 0.5, 0.5 } };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.mCommon ? "common rate" : "own rates");
        settings->SetUseCommonSamplingRate(expected.mCommon);
        ASSERT_EQ(settings->IsUsingCommonSamplingRate(), expected.mCommon);
        ZNumberedObjectID run;
        ASSERT_TRUE(mControl->RecordNewRun(run));
        EXPECT_DOUBLE_EQ(mProbe->GetSamplePeriod(true), expected.mProbeSeconds);
        EXPECT_DOUBLE_EQ(mFast->GetSamplePeriod(true), expected.mFastSeconds);
        mControl->Stop();
    }
}
