/*
 * Follows a sensor from the moment a device reports it on a channel to its unplugging, and checks
 * which events are raised, in what order, and where the sensor ends up. A report can build a new
 * sensor, reconnect the one already there, move one over from a disconnected interface or take
 * back an unconnected one. It can also retire a different sensor from the channel, which goes to
 * the undo store or, while an experiment opens, to the unconnected sensors. The scripted
 * interfaces play the device: they serve datasheets, calibrations and input states, and count how
 * often they are asked.
 */
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/hardware/manager/SensorPlacementFixture.h"
#include "tests/support/LogCapture.h"

#include <QDomDocument>

namespace {

// The binary datasheet a device serves for a sensor the catalog does not know.
QByteArray DeviceDatasheet(int sensorId)
{
    QDomDocument document;
    QDomElement sensor = document.createElement(QStringLiteral("Sensor"));
    sensor.setAttribute(QStringLiteral("ID"), sensorId);
    sensor.setAttribute(QStringLiteral("Name"), QStringLiteral("Served"));
    sensor.setAttribute(QStringLiteral("DefaultRate"), QStringLiteral("1Hz"));
    QDomElement measurement = document.createElement(QStringLiteral("Measurement"));
    // A single visible measurement, so that a sensor built from this datasheet can be told by its
    // measurement count of 1.
    measurement.setAttribute(QStringLiteral("ID"), 1);
    measurement.setAttribute(QStringLiteral("Type"), QStringLiteral("Direct"));
    measurement.setAttribute(QStringLiteral("Visible"), 1);
    sensor.appendChild(measurement);
    // Packed by the catalog's own encoder, so the test does not spell out the binary layout.
    return ZDatasheetCatalog::MakeBinaryDatasheet(sensor);
}

} // namespace

TEST_F(SensorPlacement, ANewReportedSensorIsBuiltAnnouncedAndConnected)
{
    mBus->Report(0, 1001);
    OrvikSensor* sensor = SensorOn(mBus, 0);
    ASSERT_TRUE(sensor);
    // The order is part of the contract: the sensor is announced before its measurements, these
    // are enclosed by their own pair of events, and Connected comes last, when the sensor is
    // complete. Sensor 1001 has two measurements, hence two lines.
    EXPECT_EQ(mLog->Take(),
        QStringList({ "Added 1001", "MeasurementsAdding 1001", "MeasurementAdded", "MeasurementAdded",
            "MeasurementsAdded 1001", "Connected 1001" }));
    // Listeners are not asked, since no experiment is opening, and no datasheet is read from the
    // device, since the catalog knows the id.
    EXPECT_FALSE(mBus->WasQueried());
    EXPECT_EQ(mBus->DatasheetReads(), 0);

    // Reported again: only connected once more.
    mBus->Report(0, 1001);
    EXPECT_EQ(SensorOn(mBus, 0), sensor);
    EXPECT_EQ(mLog->Take(), QStringList({ "Connected 1001" }));
}

TEST_F(SensorPlacement, AnAbsentSensorOfAnotherInterfaceMovesWithItsMeasurements)
{
    // Sensor 1002 takes two inputs, so placed on channel 2 it occupies channel 3 as well.
    OrvikSensor* sensor = Add(mAnalog, 2, 1002);
    ASSERT_TRUE(sensor);
    // Kept as pointers, so the later comparison shows that the same measurement objects moved, not
    // equal new ones.
    const QVector<OrvikMeasurement*> measurements = sensor->GetMeasurements(true);
    // Disconnecting the interface makes its sensor absent and free to be claimed by a report
    // elsewhere.
    mAnalog->SetConnected(false);
    // In use, the interface it left stays listed.
    mAnalog->SetInUse(true);
    mLog->Take();

    mBus->Report(1, 1002);
    EXPECT_EQ(SensorOn(mBus, 1), sensor);
    EXPECT_EQ(sensor->GetOrvikInterface(), mBus);
    EXPECT_EQ(sensor->GetMeasurements(true), measurements);
    // Removed and Added come without measurement lines, since the measurements travel with the
    // sensor. The display name follows last, once it has its new place.
    EXPECT_EQ(
        mLog->Take(), QStringList({ "Removed 1002", "Added 1002", "Connected 1002", "DisplayName 1002" }));
    // Both of its former channels let go of it.
    EXPECT_EQ(SensorOn(mAnalog, 2), nullptr);
    EXPECT_EQ(SensorOn(mAnalog, 3), nullptr);
    // On the bus it holds just the reported port, although it needed two channels before.
    EXPECT_EQ(mHub->GetSensorChannels(sensor), QVector<Korvel::IInterfaceChannel*>({ ChannelOf(mBus, 1) }));
}

