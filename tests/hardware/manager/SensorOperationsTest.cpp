/*
 * Exercises what one sensor reports about itself and lets callers change: its measurement lists,
 * sign, name, period limits, group tests, calibration flags, saved identity and run state. Most
 * tests place a sensor on the scripted bus through the fixture or ask the hub for an unconnected
 * one, change something, and compare the answers with the flags written in the fixture's catalog.
 * Where events matter, the fixture's log is emptied first, so that the lines left from placing the
 * sensor don't mix with the ones under test. The last tests turn to the hub, covering sample
 * periods and wireless links, and to the abstract sensor interface.
 */
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/usb/SkerritUsbDriver.h"
#include "tests/hardware/manager/SensorPlacementFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/RecordingInterface.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"

#include <QDomDocument>

#include <memory>

namespace {

// The measurement ids of a list, in its order.
QVector<int> OperationIds(const QVector<Korvel::IMeasurement*>& measurements)
{
    // Comparing ids instead of pointers keeps the expected lists readable, and the order counts: a
    // list with the right measurements in another order fails.
    QVector<int> ids;
    for (Korvel::IMeasurement* measurement : measurements)
        ids.append(measurement->GetID());
    return ids;
}

// Counts the hub's measurement-restored events.
class RestoredCount : public ZEventHandlerHost
{
public:
    // The fixture's event log has no line for restored measurements, so this separate counter
    // subscribes to that event. It counts from its construction on, for the whole hub and not for
    // one sensor.
    explicit RestoredCount(OrvikHardware& hub)
    {
        hub.OnMeasurementRestored.AddHandler(ZTwoArgDelegate(this, &RestoredCount::On));
    }
    int mCount = 0;

private:
    void On(Korvel::IKorvel&, Korvel::MeasurementEventArgs&) { ++mCount; }
};

} // namespace

TEST_F(SensorPlacement, ASensorListsAndFindsItsMeasurementsByTheirFlags)
{
    // Sensor 1020 carries one measurement for each flag tested below, so the expected ids follow
    // directly from its catalog entry.
    OrvikSensor* sensor = Add(mBus, 0, 1020);
    ASSERT_TRUE(sensor);
    // The internal raw entry 1, the constant 4 and the hidden range constant 5 are left out. The
    // spare raw entry 3 stays, because it is marked visible.
    EXPECT_EQ(OperationIds(sensor->GetDataMeasurements()), QVector<int>({ 2, 3, 6, 7 }));
    // Only the visible constant 4 is listed. The hidden constant 5 stays out here, yet the range
    // lookup below still finds it.
    EXPECT_EQ(OperationIds(sensor->GetConstants()), QVector<int> { 4 });
    ASSERT_EQ(sensor->GetConstantMeasurements().size(), 1);
    EXPECT_EQ(sensor->GetConstantMeasurements().first()->GetID(), 4);
    EXPECT_EQ(OperationIds(sensor->GetISEMeasurements()), QVector<int> { 2 });
    EXPECT_EQ(OperationIds(sensor->GetDefaultMeasurements()), QVector<int> { 2 });
    EXPECT_EQ(OperationIds(sensor->GetPreferredMeasurements()), QVector<int> { 3 });

    EXPECT_EQ(sensor->FindMeasurement(4), sensor->FindMeasurementById(4));
    EXPECT_EQ(sensor->FindMeasurement(9), nullptr);
    EXPECT_EQ(
        sensor->FindMeasurementByConstType(OrvikMeasurement::SpeedOfSound), sensor->FindMeasurementById(4));
    // Asking for no constant type must not match the ordinary measurements, and a type the sensor
    // lacks gives null as well.
    EXPECT_EQ(sensor->FindMeasurementByConstType(OrvikMeasurement::NoConst), nullptr);
    EXPECT_EQ(sensor->FindMeasurementByConstType(OrvikMeasurement::Salinity), nullptr);
    EXPECT_EQ(sensor->FindRangeMeasurement(), sensor->FindMeasurementById(5));
    // This call also puts sensor 1001 on the second port, where the last check of the test picks
    // it up again.
    EXPECT_EQ(Add(mBus, 1, 1001)->FindRangeMeasurement(), nullptr);

    // Counted among the entries that read raw bytes only.
    EXPECT_EQ(sensor->IndexOfRawMeasurement(sensor->FindMeasurementById(1)), 0);
    // The raw entries are 1 and 3, so measurement 3 has index 1 although it is third in the
    // catalog. Measurement 2 converts entry 1 instead of reading bytes, which gives -1, the same
    // answer as for null.
    EXPECT_EQ(sensor->IndexOfRawMeasurement(sensor->FindMeasurementById(3)), 1);
    EXPECT_EQ(sensor->IndexOfRawMeasurement(sensor->FindMeasurementById(2)), -1);
    EXPECT_EQ(sensor->IndexOfRawMeasurement(nullptr), -1);

    // Sensor 1020 has a selector, measurement 6, choosing between measurements 2 and 3. Sensor
    // 1001 has none and so refuses.
    EXPECT_TRUE(sensor->SelectInput(1));
    EXPECT_FALSE(SensorOn(mBus, 1)->SelectInput(1));
}

