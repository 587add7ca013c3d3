/*
 * Tests the answers the hardware manager gives to the data model through ISensorHardware and
 * IConnectedSensors, and then a whole recording from raw frames to a stored run. Sensors come from
 * the sampling catalog and sit on RecordingInterface doubles that the hub lists. The two
 * interfaces are reachable through Current only while the hub exists, so each test creates the hub
 * before asking. The last test adds the repository, announces a sensor to it and lets the hub's
 * polls carry the samples through.
 */
#include "tests/hardware/manager/HubRepositoryFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IConnectedSensors.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <gtest/gtest.h>

namespace {

// The hardware manager's own answers to the data model's reads, over sensors built from the sampling
// catalog on scripted interfaces.
class OrvikSensorHardwareTest : public HubRepositoryFixture
{
protected:
    void SetUp() override
    {
        HubRepositoryFixture::SetUp();
        // The catalog has to be in place before a test builds channels or sensors, since both are
        // laid out from it.
        ASSERT_TRUE(SamplingCatalog::Load());
    }

    // A connected sensor-bus interface with the slow probe on the port.
    OrvikSensor* ProbeOn(const QString& name, int port, RecordingInterface** placed = nullptr)
    {
        // The 4 is the interface kind that ReadSensor later reports. The channels do not follow
        // from it: they are built from the sampling catalog's own interface entry.
        RecordingInterface* iface = AddInterface(name, 4);
        iface->SetConnected(true);
        EXPECT_TRUE(iface->BuildChannels(SamplingCatalog::InterfaceId));
        if (placed)
            *placed = iface;
        return iface->PlaceSensor(SamplingCatalog::SlowSensor, port);
    }

    // The result of the search is dereferenced at once, so this may be used only with a sensor
    // whose catalog entry has the volts measurement.
    static OrvikMeasurement& Volts(OrvikSensor& sensor)
    {
        return *sensor.FindMeasurementById(SamplingCatalog::VoltsMeasurement);
    }
};

// Both pointers have to return to null when the hub is destroyed. A data model that asks later
// then finds no hardware instead of a dead object.
TEST_F(OrvikSensorHardwareTest, TheManagerAnswersWhileItLives)
{
    EXPECT_EQ(ZData::ISensorHardware::Current(), nullptr);
    EXPECT_EQ(ZData::IConnectedSensors::Current(), nullptr);
    CreateHardware();
    EXPECT_NE(ZData::ISensorHardware::Current(), nullptr);
    EXPECT_NE(ZData::IConnectedSensors::Current(), nullptr);
    OrvikHardware::Destroy();
    EXPECT_EQ(ZData::ISensorHardware::Current(), nullptr);
    EXPECT_EQ(ZData::IConnectedSensors::Current(), nullptr);
}

TEST_F(OrvikSensorHardwareTest, ConnectedSensorsAreTheInterfacesSensorsInOrder)
{
    OrvikHardware& hub = CreateHardware();
    // The first sensor is on port 1 and the second on port 0, so a list sorted by port number
    // would come out the other way round. The expected order is that of the interfaces.
    OrvikSensor* first = ProbeOn(QStringLiteral("A"), 1);
    OrvikSensor* second = ProbeOn(QStringLiteral("B"), 0);
    OrvikSensor* unlisted = hub.CreateUnconnectedSensor(SamplingCatalog::SlowSensor);
    ASSERT_TRUE(first && second && unlisted);
    // A period of its own sets the second sensor apart. The first keeps 0.01, so entries with
    // mixed-up periods would be noticed.
    ASSERT_EQ(second->SetSamplePeriod(0.25), 0);
    ZData::IConnectedSensors& sensors = *ZData::IConnectedSensors::Current();

    const QVector<ZData::IConnectedSensors::Sensor> listed = sensors.GetSensors();
    ASSERT_EQ(listed.size(), 2) << "a sensor on no interface is not connected";
    OrvikSensor* expected[] = { first, second };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ZData::IConnectedSensors::Sensor& each = listed[i];
        EXPECT_EQ(each.mSensor, expected[i]);
        EXPECT_EQ(each.mId, expected[i]->GetEUID());
        EXPECT_EQ(each.mName, QStringLiteral("Probe"));
        EXPECT_EQ(each.mSamplePeriod, expected[i]->GetSamplePeriod(true));
        EXPECT_EQ(each.mCatalogId, SamplingCatalog::SlowSensor);
        EXPECT_FALSE(each.mExcluded);
        EXPECT_EQ(each.mSwitchedOn, expected[i]->IsOn());
    }
    EXPECT_DOUBLE_EQ(listed[0].mSamplePeriod, 0.01);