TEST_F(SensorPlacement, AMovedSensorLeavesBehindNoInterfaceThatIsNeitherConnectedNorInUse)
{
    // Appended right after the analog interface, so two neighbours have to go in one pass. A loop
    // that skips an entry after removing one would leave the second behind.
    auto* idle = new ScriptedInterface(3);
    mHub->AppendInterface(idle);
    idle->SetConnected(false);
    ASSERT_TRUE(Add(mAnalog, 2, 1002));
    mAnalog->SetConnected(false);

    mBus->Report(1, 1002);
    EXPECT_EQ(mHub->GetInterfaces(), QVector<Korvel::IInterface*>({ mBus }))
        << "both disconnected interfaces went, the one next to the first too";
    // The hub has dropped this interface, so the fixture's pointer must not be used any more.
    mAnalog = nullptr;
}

TEST_F(SensorPlacement, AnUnconnectedSensorOfTheIdIsTakenBackUnlessANewOneIsAskedFor)
{
    OrvikSensor* waiting = mHub->CreateUnconnectedSensor(1001);
    // Detached beforehand, so that the connected state checked below must come from the report.
    waiting->SetDetached(true);
    mLog->Take();
    mBus->Report(0, 1001);
    EXPECT_EQ(SensorOn(mBus, 0), waiting);
    EXPECT_TRUE(waiting->IsConnected());
    // No Added and no measurement lines: the sensor already existed and only got a place.
    EXPECT_EQ(mLog->Take(), QStringList({ "Connected 1001", "DisplayName 1001" }));
    EXPECT_TRUE(mHub->GetUnconnectedSensors().isEmpty());

    OrvikSensor* other = mHub->CreateUnconnectedSensor(1001);
    // The third argument asks for a new sensor, so the waiting one with the same id is passed over
    // and stays unconnected.
    mBus->Report(1, 1001, true);
    ASSERT_TRUE(SensorOn(mBus, 1));
    EXPECT_NE(SensorOn(mBus, 1), other);
    EXPECT_EQ(mHub->GetUnconnectedSensors(), QVector<Korvel::ISensor*>({ other }));
}

TEST_F(SensorPlacement, AnotherSensorReportedOnAChannelRetiresTheOneThere)
{
    OrvikSensor* first = Add(mAnalog, 0, 1001);
    mLog->Take();
    mAnalog->Report(0, 1005);
    ASSERT_TRUE(SensorOn(mAnalog, 0));
    EXPECT_EQ(SensorOn(mAnalog, 0)->GetSensorID(), 1005);
    // Removable and no experiment is opening: kept for undo.
    EXPECT_TRUE(mHub->IsRemovedSensor(first));
    // Only the retirement of the old sensor is compared, its two measurements and then the sensor
    // itself. The lines for its successor follow and are covered elsewhere.
    EXPECT_EQ(
        mLog->Take().mid(0, 3), QStringList({ "MeasurementRemoved", "MeasurementRemoved", "Removed 1001" }));

    // While an experiment opens it waits among the unconnected sensors instead.
    OrvikSensor* second = SensorOn(mAnalog, 0);
    // Stands for an experiment being opened. It is switched off right after the report, so the
    // checks run in the normal state.
    mHub->SetPollAfterOpen(true);
    mAnalog->Report(0, 1001, true);
    mHub->SetPollAfterOpen(false);
    EXPECT_TRUE(mAnalog->WasQueried());
    EXPECT_EQ(mHub->GetUnconnectedSensors(), QVector<Korvel::ISensor*>({ second }));
    // Waiting sensors belong to no interface, so the link to the old one must be cut.
    EXPECT_EQ(second->GetOrvikInterface(), nullptr);
}

TEST_F(SensorPlacement, AnIdTheCatalogLacksIsBuiltFromTheDevicesDatasheet)
{
    // The datasheet has to be in place before the report, which reads it when the catalog doesn't
    // know the id.
    mBus->ServeDatasheet(0, DeviceDatasheet(5150));
    mBus->Report(0, 5150);
    OrvikSensor* sensor = SensorOn(mBus, 0);
    ASSERT_TRUE(sensor);
    EXPECT_EQ(sensor->GetSensorID(), 5150);
    EXPECT_EQ(sensor->GetMeasurements(false).size(), 1);
    EXPECT_EQ(mBus->DatasheetReads(), 1);

    // A garbled one logs and leaves the channel as it was.
    LogCapture log;
    // The length is given explicitly: two control bytes and seven letters make 9.
    mBus->ServeDatasheet(1, QByteArray("\x01\x02garbled", 9));
    mBus->Report(1, 5151);
    EXPECT_TRUE(log.Contains("Failed to read datasheet from the sensor (channel=1, id=5151)"));
    EXPECT_EQ(SensorOn(mBus, 1), nullptr);
    // Only sensor 5150 from the first half remains; the failed one left nothing half built.
    EXPECT_EQ(mHub->GetSensors().size(), 1);
}