TEST_F(SensorPlacement, OnlyTheMeasurementsThatMayChangeSignChangeIt)
{
    OrvikSensor* sensor = Add(mBus, 0, 1020);
    OrvikSensor* plain = Add(mBus, 1, 1001);
    // One measurement that may change sign is enough for the sensor to say yes; in 1020 that is
    // measurement 2 alone.
    EXPECT_TRUE(sensor->CanChangeSign());
    EXPECT_FALSE(plain->CanChangeSign());
    EXPECT_FALSE(sensor->IsSignChanged());
    sensor->SetChangeSign(true);
    // A sensor that can't change sign ignores the request without an error, so callers have to
    // read the state back to learn whether it took effect.
    plain->SetChangeSign(true);
    EXPECT_TRUE(sensor->IsSignChanged());
    EXPECT_FALSE(plain->IsSignChanged());
    // The sign is held in the macro of the measurement. Measurement 3 belongs to the same sensor
    // but lacks the catalog flag, so its macro stays as it was.
    EXPECT_TRUE(sensor->FindMeasurementById(2)->GetMacro()->IsInverted());
    EXPECT_FALSE(sensor->FindMeasurementById(3)->GetMacro()->IsInverted());
    sensor->SetChangeSign(false);
    EXPECT_FALSE(sensor->IsSignChanged());
}

