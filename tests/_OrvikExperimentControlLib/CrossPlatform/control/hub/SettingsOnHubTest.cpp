/*
 * Checks what the experiment settings and the controller make of the sensors on a hub: the fastest
 * common rate, the target sensor, the rates handed back when fast monitoring ends, and the name of
 * the monitor run. The fixture supplies the controller, the interface and an already present
 * probe, and a test places a second sensor when it needs a contrast. Expected rates come from
 * ExperimentHardware's own answer for the sensor and not from fixed numbers, so they follow the
 * catalog.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/ProbeOnHubFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateList.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/StandardSamplingRates.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/HardwareNames.h"

#include <QBuffer>

using namespace ExperimentControls;

namespace {

// The probe of the sampling catalog in the catalog's sensor group 30, beside a fast sensor that is not.
class GroupThirtyProbeTest : public ProbeOnHubFixture
{
protected:
    bool LoadCatalog() override
    {
        // Works on a copy of the catalog text, so the group exists for this fixture and the shared
        // text stays as it was.
        QByteArray text = SamplingCatalog::Text();
        // QByteArray::replace leaves the text alone when it finds no match. The searched element
        // must therefore agree with the catalog character for character, or group 30 is never
        // added and the probe counts as an ordinary sensor.
        text.replace(R"(<Group ID="25" SensorIDs="1"/>)",
            R"(<Group ID="25" SensorIDs="1"/><Group ID="30" SensorIDs="9201"/>)");
        QBuffer buffer;
        buffer.setData(text);
        return ZDatasheetCatalog::Instance().LoadFrom(buffer);
    }
};

using SettingsOnHubTest = ProbeOnHubFixture;

} // namespace

TEST_F(GroupThirtyProbeTest, ASensorOfGroupThirtyDoesNotLimitTheFastestCommonRate)
{
    IExperimentSettings* settings = mControl->CreateSettings(1, false);
    // Alone, the probe sets no limit: the fastest standard rate stays.
    EXPECT_TRUE(SamplingRateList::AreEqual(
        settings->getFastestCommonSamplingRate(), StandardSamplingRates::Get().last()));

    OrvikSensor* fast = mInterface->PlaceSensor(SamplingCatalog::FastSensor, 1);
    ASSERT_NE(fast, nullptr);
    fast->Announce();
    // The fast sensor must have the shorter period of the two. If the probe did limit the rate,
    // the common period would be the probe's longer one, and the last check would tell the two
    // cases apart.
    const double fastest = ExperimentHardware::FastestPeriod(fast, false);
    ASSERT_LT(fastest, ExperimentHardware::FastestPeriod(mProbe, false));
    const SamplingRate common = settings->getFastestCommonSamplingRate();
    EXPECT_EQ(common.GetUnit(), int(SamplingRate::Seconds));
    EXPECT_DOUBLE_EQ(common.GetValue(), fastest);
}

TEST_F(SettingsOnHubTest, AProbeLimitsTheFastestCommonRateWhenItIsNoMemberOfGroupThirty)
{
    // Same single probe as in the test above but with the fixture's own catalog, so here its
    // fastest period is the limit.
    IExperimentSettings* settings = mControl->CreateSettings(1, false);
    const SamplingRate common = settings->getFastestCommonSamplingRate();
    EXPECT_DOUBLE_EQ(common.GetValue(), ExperimentHardware::FastestPeriod(mProbe, false));
}

TEST_F(SettingsOnHubTest, OnlyAKnownSensorThatIsTurnedOnBecomesTheTarget)
{
    IExperimentSettings* settings = mControl->CreateSettings(1, false);
    // A fresh id belongs to no sensor on the hub, so the request leaves the target null.
    settings->SetTargetSensor(QUuid::createUuid());
    EXPECT_TRUE(settings->GetTargetSensor().isNull());
    {
        // The capture is confined to this block so that it covers the accepted request alone.
        LogCapture log;
        settings->SetTargetSensor(mProbe->GetEUID());
        EXPECT_TRUE(log.Contains(QStringLiteral("ZExperimentSettings::SetTargetSensor")));
    }
    EXPECT_EQ(settings->GetTargetSensor(), mProbe->GetEUID());

    OrvikSensor* fast = mInterface->PlaceSensor(SamplingCatalog::FastSensor, 1);
    ASSERT_NE(fast, nullptr);
    fast->Announce();
    // A sensor that is turned off is refused, and the refusal keeps the probe as target. A null id
    // is different: it is a valid request and clears the target.
    fast->SetEnabled(false);
    settings->SetTargetSensor(fast->GetEUID());
    EXPECT_EQ(settings->GetTargetSensor(), mProbe->GetEUID());
    settings->SetTargetSensor(QUuid());
    EXPECT_TRUE(settings->GetTargetSensor().isNull());
}

TEST_F(SettingsOnHubTest, LeavingFastMonitorGivesTheSensorsTheirRatesAgain)
{
    IExperimentSettings* settings = mControl->CreateSettings(1, false);
    mControl->SetActiveSettings(1);
    // The common period is read before the probe is set to 1 s by hand. The checks can tell the
    // two rates apart only while the common period is not itself 1 s.
    const double common = SamplingRateList::PeriodOf(mControl->GetWorkingSettings()->GetCommonSamplingRate());
    ASSERT_EQ(mProbe->SetSamplePeriod(1.0), 0);
    ASSERT_DOUBLE_EQ(mProbe->GetSamplePeriod(false), 1.0);

    // Entering fast monitoring, and moving between other modes, asks nothing of the sensors.
    settings->SetRecordingMode(FastMonitor);
    EXPECT_DOUBLE_EQ(mProbe->GetSamplePeriod(false), 1.0);
    // Leaving FastMonitor is the one change here that writes to the probe: its period goes from 1
    // s back to the common one.
    settings->SetRecordingMode(Continuous);
    EXPECT_DOUBLE_EQ(mProbe->GetSamplePeriod(false), common);
    // Sets the probe apart from the common rate once more, otherwise a wrongly repeated write on
    // the way to Manual would not show.
    ASSERT_EQ(mProbe->SetSamplePeriod(1.0), 0);
    settings->SetRecordingMode(Manual);
    EXPECT_DOUBLE_EQ(mProbe->GetSamplePeriod(false), 1.0);
}

TEST_F(SettingsOnHubTest, TheNextMonitoringTakesTheNameTheMonitorRunWasGiven)
{
    ASSERT_TRUE(mControl->StartMonitoring());
    const uint32_t monitor = uint32_t(ZExperimentControl::MonitorRunNumber);
    EXPECT_EQ(
        mControl->GetRunNameByNumber(ZExperimentControl::MonitorRunNumber), mControl->GetMonitorRunName());
    // The name is written straight to the repository as a run parameter, with 0 for success, and
    // the controller has to pick it up from there.
    ASSERT_EQ(ZDataParameterManager::Instance()->SetRunParameterValue(
                  monitor, BuiltInParameterIds[RunNameParameter], QStringLiteral("Live view")),
        0);
    EXPECT_EQ(mControl->GetMonitorRunName(), QStringLiteral("Live view"));
    mControl->Stop();

    // A second start after Stop shows that the name outlives the run it was given to.
    ASSERT_TRUE(mControl->StartMonitoring());
    EXPECT_EQ(
        mControl->GetRunNameByNumber(ZExperimentControl::MonitorRunNumber), QStringLiteral("Live view"));
    mControl->Stop();
    EXPECT_EQ(mControl->GetState(), int(Idle));
}