TEST_F(SensorPlacement, ReportsThatAreOutOfRangeOrUnsupportedOrRefusedChangeNothing)
{
    // The bus has ports 0 and 1, so -1 and 2 lie just outside at either end. On the valid port 0,
    // ids that are zero or negative are ignored too.
    for (const std::pair<int, int>& report :
        { std::pair<int, int> { -1, 1001 }, { 2, 1001 }, { 0, 0 }, { 0, -5 } })
        mBus->Report(report.first, report.second);
    EXPECT_TRUE(mHub->GetSensors().isEmpty());
    EXPECT_TRUE(mLog->Take().isEmpty());
    // Channel 5 doesn't exist and channel 0 is empty; both give false, so the caller can't tell
    // them apart by the result.
    EXPECT_FALSE(mBus->Unplug(5));
    EXPECT_FALSE(mBus->Unplug(0));
    EXPECT_FALSE(mBus->LoadFactoryCalibration(0));
    EXPECT_FALSE(mBus->LoadFactoryCalibration(9));

    // A listener refuses the sensor while an experiment opens: it is deleted.
    mLog->RefuseAdding(true);
    mHub->SetPollAfterOpen(true);
    mBus->Report(0, 1001);
    mHub->SetPollAfterOpen(false);
    EXPECT_TRUE(mBus->WasQueried());
    const QStringList events = mLog->Take();
    // On an empty list value() returns an empty string, so a missing query fails the check instead
    // of reading past the end.
    EXPECT_EQ(events.value(0), "AddQuery 1001");
    EXPECT_FALSE(events.contains("Added 1001"));
    EXPECT_EQ(SensorOn(mBus, 0), nullptr);
    EXPECT_TRUE(mHub->GetSensors().isEmpty());
}

TEST_F(SensorPlacement, AnUnpluggedSensorIsDisconnectedThenRemovedUnlessItMustStay)
{
    OrvikSensor* pair = Add(mAnalog, 2, 1002);
    ASSERT_TRUE(pair);
    // Sensor 1002 has no factory calibration, and having nothing to load counts as success.
    EXPECT_TRUE(mAnalog->LoadFactoryCalibration(2));
    mLog->Take();
    // Unplugging its second channel takes the whole sensor away, so channel 2 is freed along with
    // channel 3.
    EXPECT_TRUE(mAnalog->Unplug(3));
    EXPECT_EQ(mLog->Take(), QStringList({ "Disconnected 1002", "MeasurementRemoved", "Removed 1002" }));
    EXPECT_EQ(SensorOn(mAnalog, 2), nullptr);
    EXPECT_EQ(SensorOn(mAnalog, 3), nullptr);
    EXPECT_TRUE(mHub->GetSensors().isEmpty());

    OrvikSensor* kept = Add(mAnalog, 2, 1001);
    mLog->RefuseRemoval(true);
    mLog->Take();
    // A refused removal makes the call return false, but the sensor has already been reported as
    // disconnected by then. It stays on its channel in that state.
    EXPECT_FALSE(mAnalog->Unplug(2));
    EXPECT_EQ(mLog->Take(), QStringList({ "Disconnected 1001" }));
    EXPECT_EQ(SensorOn(mAnalog, 2), kept);
}

namespace {

QVector<double> CalibrationOf(OrvikSensor* sensor, int measurementId)
{
    // The measurement must exist, as the lookup result is used without a null check.
    const OrvikMeasurementMacro* macro = sensor->FindMeasurementById(measurementId)->GetMacro();
    return { macro->GetParam(0), macro->GetParam(1), macro->GetParam(2), macro->GetParam(3) };
}

} // namespace