TEST_F(SensorPlacement, AMeasurementIsHiddenRestoredOrRemovedWithItsEvents)
{
    OrvikSensor* sensor = Add(mBus, 0, 1011);
    OrvikSensor* other = Add(mBus, 1, 1001);
    RestoredCount restored(*mHub);
    OrvikMeasurement* left = sensor->FindMeasurementById(1);
    OrvikMeasurement* right = sensor->FindMeasurementById(2);
    // The two raw entries of 1011 are 8 wide each, which makes 16. The later check for 8 depends
    // on this starting value.
    ASSERT_EQ(sensor->GetFrameSize(), 16);
    mLog->Take();

    // With true the measurement is only marked internal and can come back. Hiding it a second time
    // succeeds as well but raises no second event, so repeating the call does no harm.
    EXPECT_TRUE(sensor->RemoveMeasurement(left, true));
    EXPECT_TRUE(left->IsInternal());
    EXPECT_TRUE(sensor->RemoveMeasurement(left, true));
    EXPECT_EQ(mLog->Take(), QStringList { "MeasurementRemoved" }) << "hidden once";
    // Restoring mirrors hiding: both calls return true, but only the one that changes the flag
    // raises the event, hence a count of 1.
    EXPECT_TRUE(sensor->RestoreMeasurement(left));
    EXPECT_FALSE(left->IsInternal());
    EXPECT_TRUE(sensor->RestoreMeasurement(left));
    EXPECT_EQ(restored.mCount, 1);

    // With false the measurement leaves the sensor altogether, and the pointer is not used again
    // after this call.
    EXPECT_TRUE(sensor->RemoveMeasurement(right, false));
    EXPECT_EQ(mLog->Take(), QStringList { "MeasurementRemoved" });
    EXPECT_EQ(sensor->GetMeasurements(true), QVector<OrvikMeasurement*> { left });
    EXPECT_EQ(sensor->GetFrameSize(), 8) << "the frames no longer carry its bytes";

    // None, or another sensor's: refused, nothing raised.
    OrvikMeasurement* foreign = other->FindMeasurementById(1);
    // The cast is needed because a braced list in a range-based for must have a single element
    // type, and a bare nullptr would give it two.
    for (OrvikMeasurement* measurement : { foreign, static_cast<OrvikMeasurement*>(nullptr) }) {
        EXPECT_FALSE(sensor->RemoveMeasurement(measurement, true));
        EXPECT_FALSE(sensor->RemoveMeasurement(measurement, false));
        EXPECT_FALSE(sensor->RestoreMeasurement(measurement));
    }
    // A refused hide must not have marked the other sensor's measurement on the way.
    EXPECT_FALSE(foreign->IsInternal());
    EXPECT_TRUE(mLog->Take().isEmpty());
    EXPECT_EQ(restored.mCount, 1);
}

TEST_F(SensorPlacement, ARenameIsAnnouncedOnce)
{
    OrvikSensor* sensor = Add(mBus, 0, 1001);
    mLog->Take();
    sensor->SetName(QStringLiteral("Left gate"));
    // Setting the name it already has raises nothing, so a single line is expected for the two
    // calls.
    sensor->SetName(QStringLiteral("Left gate"));
    EXPECT_EQ(mLog->Take(), QStringList { "Name 1001" });
    EXPECT_EQ(sensor->GetNameCopy(), QStringLiteral("Left gate"));
    EXPECT_EQ(sensor->GetDatasheetId(), 1001);
}

TEST_F(SensorPlacement, PeriodLimitsComeFromTheDatasheetUnlessTheInterfaceCoercesThem)
{
    OrvikSensor* alone = mHub->CreateUnconnectedSensor(1020);
    ASSERT_TRUE(alone);
    // The catalog gives rates while the sensor answers with periods: MaxRate 100Hz becomes 1/100 =
    // 0.01 s. The second argument switches to the burst rate, where 1000Hz becomes 0.001 s.
    EXPECT_DOUBLE_EQ(alone->GetShortestPeriod(true, false), 0.01);
    EXPECT_DOUBLE_EQ(alone->GetShortestPeriod(true, true), 0.001);
    // MinRate is written as 3600s, already a period, so it comes back unchanged.
    EXPECT_DOUBLE_EQ(alone->GetLongestPeriod(), 3600.0);
    // The amplified group has no upper rate.
    EXPECT_DOUBLE_EQ(mHub->CreateUnconnectedSensor(3001)->GetShortestPeriod(false, false), 1e-7);

    // Sensor 1005 declares only its default rate, so the limits start from 1000000 s and 0.1 s and
    // the interface coerces them. The test compares with the interface's own answer, not with
    // fixed numbers, so it holds whatever the scripted interface does with them.
    OrvikSensor* placed = Add(mBus, 0, 1005);
    EXPECT_DOUBLE_EQ(placed->GetLongestPeriod(), mBus->CoerceSampleRate(placed, 1000000.0, false))
        << "no lower rate in the datasheet";
    EXPECT_DOUBLE_EQ(placed->GetShortestPeriod(true, false), mBus->CoerceSampleRate(placed, 0.1, false));
}