    ZData::IConnectedSensors::Sensor found;
    ASSERT_TRUE(sensors.FindSensor(second->GetEUID(), found));
    EXPECT_EQ(found.mSensor, second);
    // The sensor exists and has an id, but it sits on no interface, so the search must miss it
    // just as it misses an unknown id.
    EXPECT_FALSE(sensors.FindSensor(unlisted->GetEUID(), found));
    EXPECT_FALSE(sensors.FindSensor(QUuid::createUuid(), found));

    struct FilterCase
    {
        int32_t mType;
        int32_t mUnit;
        bool mAccepted;
    };
    // Type and unit are read from the measurement and the failing rows add 1 to them, so the table
    // does not depend on the numbers in the catalog.
    const int32_t voltage = Volts(*first).GetMeasType();
    const int32_t volt = Volts(*first).GetUnitType();
    // A value of -1 leaves that side of the filter open. Both sides have to fit: the right type
    // with any unit is accepted, while any type with a wrong unit is refused.
    for (const FilterCase& row :
        { FilterCase { -1, -1, true }, FilterCase { voltage, -1, true }, FilterCase { voltage, volt, true },
            FilterCase { voltage + 1, -1, false }, FilterCase { -1, volt + 1, false } }) {
        EXPECT_EQ(sensors.AcceptsFilter(listed[0], row.mType, row.mUnit), row.mAccepted)
            << row.mType << " " << row.mUnit;
    }
    qint64 startMs = 0;
    // Nothing has been logged, so there is no start time. The return value tells this, not the
    // number, which is 0 beforehand anyway.
    EXPECT_FALSE(sensors.GetLoggingStartMs(*first, startMs));
}

TEST_F(OrvikSensorHardwareTest, MeasurementAndSensorReadsComeFromTheHardware)
{
    CreateHardware();
    RecordingInterface* iface = nullptr;
    OrvikSensor* probe = ProbeOn(QStringLiteral("A"), 2, &iface);
    ASSERT_NE(probe, nullptr);
    OrvikMeasurement& volts = Volts(*probe);
    ZData::ISensorHardware& hardware = *ZData::ISensorHardware::Current();

    ZData::ISensorHardware::Measurement facts;
    hardware.ReadMeasurement(volts, facts);
    EXPECT_EQ(facts.mId, volts.GetEUID());
    EXPECT_EQ(facts.mMeasurementId, SamplingCatalog::VoltsMeasurement);
    EXPECT_EQ(facts.mName, QStringLiteral("Volts"));
    EXPECT_EQ(facts.mGenericType, volts.GetMeasType());
    EXPECT_EQ(facts.mBaseUnit, volts.GetUnitType());
    EXPECT_TRUE(facts.mVisible);
    EXPECT_EQ(facts.mFixedInterval, volts.MacroIsPeriodic());
    // Only a periodic measurement has a sampling interval, and it takes the sensor's 0.01. For any
    // other the interval is 0, so readers should look at mFixedInterval first.
    EXPECT_EQ(facts.mSamplingInterval, facts.mFixedInterval ? 0.01 : 0.0);
    EXPECT_FALSE(facts.mSupportsHWTrigger) << "no wired interface calls a period fast enough to trigger";
    EXPECT_EQ(hardware.GetDataStream(volts), volts.GetDataStreamProvider());
    // The addresses are compared because the caller must get the measurement's own event. A
    // handler added to a copy would not be called.
    EXPECT_EQ(&hardware.GetPreferredColorEvent(volts), &volts.PreferredColorChangedEvent);
    EXPECT_EQ(&hardware.GetDigitsCountEvent(volts), &volts.NumFmtDigitsCountChangedEvent);

    ZData::ISensorHardware::Sensor sensor;
    ASSERT_TRUE(hardware.ReadSensor(volts, sensor));
    EXPECT_EQ(sensor.mSensor, probe);
    EXPECT_EQ(sensor.mId, probe->GetEUID());
    EXPECT_EQ(sensor.mCatalogId, SamplingCatalog::SlowSensor);
    EXPECT_EQ(sensor.mConnected, probe->IsConnected());
    EXPECT_TRUE(sensor.mSwitchedOn);
    EXPECT_DOUBLE_EQ(sensor.mSamplePeriod, 0.01);
    EXPECT_TRUE(sensor.mHasInterface);
    EXPECT_EQ(sensor.mInterface, iface);
    EXPECT_EQ(sensor.mInterfaceKind, 4);
    EXPECT_EQ(sensor.mPortNumber, probe->GetOrvikChannels().first()->GetChannelNumber());
    EXPECT_EQ(sensor.mFirstHubPortInterfaceKind, 4);
    // The probe sits directly on its interface, so both pairs of kind and port number describe the
    // same place.
    EXPECT_EQ(sensor.mFirstHubPortNumber, sensor.mPortNumber);
    EXPECT_FALSE(sensor.mKindOnSeveralInterfaces);
    ProbeOn(QStringLiteral("B"), 0);
    // The structure holds the facts of the moment it was filled, so it is read again after the
    // second probe is placed. The first sensor's answer changes although only another interface
    // was added.
    ASSERT_TRUE(hardware.ReadSensor(volts, sensor));
    EXPECT_TRUE(sensor.mKindOnSeveralInterfaces);

    // With true the list includes internal measurements and has two entries. With false the raw
    // input is left out and only the volts remain.
    const QVector<Korvel::IMeasurement*> all = hardware.GetSensorMeasurements(*probe, true);
    const QVector<Korvel::IMeasurement*> listed = hardware.GetSensorMeasurements(*probe, false);
    EXPECT_EQ(all.size(), 2);
    EXPECT_EQ(listed, QVector<Korvel::IMeasurement*>({ &volts })) << "the raw input is internal";

    // The calibration writes land in the measurement.
    hardware.SetMeasType(volts, OrvikMeasurement::CustomMeasType, QStringLiteral("Strain"));
    // Setting a unit also makes it the default unit, so both reads below give 7.
    hardware.SetUnit(volts, 7);
    EXPECT_EQ(volts.GetMeasTypeName(), QStringLiteral("Strain"));
    EXPECT_EQ(volts.GetUnitType(), 7);
    EXPECT_EQ(volts.GetDefaultUnit(), 7);
    // A custom unit replaces the 7 set before: the unit becomes CustomUnit and the text is kept as
    // its name. The facts have to be read again to show it.
    hardware.SetCustomUnit(volts, QStringLiteral("mm/m"));
    hardware.ReadMeasurement(volts, facts);
    EXPECT_EQ(facts.mGenericType, OrvikMeasurement::CustomMeasType);
    EXPECT_EQ(facts.mBaseUnit, OrvikMeasurement::CustomUnit);
    EXPECT_EQ(volts.GetCustomUnitName(), QStringLiteral("mm/m"));
}