TEST_F(SensorPlacement, AReportedSensorTakesTheFactoryCalibrationItCarries)
{
    // Four numbers per calibration, in the order of the measurements: the first four go to
    // measurement 2, the last four to measurement 3.
    mBus->ServeFactoryCalibration(0, { 1, 10, 3, 30, 0, 0, 2, 4 });
    mBus->Report(0, 1010);
    OrvikSensor* sensor = SensorOn(mBus, 0);
    ASSERT_TRUE(sensor);
    // One read that asks for both calibrations at once, not one read for each.
    EXPECT_EQ(mBus->CalibrationReads(), QVector<int>({ 2 }));
    EXPECT_EQ(CalibrationOf(sensor, 2), QVector<double>({ 1, 10, 3, 30 }));
    EXPECT_EQ(CalibrationOf(sensor, 3), QVector<double>({ 0, 0, 2, 4 }));

    // Reported again, it reads the device once more.
    mBus->ServeFactoryCalibration(0, { 0, 5, 1, 6, 0, 1, 1, 2 });
    mBus->Report(0, 1010);
    EXPECT_EQ(mBus->CalibrationReads(), QVector<int>({ 2, 2 }));
    EXPECT_EQ(CalibrationOf(sensor, 3), QVector<double>({ 0, 1, 1, 2 }));

    // A sensor without factory calibrations never asks the device.
    mBus->Report(1, 1001);
    EXPECT_EQ(mBus->CalibrationReads().size(), 2);
    EXPECT_TRUE(mBus->LoadFactoryCalibration(1));
    EXPECT_FALSE(mBus->LoadFactoryCalibration(5));
}

TEST_F(SensorPlacement, AFactoryCalibrationThatCannotBeReadOrAppliedLeavesTheSensorOnItsChannel)
{
    {
        // The capture has its own block, so it ends before the second one starts and the two
        // messages can't be confused.
        LogCapture log;
        mBus->Report(0, 1010);
        EXPECT_TRUE(log.Contains("Failed to read factory calibration data from the sensor"));
    }
    ASSERT_TRUE(SensorOn(mBus, 0));
    // With nothing served, the values from the catalog stay in force.
    EXPECT_EQ(CalibrationOf(SensorOn(mBus, 0), 2), QVector<double>({ 0, 0, 1, 1 }));

    // One entry where the datasheet declares two: the first is applied, the call fails.
    mBus->ServeFactoryCalibration(0, { 1, 10, 3, 30 });
    LogCapture log;
    EXPECT_FALSE(mBus->LoadFactoryCalibration(0));
    // The number in the message is what the datasheet declares, not what the device sent.
    EXPECT_TRUE(log.Contains("Failed to apply 2 factory calibrations data to sensor 1010"));
    EXPECT_EQ(SensorOn(mBus, 0)->GetSensorID(), 1010);
    EXPECT_EQ(CalibrationOf(SensorOn(mBus, 0), 3), QVector<double>({ 0, 0, 1, 1 }));
}

TEST_F(SensorPlacement, AReportedSensorReadsItsInputsAgainEachTimeItIsReported)
{
    // The lowest bit belongs to the first measurement and the next one to the second, so 0b01
    // means left active and right not.
    mBus->SetInputStatus(0b01);
    mBus->Report(0, 1011);
    OrvikSensor* sensor = SensorOn(mBus, 0);
    ASSERT_TRUE(sensor);
    // The report itself reads the state once, before the test asks for it.
    EXPECT_EQ(mBus->StatusReads(), 1);
    // Every input counts as changed: the next read sets each measurement.
    sensor->UpdateInputStatus();
    EXPECT_TRUE(sensor->FindMeasurementById(1)->IsActive());
    EXPECT_FALSE(sensor->FindMeasurementById(2)->IsActive());

    mBus->SetInputStatus(0b10);
    mBus->Report(0, 1011);
    // Both inputs have swapped and no update is requested here, so the second report alone must
    // have refreshed them.
    EXPECT_FALSE(sensor->FindMeasurementById(1)->IsActive());
    EXPECT_TRUE(sensor->FindMeasurementById(2)->IsActive());
}

TEST_F(SensorPlacement, EveryWayOntoAChannelAppliesTheModelDefaults)
{
    OrvikSensor* added = Add(mAnalog, 2, 1131);
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->HasRotationPresets());

    OrvikSensor* waiting = mHub->CreateUnconnectedSensor(1131);
    ASSERT_TRUE(waiting);
    // The presets belong to being placed, so a sensor that only waits doesn't have them yet.
    EXPECT_FALSE(waiting->HasRotationPresets());
    // The waiting sensor is taken back, so the presets are applied to an existing object as well
    // as to a new one.
    EXPECT_EQ(Add(mAnalog, 3, 1131), waiting);
    EXPECT_TRUE(waiting->HasRotationPresets());

    // The third way is a report that asks for a new sensor.
    mBus->Report(0, 1131, true);
    ASSERT_TRUE(SensorOn(mBus, 0));
    EXPECT_TRUE(SensorOn(mBus, 0)->HasRotationPresets());
}