TEST_F(SensorPlacement, TheKindTestsFollowTheCatalogAndThePlace)
{
    OrvikSensor* ordinary = Add(mBus, 0, 1001);
    OrvikSensor* grouped = Add(mBus, 1, 1020);
    OrvikSensor* adapted = mHub->CreateUnconnectedSensor(3001);
    struct Case
    {
        OrvikSensor* mSensor;
        bool mOrdinary, mGroup3, mGroup6, mAvailable;
    };
    // Group 3 takes a sensor out of the ordinary ones, while group 6 does not: 3001 is both
    // ordinary and in group 6. Of the three, only the group 3 sensor on its port counts as
    // available.
    const Case cases[] = {
        { ordinary, true, false, false, false },
        { grouped, false, true, false, true },
        { adapted, true, false, true, false },
    };
    for (const Case& c : cases) {
        const int id = c.mSensor->GetSensorID();
        EXPECT_EQ(c.mSensor->IsOrdinarySensor(), c.mOrdinary) << id;
        EXPECT_EQ(c.mSensor->InGroup3(), c.mGroup3) << id;
        EXPECT_EQ(c.mSensor->InGroup6(), c.mGroup6) << id;
        EXPECT_FALSE(c.mSensor->InGroup22()) << id;
        EXPECT_EQ(c.mSensor->IsAvailable(), c.mAvailable) << id;
        EXPECT_FALSE(c.mSensor->IsPortClass4Sensor()) << id;
        EXPECT_FALSE(c.mSensor->IsMeltTempRunning()) << id;
        EXPECT_FALSE(c.mSensor->IsBusySampling()) << id;
    }
    // Unplugged, the group 3 sensor is no longer available.
    grouped->SetDetached(true);
    EXPECT_FALSE(grouped->IsAvailable());
}

TEST_F(SensorPlacement, CalibrationFlagsFollowTheMeasurementsCalibrations)
{
    OrvikSensor* calibrated = Add(mBus, 0, 1020);
    // The flag comes from measurement 7, the user calibration of 1020.
    EXPECT_TRUE(calibrated->HasCalibration());
    EXPECT_FALSE(calibrated->HasCalibrationBit4());
    // Calibrations the sensor stores itself are not the user's to make.
    EXPECT_FALSE(Add(mBus, 1, 1010)->HasCalibration());
    EXPECT_FALSE(mHub->CreateUnconnectedSensor(1001)->HasCalibration());

    // Measurement 7 is the only user calibration, so nothing is left to calibrate afterwards. The
    // flag is stored and not worked out on each call, which is why code that removes measurements
    // has to recompute it.
    ASSERT_TRUE(calibrated->RemoveMeasurement(calibrated->FindMeasurementById(7), false));
    EXPECT_TRUE(calibrated->HasCalibration()) << "kept until recomputed";
    EXPECT_TRUE(calibrated->RecomputeCalibrationFlags());
    EXPECT_FALSE(calibrated->HasCalibration());
}

TEST_F(SensorPlacement, ThePortQualifierIsThatOfTheChannelThePortNameShows)
{
    OrvikSensor* sensor = Add(mBus, 0, 1001);
    // The fixture hands out channels by their abstract type, and the qualifier is set through the
    // concrete one, hence the cast.
    auto* channel = static_cast<OrvikInterfaceChannel*>(ChannelOf(mBus, 0));
    channel->SetQualifier(false);
    EXPECT_FALSE(sensor->HasPortQualifier(nullptr));
    channel->SetQualifier(true);
    EXPECT_TRUE(sensor->HasPortQualifier(nullptr));
    // For this one-channel sensor, asking with a measurement gives the same answer as asking with
    // null.
    EXPECT_TRUE(sensor->HasPortQualifier(sensor->FindMeasurementById(2)));
    EXPECT_FALSE(mHub->CreateUnconnectedSensor(1001)->HasPortQualifier(nullptr)) << "no channel";
}

