/*
 * Tests how sampling rates are held, clamped, stepped, shared and saved, both by a single
 * ZSensorSettings and by the ZExperimentSettings that owns a collection of them. Several fixtures
 * override LoadCatalog to edit the catalog text, so one attribute of a sensor changes while the
 * rest of the set-up stays as it was. Tests then create settings through mControl, usually make
 * them active, and act on them directly, through the sensors or by raising hub events. Activating
 * settings 2 is how a test makes settings 1 inactive. Removed sensors leave the live collection
 * for a detached map that keeps the same entry object, so many checks compare pointers as well as
 * rates.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/ProbeOnHubFixture.h"
#include "tests/support/hardware/SamplingCatalog.h"
#include "tests/support/xml/DomComparison.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateList.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/StandardSamplingRates.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZSensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZCommonSamplingRateRangeEventArgs.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/events/SensorEventArgs.h"

#include <QBuffer>
#include <QDomDocument>

#include <memory>

using namespace ExperimentControls;

namespace {

// The probe's datasheet default rate replaced by the parameter.
struct DefaultRateCase
{
    // Pasted unquoted into the DefaultRate attribute, so it must be in the catalog's own notation,
    // such as "2Hz" or "1s".
    const char* mDefaultRate;
    // Expected number in the unit of mUnit, which need not be the unit written in mDefaultRate:
    // "100Hz" is expected back as 0.01 seconds.
    double mValue;
    // A SamplingRate unit kept as int, because GetUnit() is compared with int values throughout
    // these tests.
    int mUnit;
};

// Runs the same checks for each default rate; the parameter is already needed while the catalog
// loads, not just in the test body.
class ProbeDefaultRateTest : public ProbeOnHubFixture, public ::testing::WithParamInterface<DefaultRateCase>
{
protected:
    bool LoadCatalog() override
    {
        QByteArray text = SamplingCatalog::Text();
        // The search text must match the catalog byte for byte. QByteArray::replace leaves the
        // text alone and reports nothing when there is no match, so a change to the Probe line in
        // the catalog has to be repeated here.
        text.replace(R"(<Sensor ID="9201" Name="Probe" DefaultRate="100Hz")",
            QByteArray(R"(<Sensor ID="9201" Name="Probe" DefaultRate=")") + GetParam().mDefaultRate + "\"");
        QBuffer buffer;
        // setData must come before the buffer is opened, since Qt ignores it on an open QBuffer.
        buffer.setData(text);
        return ZDatasheetCatalog::Instance().LoadFrom(buffer);
    }
};

// The probe with a burst maximum of 10 kHz.
class BurstProbeTest : public ProbeOnHubFixture
{
protected:
    bool LoadCatalog() override
    {
        QByteArray text = SamplingCatalog::Text();
        // MaxRate stays at 1000Hz beside the new burst limit, so the test can tell the two apart:
        // the shortest period is 0.001 s under the first and 0.0001 s under the second.
        text.replace(R"(Name="Probe" DefaultRate="100Hz" MaxRate="1000Hz")",
            R"(Name="Probe" DefaultRate="100Hz" MaxRate="1000Hz" MaxBurstRate="10000Hz")");
        QBuffer buffer;
        buffer.setData(text);
        return ZDatasheetCatalog::Instance().LoadFrom(buffer);
    }
};

// The probe in a catalog group: 30 takes no part, 13 and 16 have fixed rates.
class GroupedProbeTest : public ProbeOnHubFixture, public ::testing::WithParamInterface<int>
{
protected:
    bool LoadCatalog() override
    {
        QByteArray text = SamplingCatalog::Text();
        // The new group goes in right after an existing one, which keeps the XML well formed. With
        // parameter 13 the added element is <Group ID="13" SensorIDs="9201"/>, where 9201 is the
        // probe's catalog ID.
        text.replace(R"(<Group ID="25" SensorIDs="1"/>)",
            QByteArray(R"(<Group ID="25" SensorIDs="1"/><Group ID=")") + QByteArray::number(GetParam())
                + R"(" SensorIDs="9201"/>)");
        QBuffer buffer;
        buffer.setData(text);
        return ZDatasheetCatalog::Instance().LoadFrom(buffer);
    }
};

// The "Tenth" sensor can run no faster than 20 Hz.
class SlowSecondSensorTest : public ProbeOnHubFixture
{
protected:
    bool LoadCatalog() override
    {
        QByteArray text = SamplingCatalog::Text();
        // A maximum of 20 Hz means no period shorter than 0.05 s, which is well short of the 1000
        // Hz the probe can reach. The default of 10 Hz is left in place so that a result of 0.05 s
        // cannot be mistaken for it.
        text.replace(R"(Name="Tenth" DefaultRate="10Hz" MaxRate="1000Hz")",
            R"(Name="Tenth" DefaultRate="10Hz" MaxRate="20Hz")");
        QBuffer buffer;
        buffer.setData(text);
        return ZDatasheetCatalog::Instance().LoadFrom(buffer);
    }
};

// Counts the SensorSettingsChanged events of one settings object and ignores their arguments. The
// count runs on for the life of the object, so a test creates it after any set-up whose events
// should not be included.
class SettingsChangeCounter : public ZEventHandlerHost
{
public:
    explicit SettingsChangeCounter(IExperimentSettings& settings)
    {
        // The delegate is bound to this object's address, so the counter has to stay in place
        // while it is subscribed.
        settings.SensorSettingsChanged.AddHandler(ZTwoArgDelegate(this, &SettingsChangeCounter::OnChanged));
    }
    void OnChanged(IExperimentSettings&, ZExperimentSettingsEventArgs&) { ++mCount; }
    int mCount = 0;
};

// Listens on the control rather than on one settings object. A test may set mCount back to 0
// between steps to count only what follows.
class RangeListener : public ZEventHandlerHost
{
public:
    explicit RangeListener(IExperimentControl& control)
    {
        control.CommonSamplingRateRangeChanged.AddHandler(ZTwoArgDelegate(this, &RangeListener::OnRange));
    }
    void OnRange(IExperimentControl&, ZCommonSamplingRateRangeEventArgs&) { ++mCount; }
    int mCount = 0;
};

// Uses the catalog unedited, where the probe defaults to 100 Hz and has a maximum of 1000 Hz.
class SensorSettingsTest : public ProbeOnHubFixture
{
protected:
    // Creates settings 1 and makes them active, which stepping and the hub's applied periods
    // depend on. The returned pointer is borrowed: no test deletes it.
    ZExperimentSettings* ActiveSettings()
    {
        // The cast is unchecked and relies on CreateSettings producing a ZExperimentSettings.
        auto* settings = static_cast<ZExperimentSettings*>(mControl->CreateSettings(1, false));
        mControl->SetActiveSettings(1);
        return settings;
    }
    // Places the fast sensor at position 1, the same position the tests later pass to
    // GetChannels() to remove it. Announcing it is what lets the hub tell the active settings,
    // which then hold an entry without a call to AddSensor. Returns null if the placement fails,
    // so callers assert on the result.
    OrvikSensor* PlaceFast()
    {
        OrvikSensor* fast = mInterface->PlaceSensor(SamplingCatalog::FastSensor, 1);
        if (fast)
            fast->Announce();
        return fast;
    }
    // Stricter than comparing periods: the unit must match too, so 50 Hz and 0.02 s are different
    // here. Used where a test has to prove that the unit was kept. The comparison is exact,
    // without a tolerance.
    static bool Same(const SamplingRate& rate, double value, int unit)
    {
        return rate.GetUnit() == unit && rate.GetRealValue() == value;
    }
};

} // namespace

TEST_P(ProbeDefaultRateTest, ASensorStartsAtItsDefaultRateWithOneSecondHeldInHertz)
{
    const DefaultRateCase& expected = GetParam();
    // Built directly rather than through AddSensor, so the checks see what the constructor alone
    // sets up.
    ZSensorSettings settings(0, mProbe);
    EXPECT_EQ(settings.GetSamplingRate().GetUnit(), expected.mUnit);
    EXPECT_DOUBLE_EQ(settings.GetSamplingRate().GetRealValue(), expected.mValue);
    // NoUnit marks the true rate as not set yet; a new object has only its requested rate.
    EXPECT_EQ(settings.GetTrueSamplingRate().GetUnit(), int(SamplingRate::NoUnit));

    // Alone on the hub, the sensor leads the settings at that rate.
    auto* owner = static_cast<ZExperimentSettings*>(mControl->CreateSettings(1, false));
    // Joining an empty collection makes the sensor both target and active sensor, and the common
    // rate takes over its value together with its unit.
    ASSERT_TRUE(owner->AddSensor(mProbe->GetEUID()));
    EXPECT_EQ(owner->GetTargetSensor(), mProbe->GetEUID());
    EXPECT_EQ(owner->GetActiveSensorUid(), mProbe->GetEUID());
    EXPECT_EQ(owner->GetCommonSamplingRate().GetUnit(), expected.mUnit);
    EXPECT_DOUBLE_EQ(owner->GetCommonSamplingRate().GetRealValue(), expected.mValue);
    EXPECT_FALSE(owner->AddSensor(mProbe->GetEUID())) << "a sensor joins once";
}

// A default becomes a period in seconds, so 2 Hz gives 1 / 2 = 0.5 s and 100 Hz gives 0.01 s. A
// period of exactly one second is the exception and is held as 1 Hz.
INSTANTIATE_TEST_SUITE_P(DefaultRates, ProbeDefaultRateTest,
    ::testing::Values(DefaultRateCase { "1s", 1.0, int(SamplingRate::Hertz) },
        DefaultRateCase { "2Hz", 0.5, int(SamplingRate::Seconds) },
        DefaultRateCase { "100Hz", 0.01, int(SamplingRate::Seconds) }));

TEST_F(SensorSettingsTest, TheAvailableRatesRunInclusivelyFromTheSlowestToTheFastestPeriod)
{
    ZSensorSettings settings(0, mProbe);
    const QVector<SamplingRate>& rates = settings.GetAvailableSamplingRates();
    ASSERT_FALSE(rates.isEmpty());
    // The list runs from the longest period to the shortest, so bounding the first entry by one
    // hour bounds them all at the slow end. It is an upper bound because the first entry need not
    // be exactly 3600 s.
    EXPECT_LE(SamplingRateList::PeriodOf(rates.first()), 3600.0);
    EXPECT_DOUBLE_EQ(
        SamplingRateList::PeriodOf(rates.last()), ExperimentHardware::FastestPeriod(mProbe, false));
    for (const SamplingRate& rate : rates)
        EXPECT_TRUE(SamplingRateList::Contains(StandardSamplingRates::Get(), rate));

    // A sensor without a slowest limit takes every standard rate down to the slowest.
    ZSensorSettings unplaced(0, nullptr);
    EXPECT_TRUE(SamplingRateList::AreEqual(
        unplaced.GetAvailableSamplingRates().first(), StandardSamplingRates::Get().first()));
}

TEST_F(SensorSettingsTest, ClampingGivesTheLimitInSecondsAndKeepsARateWithinInItsUnit)
{
    ZSensorSettings settings(0, mProbe);
    // Asked from the hardware layer instead of written as a number, so the expectation follows the
    // probe's catalog entry.
    const double fastest = ExperimentHardware::FastestPeriod(mProbe, true);
    // Two hours is a period of 7200 s and is cut to 3600 s; 1 MHz is 0.000001 s and is raised to
    // the probe's fastest period. Both come back in seconds although they went in as hours and
    // megahertz. 20 Hz is 0.05 s, lies between the limits and is left as it was.
    struct Case
    {
        const char* mName;
        SamplingRate mIn;
        double mValue;
        int mUnit;
    } cases[] = {
        { "slower than the slowest", SamplingRate(2.0, int(SamplingRate::Hours)), 3600.0,
            int(SamplingRate::Seconds) },
        { "faster than the fastest", SamplingRate(1.0, int(SamplingRate::Megahertz)), fastest,
            int(SamplingRate::Seconds) },
        { "within", SamplingRate(20.0, int(SamplingRate::Hertz)), 20.0, int(SamplingRate::Hertz) },
    };
    // The loop takes a mutable reference because ClampSamplingRate rewrites its argument in place.
    for (Case& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        // True is returned for the rate within range as well, so the result does not tell whether
        // anything was changed.
        EXPECT_TRUE(settings.ClampSamplingRate(testCase.mIn));
        EXPECT_EQ(testCase.mIn.GetUnit(), testCase.mUnit);
        EXPECT_DOUBLE_EQ(testCase.mIn.GetRealValue(), testCase.mValue);
    }
}

TEST_F(SensorSettingsTest, SteppingStopsAtTheEndsOfTheListAndGoesThroughTheOwner)
{
    ZExperimentSettings* settings = ActiveSettings();
    ASSERT_TRUE(settings->AddSensor(mProbe->GetEUID()));
    // value() gives null for a missing key and dynamic_cast gives null for a wrong type, so the
    // assertion below covers both.
    auto* sensor
        = dynamic_cast<ZSensorSettings*>(settings->GetSensorSettingsCollection().value(mProbe->GetEUID()));
    ASSERT_NE(sensor, nullptr);
    // Copied by value, so the expected entries stay fixed whatever the steps below do to the
    // sensor's own list.
    const QVector<SamplingRate> rates = sensor->GetAvailableSamplingRates();

    // Faster means further along the list. At the last entry only a decrease is possible, and it
    // moves to index size - 2.
    sensor->SetSamplingRate(rates.last());
    EXPECT_FALSE(sensor->CanIncreaseSamplingRate());
    ASSERT_TRUE(sensor->CanDecreaseSamplingRate());
    sensor->DecreaseSamplingRate();
    EXPECT_TRUE(SamplingRateList::AreEqual(sensor->GetSamplingRate(), rates.at(rates.size() - 2)));
    // The owner put the step on the hardware.
    EXPECT_DOUBLE_EQ(ExperimentHardware::CurrentPeriod(mProbe, true),
        SamplingRateList::PeriodOf(rates.at(rates.size() - 2)));

    sensor->SetSamplingRate(rates.first());
    EXPECT_FALSE(sensor->CanDecreaseSamplingRate());
    EXPECT_TRUE(sensor->CanIncreaseSamplingRate());

    // Not the active settings: no step at all.
    mControl->CreateSettings(2, false);
    mControl->SetActiveSettings(2);
    EXPECT_FALSE(sensor->CanIncreaseSamplingRate());
    sensor->IncreaseSamplingRate();
    EXPECT_TRUE(SamplingRateList::AreEqual(sensor->GetSamplingRate(), rates.first()));
}

TEST_F(SensorSettingsTest, ASecondSensorTakesTheLeadingRateAndTheLeaderStays)
{
    ZExperimentSettings* settings = ActiveSettings();
    ASSERT_TRUE(settings->AddSensor(mProbe->GetEUID()));
    OrvikSensor* fast = PlaceFast();
    ASSERT_NE(fast, nullptr);
    // The hub told the settings of the new sensor.
    ISensorSettings* entry = settings->GetSensorSettingsCollection().value(fast->GetEUID(), nullptr);
    ASSERT_NE(entry, nullptr);
    // The newcomer adopts the leader's rate: the probe's default of 100 Hz, which is 0.01 s.
    EXPECT_EQ(settings->GetActiveSensorUid(), mProbe->GetEUID());
    EXPECT_TRUE(
        SamplingRateList::AreEqual(entry->GetSamplingRate(), SamplingRate(0.01, int(SamplingRate::Seconds))));

    // Removing keeps the settings aside; coming back brings the rate back, unlinked.
    SamplingRate chosen(0.5, int(SamplingRate::Seconds));
    // A rate different from the leader's 0.01 s, so that after the return the test can tell a
    // restored rate from one adopted afresh.
    entry->SetSamplingRate(chosen);
    ASSERT_TRUE(settings->RemoveSensor(fast->GetEUID()));
    EXPECT_FALSE(settings->GetSensorSettingsCollection().contains(fast->GetEUID()));
    // The same object is moved to the detached map, not copied. Pointers to an entry therefore
    // stay usable across a removal and a return.
    EXPECT_EQ(settings->GetDetachedSensorSettings().value(fast->GetEUID(), nullptr), entry);
    EXPECT_FALSE(settings->RemoveSensor(fast->GetEUID())) << "already gone";
    settings->OnSensorRestored(fast);
    EXPECT_EQ(settings->GetSensorSettingsCollection().value(fast->GetEUID(), nullptr), entry);
    EXPECT_TRUE(SamplingRateList::AreEqual(entry->GetSamplingRate(), chosen));
    EXPECT_TRUE(static_cast<ZSensorSettings*>(entry)->GetLinkedSettings().isEmpty());

    // Keeping only the probe detaches the other and lets the common rate lead.
    ASSERT_TRUE(settings->KeepOnlySensor(mProbe->GetEUID()));
    EXPECT_EQ(settings->GetSensorSettingsCollection().keys(), QList<QUuid> { mProbe->GetEUID() });
    EXPECT_TRUE(settings->IsUsingCommonSamplingRate());
}

TEST_F(SensorSettingsTest, TheCommonRateFollowsRunningSensorsAndTellsTheRange)
{
    ZExperimentSettings* settings = ActiveSettings();
    RangeListener listener(*mControl);
    const SamplingRate before = settings->GetCommonSamplingRate();

    // Without a running sensor there is no range to report, so the update neither raises the event
    // nor touches the common rate.
    mProbe->SetUserTurnedOn(false);
    settings->UpdateCommonSamplingRate(0, mProbe);
    EXPECT_EQ(listener.mCount, 0) << "no running sensor";
    EXPECT_TRUE(SamplingRateList::AreEqual(settings->GetCommonSamplingRate(), before));

    // Turning it on already brings the common rate in range through the hub.
    mProbe->SetUserTurnedOn(true);
    EXPECT_EQ(listener.mCount, 1);
    // Clears the event caused by turning the probe on, so the next count covers only the two calls
    // below.
    listener.mCount = 0;
    // Two hours is 7200 s, longer than the probe's slowest period, so the update falls back to its
    // default of 100 Hz, held as 0.01 s.
    settings->SetCommonSamplingRate(SamplingRate(2.0, int(SamplingRate::Hours)));
    settings->UpdateCommonSamplingRate(0, mProbe);
    EXPECT_EQ(listener.mCount, 1);
    // Out of the probe's range: its default rate.
    EXPECT_TRUE(SamplingRateList::AreEqual(
        settings->GetCommonSamplingRate(), SamplingRate(0.01, int(SamplingRate::Seconds))));
}

TEST_F(SensorSettingsTest, CommonRateSensorsShareTheMiddleRateWhenTheCommonOneIsNotShared)
{
    ZExperimentSettings* settings = ActiveSettings();
    ASSERT_TRUE(settings->AddSensor(mProbe->GetEUID()));
    OrvikSensor* fast = PlaceFast();
    ASSERT_NE(fast, nullptr);
    // One unknown id makes the whole call fail, and the valid probe id beside it is not kept
    // either.
    EXPECT_FALSE(settings->SetCommonRateSensors({ mProbe->GetEUID(), QUuid::createUuid() }));
    EXPECT_TRUE(settings->GetCommonRateSensorSettings().isEmpty());

    // 1 MHz is stored so that the common rate is not one the two sensors share, which forces the
    // fallback to the middle of the shared list.
    settings->StoreCommonSamplingRate(SamplingRate(1.0, int(SamplingRate::Megahertz)));
    ASSERT_TRUE(settings->SetCommonRateSensors({ mProbe->GetEUID(), fast->GetEUID() }));
    const QVector<SamplingRate>& shared = settings->GetSensorCommonRateList();
    ASSERT_FALSE(shared.isEmpty());
    // Integer division: of 9 shared rates index 4 is taken, of 8 also index 4. A step in both
    // directions, as checked below, needs a neighbour on each side and so at least three shared
    // rates.
    const SamplingRate middle = shared.at(shared.size() / 2);
    for (ISensorSettings* entry : settings->GetCommonRateSensorSettings())
        EXPECT_TRUE(SamplingRateList::AreEqual(entry->GetSamplingRate(), middle));
    EXPECT_TRUE(settings->CanStepCommonSensorsFaster());
    EXPECT_TRUE(settings->CanStepCommonSensorsSlower());

    // A sensor taken off the settings is no longer stepped with the others.
    ASSERT_TRUE(settings->RemoveSensor(fast->GetEUID()));
    EXPECT_EQ(settings->GetCommonRateSensorSettings().keys(), QList<QUuid>({ mProbe->GetEUID() }));
    // Both sensors are put back into the common-rate set first, so that finding it empty later is
    // due to the reload and not to the removal above.
    ASSERT_TRUE(settings->AddSensor(fast->GetEUID()));
    ASSERT_TRUE(settings->SetCommonRateSensors({ mProbe->GetEUID(), fast->GetEUID() }));

    // Reloading replaces the sensor settings: no common-rate sensor may point at the old ones.
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("ExperimentSettings"));
    document.appendChild(saved);
    settings->Save(saved);
    settings->Load(saved);
    EXPECT_TRUE(settings->GetCommonRateSensorSettings().isEmpty());
    EXPECT_FALSE(settings->CanStepCommonSensorsFaster());
}

TEST_F(SensorSettingsTest, SensorRatesSaveLoadAndCompareEqualWhileUnknownSensorsDrop)
{
    ZExperimentSettings* settings = ActiveSettings();
    ASSERT_TRUE(settings->AddSensor(mProbe->GetEUID()));
    OrvikSensor* fast = PlaceFast();
    ASSERT_NE(fast, nullptr);
    // A reference to the live collection, so the rates set through it are the ones that get saved.
    SensorSettingsCollection& sensors = settings->GetSensorSettingsCollection();
    ASSERT_EQ(sensors.size(), 2);
    // The two rates use different units on purpose: a save that turned everything into seconds
    // would lose the 20 Hz form checked after loading.
    sensors.value(mProbe->GetEUID())->SetSamplingRate(SamplingRate(20.0, int(SamplingRate::Hertz)));
    sensors.value(fast->GetEUID())->SetSamplingRate(SamplingRate(2.5, int(SamplingRate::Kilohertz)));

    QDomDocument first;
    QDomElement saved = first.createElement(QStringLiteral("ExperimentSettings"));
    first.appendChild(saved);
    settings->Save(saved);
    // QDomElement is a handle to a shared node, so anything appended to collection also appears
    // inside saved.
    QDomElement collection = saved.firstChildElement(QStringLiteral("SensorSettingsCollection"));
    ASSERT_EQ(collection.elementsByTagName(QStringLiteral("SensorSettings")).size(), 2);

    // A third element names a sensor the hub does not know.
    QDomElement stranger = first.createElement(QStringLiteral("SensorSettings"));
    stranger.setAttribute(QStringLiteral("SensorUid"), QUuid::createUuid().toString());
    stranger.setAttribute(QStringLiteral("SamplingRate"), QStringLiteral("5"));
    collection.appendChild(stranger);

    // Loads into settings 2, which are never made active, so loading must not depend on being the
    // active settings.
    auto* loaded = static_cast<ZExperimentSettings*>(mControl->CreateSettings(2, false));
    loaded->Load(saved);
    ASSERT_EQ(loaded->GetSensorSettingsCollection().size(), 2);
    const SamplingRate probeRate
        = loaded->GetSensorSettingsCollection().value(mProbe->GetEUID())->GetSamplingRate();
    EXPECT_TRUE(Same(probeRate, 20.0, int(SamplingRate::Hertz)));

    // The unknown sensor was dropped on loading and is absent from the second save, so it has to
    // leave the first document before the two are compared.
    collection.removeChild(stranger);
    QDomDocument second;
    QDomElement again = second.createElement(QStringLiteral("ExperimentSettings"));
    second.appendChild(again);
    loaded->Save(again);
    QString difference;
    EXPECT_TRUE(SameElement(saved, again, &difference)) << difference.toStdString();
}

TEST_F(SensorSettingsTest, LinkedSettingsMirrorEachOtherAndShareRatesOnlyWhileInUse)
{
    OrvikSensor* fast = PlaceFast();
    ASSERT_NE(fast, nullptr);
    // Held by pointer so that the test can destroy this side of the link while the other one lives
    // on.
    auto probe = std::make_unique<ZSensorSettings>(0, mProbe);
    ZSensorSettings other(0, fast);
    probe->LinkWith(&other);
    EXPECT_TRUE(other.GetLinkedSettings().isEmpty()) << "the interface ties no rates";

    // Tying has to be switched on before LinkWith. The earlier call linked nothing and is not made
    // up for later, so it is repeated below.
    mInterface->TieSensorRates(true);
    probe->SetSamplingRate(SamplingRate(50.0, int(SamplingRate::Hertz)));
    probe->LinkWith(&other);
    // Each side files the other under the other sensor's id, and one call sets up both directions.
    // The rate goes from the caller to the argument, so the probe's 50 Hz replaces what the other
    // side had.
    EXPECT_EQ(probe->GetLinkedSettings().value(fast->GetEUID()), &other);
    EXPECT_EQ(other.GetLinkedSettings().value(mProbe->GetEUID()), probe.get());
    EXPECT_TRUE(Same(other.GetSamplingRate(), 50.0, int(SamplingRate::Hertz))) << "the rate follows the link";

    probe->SetSamplingRate(SamplingRate(10.0, int(SamplingRate::Hertz)));
    EXPECT_TRUE(Same(other.GetSamplingRate(), 10.0, int(SamplingRate::Hertz)));
    // Turning the probe off keeps the link but stops the spreading: the probe's settings are given
    // 5 Hz while the other side stays at 10 Hz.
    mProbe->SetUserTurnedOn(false);
    probe->SetSamplingRate(SamplingRate(5.0, int(SamplingRate::Hertz)));
    EXPECT_TRUE(Same(other.GetSamplingRate(), 10.0, int(SamplingRate::Hertz))) << "not in use: no spreading";

    // No dangling link once one side is gone (AddressSanitizer watches the other's map).
    probe.reset();
    EXPECT_TRUE(other.GetLinkedSettings().isEmpty());
    other.SetSamplingRate(SamplingRate(1.0, int(SamplingRate::Hertz)));
}

TEST_F(BurstProbeTest, FastMonitoringOpensTheListUpToTheBurstMaximum)
{
    ZExperimentSettings* settings = static_cast<ZExperimentSettings*>(mControl->CreateSettings(1, false));
    mControl->SetActiveSettings(1);
    // Id 1 matches the settings activated above, whose recording mode the rebuilt list reflects.
    ZSensorSettings sensor(1, mProbe);
    EXPECT_DOUBLE_EQ(SamplingRateList::PeriodOf(sensor.GetAvailableSamplingRates().last()), 0.001);
    settings->SetRecordingMode(FastMonitor);
    // This object is not an entry of the settings, so the test rebuilds its list itself after the
    // mode change.
    sensor.RebuildAvailableSamplingRates();
    EXPECT_DOUBLE_EQ(SamplingRateList::PeriodOf(sensor.GetAvailableSamplingRates().last()), 0.0001);
}

TEST_P(GroupedProbeTest, AGroupedSensorGetsNoSensorSettings)
{
    auto* settings = static_cast<ZExperimentSettings*>(mControl->CreateSettings(1, false));
    SettingsChangeCounter changes(*settings);
    // The handler is called directly, so the result depends only on the settings' own check of the
    // group.
    settings->OnSensorAdded(mProbe);
    EXPECT_TRUE(settings->GetSensorSettingsCollection().isEmpty());
    // Only a fixed rate is announced; group 30 is not heard at all.
    EXPECT_EQ(changes.mCount, GetParam() == 30 ? 0 : 1);
    // Removing and restoring a sensor that never had an entry must not create one. The change
    // count is checked before this, so events from these two calls play no part.
    settings->OnSensorRemoved(mProbe);
    settings->OnSensorRestored(mProbe);
    EXPECT_TRUE(settings->GetDetachedSensorSettings().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Groups, GroupedProbeTest, ::testing::Values(30, 13, 16));

TEST_F(SensorSettingsTest, RatesMayBeEditedWhenIdleOrMonitoringButNotWhileRecording)
{
    ZExperimentSettings* settings = ActiveSettings();
    ASSERT_TRUE(settings->AddSensor(mProbe->GetEUID()));
    auto* sensor
        = static_cast<ZSensorSettings*>(settings->GetSensorSettingsCollection().value(mProbe->GetEUID()));
    // 10 Hz lies away from both ends of the probe's range, so whether a step is allowed depends on
    // the controller's state and not on the list running out.
    sensor->SetSamplingRate(SamplingRate(10.0, int(SamplingRate::Hertz)));
    // The answers expected in one controller state: editing, applying to hardware, stepping up,
    // and cancelling a rate change.
    struct Expected
    {
        bool mEdit;
        bool mApply;
        bool mStep;
        bool mCancel;
    };
    // Captures by reference, so each call reads the controller's state at that moment.
    const auto check = [&](const Expected& expected) {
        EXPECT_EQ(settings->CanEditSamplingRates(), expected.mEdit);
        EXPECT_EQ(settings->CanApplyRatesToHardware(), expected.mApply);
        EXPECT_EQ(sensor->CanIncreaseSamplingRate(), expected.mStep);
        // Old and new rate are the same, which leaves the controller's state as the deciding
        // factor.
        Conditions::ZSensorSamplingRateEventArgs query(
            mProbe->GetEUID(), sensor->GetSamplingRate(), sensor->GetSamplingRate(), settings);
        settings->OnSensorRateChanging(*mControl, query);
        EXPECT_EQ(query.Cancel, expected.mCancel);
        // Idle gives Handled true. Monitoring gives false although the change is allowed, and
        // recording gives false because the change is cancelled.
        EXPECT_EQ(query.Handled, !expected.mCancel && mControl->GetState() != Monitoring);
    };
    {
        SCOPED_TRACE("idle");
        check({ true, true, true, false });
    }
    {
        SCOPED_TRACE("monitoring");
        ASSERT_TRUE(mControl->StartMonitoring());
        check({ true, true, true, false });
        // Back to idle, so that the recording block does not start from a monitoring controller.
        mControl->Stop();
    }
    {
        SCOPED_TRACE("recording");
        ZNumberedObjectID run;
        ASSERT_TRUE(mControl->RecordNewRun(run));
        ASSERT_EQ(mControl->GetState(), int(Recording));
        check({ false, false, false, true });
        // A busy controller leaves the sensor's rate alone.
        const SamplingRate before = sensor->GetSamplingRate();
        SamplingRate rate(1.0, int(SamplingRate::Hertz));
        settings->SetSensorSamplingRate(mProbe, rate);
        // The entry still has its 10 Hz; the requested 1 Hz was not taken.
        EXPECT_TRUE(Same(sensor->GetSamplingRate(), before.GetRealValue(), before.GetUnit()));
        mControl->Stop();
    }
}

TEST_F(SlowSecondSensorTest, ASecondSensorTooSlowForTheLeadingRateTakesItsFastest)
{
    auto* settings = static_cast<ZExperimentSettings*>(mControl->CreateSettings(1, false));
    mControl->SetActiveSettings(1);
    ASSERT_TRUE(settings->AddSensor(mProbe->GetEUID()));
    // The leader is set to 0.001 s, or 1000 Hz, far beyond the 20 Hz the second sensor can do.
    settings->GetSensorSettingsCollection()
        .value(mProbe->GetEUID())
        ->SetSamplingRate(SamplingRate(0.001, int(SamplingRate::Seconds)));
    OrvikSensor* tenth = mInterface->PlaceSensor(SamplingCatalog::TenHertzDefaultSensor, 1);
    ASSERT_NE(tenth, nullptr);
    tenth->Announce();
    ISensorSettings* entry = settings->GetSensorSettingsCollection().value(tenth->GetEUID(), nullptr);
    ASSERT_NE(entry, nullptr);
    // The closest the sensor can come to 0.001 s is 1 / 20 = 0.05 s. Its own default of 10 Hz
    // would have given 0.1 s.
    EXPECT_DOUBLE_EQ(SamplingRateList::PeriodOf(entry->GetSamplingRate()), 0.05);
    EXPECT_EQ(settings->GetActiveSensorUid(), mProbe->GetEUID());

    // A copy clones the entries for its own id and keeps their rates.
    auto* copy = static_cast<ZExperimentSettings*>(mControl->CreateSettings(2, false));
    copy->CopyFrom(*settings);
    ASSERT_EQ(copy->GetSensorSettingsCollection().keys(), settings->GetSensorSettingsCollection().keys());
    auto* cloned = static_cast<ZSensorSettings*>(copy->GetSensorSettingsCollection().value(tenth->GetEUID()));
    // Cloned entries must be separate objects, or changing a rate in one settings object would
    // change it in the other.
    EXPECT_NE(cloned, entry);
    EXPECT_EQ(cloned->GetSettingsId(), 2);
    EXPECT_TRUE(SamplingRateList::AreEqual(cloned->GetSamplingRate(), entry->GetSamplingRate()));
}

TEST_F(SensorSettingsTest, TheHubsRateNoticesReachTheSensorSettings)
{
    ZExperimentSettings* settings = ActiveSettings();
    ASSERT_TRUE(settings->AddSensor(mProbe->GetEUID()));
    ISensorSettings* entry = settings->GetSensorSettingsCollection().value(mProbe->GetEUID());
    // Subscribed after AddSensor, so the counts below start from zero without the event of the
    // sensor joining.
    SettingsChangeCounter changes(*settings);
    Korvel::SensorEventArgs args(mProbe);

    // A reset pulls a rate beyond the sensor's fastest back to that fastest.
    entry->SetSamplingRate(SamplingRate(1.0, int(SamplingRate::Megahertz)));
    mHub->OnSensorSampleRateReset.Raise(*mHub, args);
    EXPECT_TRUE(Same(entry->GetSamplingRate(), ExperimentHardware::FastestPeriod(mProbe, true),
        int(SamplingRate::Seconds)));
    EXPECT_EQ(changes.mCount, 1);

    // An applied period is taken in the unit the entry had.
    entry->SetSamplingRate(SamplingRate(10.0, int(SamplingRate::Hertz)));
    // The period is put on the sensor before the event is raised, because the event arguments name
    // only the sensor. 0.5 s becomes 1 / 0.5 = 2 Hz, since the entry was in hertz.
    mProbe->SetSamplePeriods(0.5);
    mHub->OnSensorSampleRateChanged.Raise(*mHub, args);
    EXPECT_TRUE(Same(entry->GetSamplingRate(), 2.0, int(SamplingRate::Hertz)));
    EXPECT_EQ(changes.mCount, 2);

    // Settings that are not active ignore applied periods.
    mControl->CreateSettings(2, false);
    mControl->SetActiveSettings(2);
    // If it were taken over, 0.25 s would show up as 4 Hz; the entry must stay at 2 Hz.
    mProbe->SetSamplePeriods(0.25);
    mHub->OnSensorSampleRateChanged.Raise(*mHub, args);
    EXPECT_TRUE(Same(entry->GetSamplingRate(), 2.0, int(SamplingRate::Hertz)));
}

TEST_F(SensorSettingsTest, SettingsOfADeletedSensorNeverReachForItAndFollowTheSensorThatComesBack)
{
    ZExperimentSettings* settings = ActiveSettings();
    ASSERT_TRUE(settings->AddSensor(mProbe->GetEUID()));
    OrvikSensor* fast = PlaceFast();
    ASSERT_NE(fast, nullptr);
    // Copied while the sensor exists. After RemoveSensor the pointer fast dangles, and the id is
    // the only way left to find the entry.
    const QUuid uid = fast->GetEUID();
    ISensorSettings* entry = settings->GetSensorSettingsCollection().value(uid, nullptr);
    ASSERT_NE(entry, nullptr);
    const SamplingRate chosen(0.5, int(SamplingRate::Seconds));
    entry->SetSamplingRate(chosen);

    // Removed for good: the sensor is deleted while its settings wait aside.
    ASSERT_TRUE(mInterface->RemoveSensor(mInterface->GetChannels().value(1), false, false, nullptr));
    EXPECT_EQ(settings->GetDetachedSensorSettings().value(uid, nullptr), entry);
    // The detached entry lets go of its sensor pointer when the sensor is deleted but keeps its id
    // and rate.
    EXPECT_EQ(static_cast<ZSensorSettings*>(entry)->GetSensor(), nullptr);

    // The same sensor read back from a saved set-up is a new object under the old id: the old
    // settings follow it.
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Sensor"));
    saved.setAttribute(QStringLiteral("ID"), SamplingCatalog::FastSensor);
    saved.setAttribute(QStringLiteral("EUID"), uid.toString());
    saved.setAttribute(QStringLiteral("Name"), QStringLiteral("Fast"));
    // Lives on the stack of this test while the settings belong to the fixture's control, so it
    // must be taken off the settings again before the test ends.
    OrvikSensor again;
    ASSERT_TRUE(again.LoadIdentity(saved));
    ASSERT_EQ(again.GetEUID(), uid);
    // The entry is matched by EUID, not by object address: the detached entry returns to the
    // collection, points at the new sensor and keeps the chosen 0.5 s.
    settings->OnSensorAdded(&again);
    EXPECT_EQ(settings->GetSensorSettingsCollection().value(uid, nullptr), entry);
    EXPECT_EQ(entry->GetSensor(), &again);
    EXPECT_TRUE(SamplingRateList::AreEqual(entry->GetSamplingRate(), chosen));
    // Clears the entry's pointer to the local sensor, so nothing refers to it once it goes out of
    // scope.
    settings->OnSensorRemoved(&again);
    EXPECT_EQ(entry->GetSensor(), nullptr);

    // Put aside while present, then deleted: destroying the settings must not reach for it.
    OrvikSensor* third = PlaceFast();
    ASSERT_NE(third, nullptr);
    ISensorSettings* thirdEntry = settings->GetSensorSettingsCollection().value(third->GetEUID(), nullptr);
    ASSERT_NE(thirdEntry, nullptr);
    // The order matters here: the entry is detached while its sensor still exists, and only then
    // is the sensor deleted. The deletion must therefore reach entries in the detached map as well
    // as those in the live collection.
    ASSERT_TRUE(settings->KeepOnlySensor(mProbe->GetEUID()));
    ASSERT_TRUE(mInterface->RemoveSensor(mInterface->GetChannels().value(1), false, false, nullptr));
    EXPECT_EQ(thirdEntry->GetSensor(), nullptr);
}