TEST_F(OrvikSensorHardwareTest, TheRepositoryRecordsARealSensorsSamples)
{
    OrvikHardware& hub = CreateHardware();
    ZDataRepository::CreateInstance();
    ZDataRepository& repository = *ZDataRepository::Instance();
    RecordingInterface* iface = nullptr;
    OrvikSensor* probe = ProbeOn(QStringLiteral("A"), 0, &iface);
    ASSERT_NE(probe, nullptr);
    OrvikMeasurement& volts = Volts(*probe);
    // The repository knows nothing of the sensor yet. Announce is the step that creates its data
    // source, so the lookup after it proves that the hub passed the sensor on.
    ASSERT_EQ(repository.GetDataSource(volts.GetEUID()), nullptr);

    probe->Announce();
    // The repository is searched by the id of the hardware measurement, so its own entry must
    // carry the same id. The cast also checks that the entry is one backed by a sensor.
    auto* mirror = dynamic_cast<ZSensorMeasurement*>(repository.GetDataSource(volts.GetEUID()));
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->GetHardwareMeasurement(), &volts);
    EXPECT_EQ(mirror->GetLongName(), QStringLiteral("Volts"));
    EXPECT_DOUBLE_EQ(mirror->GetAccuracy(), 0.01 / 100.0) << "a hundredth of the sensor's period";

    // Five frames of raw 0, 1, 2, ... on and on, 0.01 s apart, on every data poll.
    int fed = 0;
    // The action keeps references to the counter and the probe, so both must live as long as the
    // hub polls. The first poll delivers 0 to 4, the second 5 to 9 and the eighth 35 to 39, so a
    // lost or repeated block breaks the ramp.
    iface->SetPollAction([&] {
        QVector<int> raws;
        for (int i = 0; i < 5; ++i)
            raws.append(fed++);
        const QByteArray frames = SamplingCatalog::Frames(raws);
        probe->DeliverRawSamples(reinterpret_cast<const uint8_t*>(frames.constData()), frames.size(), false);
    });
    ASSERT_EQ(hub.StartSampling(false), 0);
    repository.BeginTimedCollection(1, 1, QStringLiteral("Run 1"), 1, 0.0, false, 1e9);
    // The run's row id exists only once the collection has begun, and it is needed later to find
    // the run's data set in the mirror.
    const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(1);
    ASSERT_FALSE(runId.isNull());
    constexpr int Polls = 8;
    for (int poll = 0; poll < Polls; ++poll) {
        // The test's clock is moved on by one poll interval before each poll, so the recording
        // does not depend on real time.
        ASSERT_TRUE(mClock->AdvanceMs(OrvikHardware::DataPollMs));
        hub.PollForData();
    }
    repository.FinishTimedCollection();
    hub.StopSampling(false, false);

    ZDataSet* run = mirror->LookupDataSet(runId);
    ASSERT_NE(run, nullptr);
    // Eight polls of five frames make 40 samples, and the stored run must hold every one of them
    // in rising order.
    ExpectProbeRamp(*run, uint32_t(Polls * 5));
}
} // namespace