TEST_F(SensorPlacement, AFileGivesASensorItsIdentityAndAnUnreadableOneKeepsIt)
{
    OrvikSensor* sensor = mHub->CreateUnconnectedSensor(1001);
    const QUuid saved = QUuid::createUuid();
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("sensor"));
    element.setAttribute(QStringLiteral("ID"), 1005);
    element.setAttribute(QStringLiteral("EUID"), saved.toString());
    element.setAttribute(QStringLiteral("Name"), QStringLiteral("Saved"));
    // The id in the file replaces the one the sensor was made with, so 1001 becomes 1005.
    EXPECT_TRUE(sensor->LoadIdentity(element));
    EXPECT_EQ(sensor->GetSensorID(), 1005);
    EXPECT_EQ(sensor->GetEUID(), saved);
    EXPECT_EQ(sensor->GetName(), QStringLiteral("Saved"));

    // Neither value can be parsed: one is not a number and the other not a UUID. Both keep what
    // the first load set, and the load as a whole still succeeds.
    element.setAttribute(QStringLiteral("ID"), QStringLiteral("five"));
    element.setAttribute(QStringLiteral("EUID"), QStringLiteral("not an id"));
    LogCapture log;
    EXPECT_TRUE(sensor->LoadIdentity(element));
    EXPECT_EQ(sensor->GetSensorID(), 1005);
    EXPECT_EQ(sensor->GetEUID(), saved);
    // One line for the id and one for the EUID. The capture starts after the first load, so only
    // the second one is counted.
    EXPECT_EQ(log.Count(QStringLiteral("OrvikSensor::Load : sensor 1005 keeps its")), 2)
        << log.Lines().join('\n').toStdString();
}

TEST_F(SensorPlacement, RunStateIsClearedAndAReadingNeedsAnIdleInterface)
{
    OrvikSensor* sensor = Add(mBus, 0, 1011);
    sensor->RaiseInterfaceError();
    // The error stays reported until it is cleared explicitly.
    EXPECT_TRUE(sensor->IsErrorReported());
    sensor->ClearErrorReported();
    EXPECT_FALSE(sensor->IsErrorReported());
    EXPECT_EQ(mHub->CreateUnconnectedSensor(1001)->ReadCurrentValue(nullptr), 0.0) << "no interface";
    EXPECT_TRUE(sensor->GetExtraData().isEmpty());
    EXPECT_FALSE(sensor->SetExtraData(QByteArray("x")));
    EXPECT_TRUE(sensor->GetFixedSampleRates().isEmpty());
}

TEST_F(SensorPlacement, TheManagerSetsEveryPeriodAndKnowsWhichSensorsSitOnInterfaces)
{
    OrvikSensor* placed = Add(mBus, 0, 1001);
    OrvikSensor* waiting = mHub->CreateUnconnectedSensor(1005);
    EXPECT_TRUE(mHub->IsSensorOnInterface(placed));
    EXPECT_FALSE(mHub->IsSensorOnInterface(waiting));
    EXPECT_FALSE(mHub->IsSensorOnInterface(nullptr));

    // The new period also reaches the sensor that sits on no interface. The value 2 s differs from
    // both catalog defaults, 1 s and 4 s, so a sensor that was skipped would show.
    EXPECT_TRUE(mHub->SetAllSensorsSamplePeriod(2.0));
    EXPECT_DOUBLE_EQ(waiting->GetSamplePeriod(false), 2.0);
    EXPECT_DOUBLE_EQ(placed->GetSamplePeriod(false), 2.0);
    EXPECT_TRUE(mHub->GetSensorSampleRateUnion().isEmpty());
}

