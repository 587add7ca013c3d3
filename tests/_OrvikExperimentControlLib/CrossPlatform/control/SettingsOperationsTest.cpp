/*
 * Exercises a single settings entry and the rate list helpers behind it, mostly without sensors.
 * SettingsNoticeLog subscribes to three change events of an entry and notes the kind of change
 * with the settings id. The tests then check which calls raise a notice, which stay silent and
 * which refuse. Tables of cases cover stepping along the standard rates and the sensor operations.
 * The entries are created through the control but not activated, which matters because an inactive
 * entry does not allow its rates to be edited.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/ControlFixture.h"
#include "tests/support/LogCapture.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateList.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/StandardSamplingRates.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>

#include <functional>
#include <limits>

using namespace ExperimentControls;

namespace {

// The unit decides how the value is read: 24 with Hours is a period, so larger is slower, while 20
// with Hertz is a frequency, so larger is faster.
SamplingRate RateOf(double value, SamplingRate::Unit unit)
{
    return SamplingRate(value, int(unit));
}

// One line per event of a settings entry that says something changed.
class SettingsNoticeLog : public ZEventHandlerHost
{
public:
    // Attach the log before the calls under test; earlier notices are not caught up.
    explicit SettingsNoticeLog(IExperimentSettings& settings)
    {
        settings.ConditionsChanged.AddHandler(ZTwoArgDelegate(this, &SettingsNoticeLog::OnConditions));
        settings.CommonSamplingRateChanged.AddHandler(ZTwoArgDelegate(this, &SettingsNoticeLog::OnRate));
        settings.SensorSettingsChanged.AddHandler(ZTwoArgDelegate(this, &SettingsNoticeLog::OnSensors));
    }
    // The id in each line comes from the event arguments and not from the entry, so it also checks
    // what listeners are told.
    QStringList mLines;

private:
    void OnConditions(IExperimentSettings&, ZExperimentSettingsEventArgs& args)
    {
        mLines << QStringLiteral("conditions %1").arg(args.SettingsId);
    }
    void OnRate(IExperimentSettings&, ZExperimentSettingsEventArgs& args)
    {
        mLines << QStringLiteral("rate %1").arg(args.SettingsId);
    }
    void OnSensors(IExperimentSettings&, ZExperimentSettingsEventArgs& args)
    {
        mLines << QStringLiteral("sensors %1").arg(args.SettingsId);
    }
};

using SettingsOperationsTest = ControllerFixture;

} // namespace

// A step finds the next entry even if the start rate is not in the list, and reports false with
// the rate unchanged if there is none in that direction.
TEST_F(SettingsOperationsTest, NeighbouringRatesStepAlongTheStandardList)
{
    const QVector<SamplingRate>& standard = StandardSamplingRates::Get();
    // Fixes the size of the list, so that adding or dropping a standard rate shows up here first.
    ASSERT_EQ(standard.size(), 60);
    const SamplingRate day = RateOf(24, SamplingRate::Hours);
    const SamplingRate gigahertz = RateOf(1, SamplingRate::Gigahertz);
    // For a step that cannot be made, mResult is false and mTo repeats mFrom.
    struct Case
    {
        const char* mName;
        SamplingRate mFrom;
        bool mFaster;
        bool mResult;
        SamplingRate mTo;
    };
    // 0.4 s is 2.5 Hz, so its neighbours are 5 Hz and 2 Hz, and the latter comes back as 0.5 s.
    // Rates outside the list step onto its nearest end: 48 h goes faster to 24 h, and 2 GHz goes
    // slower to 1 GHz.
    const std::vector<Case> cases = {
        { "20 Hz faster", RateOf(20, SamplingRate::Hertz), true, true, RateOf(25, SamplingRate::Hertz) },
        { "20 Hz slower", RateOf(20, SamplingRate::Hertz), false, true, RateOf(10, SamplingRate::Hertz) },
        // Between 2 Hz and 5 Hz: the faster neighbour as stored, the slower one in the rate's unit.
        { "0.4 s faster", RateOf(0.4, SamplingRate::Seconds), true, true, RateOf(5, SamplingRate::Hertz) },
        { "0.4 s slower", RateOf(0.4, SamplingRate::Seconds), false, true,
            RateOf(0.5, SamplingRate::Seconds) },
        { "slower than a day, faster", RateOf(48, SamplingRate::Hours), true, true, day },
        { "slower than a day, slower", RateOf(48, SamplingRate::Hours), false, false,
            RateOf(48, SamplingRate::Hours) },
        { "faster than 1 GHz, slower", RateOf(2, SamplingRate::Gigahertz), false, true, gigahertz },
        { "faster than 1 GHz, faster", RateOf(2, SamplingRate::Gigahertz), true, false,
            RateOf(2, SamplingRate::Gigahertz) },
        { "the last entry, faster", gigahertz, true, false, gigahertz },
        { "the first entry, slower", day, false, false, day },
        // 1 s is the 1 Hz entry.
        { "1 s faster", RateOf(1, SamplingRate::Seconds), true, true, RateOf(2, SamplingRate::Hertz) },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        SamplingRate rate = testCase.mFrom;
        const bool result = testCase.mFaster ? SamplingRateList::NextFaster(standard, rate)
                                             : SamplingRateList::NextSlower(standard, rate);
        EXPECT_EQ(result, testCase.mResult);
        // Unit and value are compared separately, since 0.5 s and 2 Hz are the same rate and a
        // comparison of rates alone could miss a wrong unit.
        EXPECT_EQ(rate.GetUnit(), testCase.mTo.GetUnit());
        EXPECT_DOUBLE_EQ(rate.GetValue(), testCase.mTo.GetValue());
    }
    SamplingRate rate = RateOf(20, SamplingRate::Hertz);
    // An empty list has no neighbours: both directions refuse and the 20 Hz passed in stay
    // untouched.
    EXPECT_FALSE(SamplingRateList::NextFaster({}, rate));
    EXPECT_FALSE(SamplingRateList::NextSlower({}, rate));
    EXPECT_DOUBLE_EQ(rate.GetValue(), 20.0);
}

// Counts notices to show that a condition is connected at most once, however often it is watched.
TEST_F(SettingsOperationsTest, AWatchedConditionsChangesAreToldUntilItIsNoLongerWatched)
{
    auto* settings = static_cast<ZExperimentSettings*>(mControl->CreateSettings(2, false));
    ZStartCondition condition;
    SettingsNoticeLog log(*settings);
    settings->WatchCondition(condition);
    settings->WatchCondition(condition);
    condition.SetThreshold(ZPhysicalQuantity(0.5, 0));
    // Each WatchCondition call gives one line and the new threshold gives one, three in all. A
    // second connection would have made the threshold count twice and the total four.
    EXPECT_EQ(log.mLines, (QStringList { "conditions 2", "conditions 2", "conditions 2" }))
        << "watched twice, heard once";
    log.mLines.clear();
    settings->UnwatchCondition(condition);
    condition.SetThreshold(ZPhysicalQuantity(0.7, 0));
    settings->UnwatchCondition(condition);
    // Both UnwatchCondition calls give a line, even the second, which has nothing left to detach.
    // The threshold change between them gives none.
    EXPECT_EQ(log.mLines, (QStringList { "conditions 2", "conditions 2" }));
}

// The flag can be refused by the setter and still be true after loading, so both ways in are
// covered.
TEST_F(SettingsOperationsTest, TheCommonRateLeadsOnlyWhenItCanAndThenClearsTheSensorChoices)
{
    auto* settings = static_cast<ZExperimentSettings*>(mControl->CreateSettings(2, false));
    SettingsNoticeLog log(*settings);
    {
        // No sensor settings are kept, so the common rate cannot be made to lead.
        LogCapture errors;
        // The setter refuses: the flag stays false and no notice goes out.
        settings->SetUseCommonSamplingRate(true);
        EXPECT_FALSE(settings->GetUseCommonSamplingRateFlag());
        EXPECT_TRUE(log.mLines.isEmpty());
    }
    // An entry read from a file may lead with the common rate; giving that up is announced.
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("ExperimentSettings"));
    // Built with the entry's own name constants, so the element matches what Load looks for.
    QDomElement use = document.createElement(ZExperimentSettings::UseCommonSamplingRateElement);
    use.setAttribute(ZExperimentSettings::ValueAttribute, QStringLiteral("1"));
    element.appendChild(use);
    // Load takes the flag as stored, without the check that made the setter refuse, and raises
    // none of the logged events.
    settings->Load(element);
    // Needed as a precondition, since the rest is about giving up a flag that is set.
    ASSERT_TRUE(settings->GetUseCommonSamplingRateFlag());
    settings->SetUseCommonSamplingRate(true);
    EXPECT_TRUE(log.mLines.isEmpty()) << "no change, no notice";
    // Going from true to false is a real change and raises exactly one rate notice.
    settings->SetUseCommonSamplingRate(false);
    EXPECT_FALSE(settings->GetUseCommonSamplingRateFlag());
    EXPECT_TRUE(settings->GetTargetSensor().isNull());
    // Still true although the flag is now false and no target sensor is set, so the flag and this
    // query must not be used in place of each other.
    EXPECT_TRUE(settings->IsUsingCommonSamplingRate());
    EXPECT_EQ(log.mLines, QStringList { "rate 2" });
}

// Starts from the entry's initial 20 Hz, whose next faster standard rate is 25 Hz.
TEST_F(SettingsOperationsTest, TheCommonRateStepsOneStandardRateFasterWhileIdle)
{
    IExperimentSettings* settings = mControl->CreateSettings(2, false);
    SettingsNoticeLog log(*settings);
    // Without sensors in use every standard rate is common.
    EXPECT_EQ(settings->GetCommonSamplingRateList().size(), 60);
    settings->StepCommonSamplingRateFaster();
    EXPECT_DOUBLE_EQ(settings->GetCommonSamplingRate().GetValue(), 25.0);
    EXPECT_EQ(settings->GetCommonSamplingRate().GetUnit(), int(SamplingRate::Hertz));
    settings->SetCommonSamplingRate(RateOf(1, SamplingRate::Gigahertz));
    // Drops the notices of the steps so far, so that an empty list afterwards speaks for the last
    // step alone.
    log.mLines.clear();
    settings->StepCommonSamplingRateFaster();
    EXPECT_TRUE(log.mLines.isEmpty()) << "nothing is faster";
}

// Runs the sensor-related calls with an id that belongs to no sensor and checks that the entry is
// the same afterwards.
TEST_F(SettingsOperationsTest, WithoutSensorsTheSensorOperationsRefuseAndKeepTheCommonRate)
{
    IExperimentSettings* settings = mControl->CreateSettings(2, false);
    const QUuid sensor = QUuid::createUuid();
    // The calls are stored and run later in the listed order, all on the same entry. A call that
    // changed something would therefore also affect the cases after it.
    struct Case
    {
        const char* mName;
        std::function<bool()> mCall;
        bool mAnswer;
    };
    // Settings 2 is not the active entry, so nothing here may edit rates.
    const std::vector<Case> cases = {
        { "CanUseCommonSamplingRate", [&] { return settings->CanUseCommonSamplingRate(); }, false },
        { "SetCommonRateSensors", [&] { return settings->SetCommonRateSensors({ sensor }); }, false },
        { "CanStepCommonSensorsFaster", [&] { return settings->CanStepCommonSensorsFaster(); }, false },
        { "CanStepCommonSensorsSlower", [&] { return settings->CanStepCommonSensorsSlower(); }, false },
        { "CanEditSamplingRates", [&] { return settings->CanEditSamplingRates(); }, false },
        { "CanStepCommonSamplingRateFaster", [&] { return settings->CanStepCommonSamplingRateFaster(); },
            false },
        { "CanStepCommonSamplingRateSlower", [&] { return settings->CanStepCommonSamplingRateSlower(); },
            false },
        { "GetActiveSensorSettings", [&] { return settings->GetActiveSensorSettings() != nullptr; }, false },
        { "AddSensor", [&] { return settings->AddSensor(sensor); }, false },
        { "AddSensor null", [&] { return settings->AddSensor(QUuid()); }, false },
        { "RemoveSensor", [&] { return settings->RemoveSensor(sensor); }, false },
        { "KeepOnlySensor", [&] { return settings->KeepOnlySensor(sensor); }, true },
        { "SetActiveSensor unknown",
            [&] {
                // The outcome is read back through the active sensor settings, which stay null for
                // an unknown id.
                settings->SetActiveSensor(sensor, true);
                return settings->GetActiveSensorSettings() != nullptr;
            },
            false },
    };
    // KeepOnlySensor is the one call that answers true here, although the sensor is unknown and
    // nothing is kept.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        EXPECT_EQ(testCase.mCall(), testCase.mAnswer);
    }
    // Checked after the loop, so it covers the calls together: no sensor settings were left behind
    // and the rate is still 20 Hz.
    EXPECT_TRUE(settings->GetSensorSettingsCollection().isEmpty());
    EXPECT_TRUE(settings->GetCommonRateSensorSettings().isEmpty());
    EXPECT_DOUBLE_EQ(settings->GetCommonSamplingRate().GetValue(), 20.0);
    EXPECT_TRUE(settings->IsUsingCommonSamplingRate());
}

// Different hardware notices end in the same event, so a listener learns that sensor settings
// changed but not why.
TEST_F(SettingsOperationsTest, HardwareNoticesOfChangedAndLeavingSensorsAreToldAsSensorSettingsChanges)
{
    auto* settings = static_cast<ZExperimentSettings*>(mControl->CreateSettings(3, false));
    SettingsNoticeLog log(*settings);
    // The handlers are called directly with null, so they must raise the event without needing the
    // object.
    settings->OnSensorChanged(nullptr);
    settings->OnSensorNotification(nullptr);
    settings->OnSensorRemoving(nullptr);
    settings->OnChannelAdded(nullptr);
    settings->OnChannelRemoved(nullptr);
    settings->NotifySensorSettingsChanged();
    EXPECT_EQ(log.mLines.size(), 6);
    // Together with the size above this shows that all six lines are sensor notices for entry 3,
    // one per call.
    EXPECT_EQ(log.mLines.filter(QStringLiteral("sensors 3")).size(), 6);
    log.mLines.clear();
    // The general hardware notice is the exception and is not passed on as a sensor settings
    // change.
    settings->OnHardwareNotification(nullptr);
    EXPECT_TRUE(log.mLines.isEmpty());
}