// Wireless devices that reach the computer over the air alone, beside one on a cable.
TEST_F(SensorPlacement, WirelessLinksAreMixedWhenADeviceHasNoCable)
{
    // The address of an int serves as a non-null driver pointer. It may be stored and tested
    // against null, but nothing may call through it.
    int bleToken = 0;
    auto* ble = reinterpret_cast<OrvikBLEDriver*>(&bleToken);
    SkerritUsbDriver cable(QStringLiteral("cable"));
    struct Device
    {
        int mType;
        bool mCable;
    };
    struct Case
    {
        const char* mName;
        QVector<Device> mDevices;
        bool mMixed;
    };
    // Links are mixed when at least two wireless devices are listed and one of them has no cable.
    // Types 1024 and 1278 both count, while 1023 and 1279 don't, which leaves a single device in
    // the last two rows.
    const Case cases[] = {
        { "none", {}, false },
        { "one over the air", { { 1024, false } }, false },
        { "two over the air", { { 1024, false }, { 1278, false } }, true },
        { "one each way", { { 1030, true }, { 1031, false } }, true },
        { "both cabled", { { 1030, true }, { 1031, true } }, false },
        { "the excluded type", { { 1279, false }, { 1030, false } }, false },
        { "not a wireless type", { { 1023, false }, { 1030, false } }, false },
    };
    for (const Case& c : cases) {
        // Interfaces of earlier rows stay in the hub, so the row remembers its own and takes their
        // drivers away at the end. Otherwise the two uncabled devices of the third row would make
        // the cabled row mixed.
        QVector<RecordingInterface*> added;
        for (const Device& device : c.mDevices) {
            RecordingInterface* iface = AddInterface(QStringLiteral("W%1").arg(added.size()), device.mType);
            iface->SetBleDriver(ble);
            if (device.mCable)
                iface->SetUsbDriver(&cable);
            added.append(iface);
        }
        EXPECT_EQ(mHub->HasMixedWirelessLinks(), c.mMixed) << c.mName;
        // Without drivers they no longer count.
        for (RecordingInterface* iface : added) {
            iface->SetBleDriver(nullptr);
            // The cable is a local object, so the interfaces must also let go of it before the
            // test returns.
            iface->SetUsbDriver(nullptr);
        }
    }
}

// A holder of the interface alone reaches the sensor's identity, place and measurements.
TEST_F(SensorPlacement, TheSensorAnswersItsHoldersThroughItsInterface)
{
    OrvikSensor* own = Add(mBus, 0, 1020);
    // Both pointers name the same sensor object; only the type they are called through differs.
    Korvel::ISensor* held = own;
    Korvel::ISensorInfo* info = own;
    EXPECT_EQ(info->GetName(), own->GetName());
    EXPECT_EQ(info->GetEUID(), own->GetEUID());
    EXPECT_EQ(held->GetInterface(), static_cast<Korvel::IInterface*>(mBus));
    EXPECT_EQ(held->GetChannels(), QVector<Korvel::IInterfaceChannel*> { ChannelOf(mBus, 0) });
    // Without internal entries the list lacks measurement 1 but keeps the hidden constant 5, so
    // hidden and internal are different things. With true it has all seven.
    EXPECT_EQ(OperationIds(held->GetMeasurementList(false)), QVector<int>({ 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(held->GetMeasurementList(true).size(), 7);
    OrvikMeasurement* level = own->FindMeasurementById(2);
    EXPECT_EQ(held->FindMeasurementByEuid(level->GetEUID()), level);
    EXPECT_EQ(held->FindMeasurementByEuid(QUuid::createUuid()), nullptr);
    EXPECT_TRUE(own->GetSoundDeviceId().isNull());

    // A channel the sensor doesn't hold is ignored, so the call is harmless for a caller that
    // isn't sure.
    held->RemoveChannel(ChannelOf(mBus, 1));
    EXPECT_EQ(held->GetChannels().size(), 1) << "not one of its channels";
    held->RemoveChannel(ChannelOf(mBus, 0));
    EXPECT_TRUE(held->GetChannels().isEmpty());
}
